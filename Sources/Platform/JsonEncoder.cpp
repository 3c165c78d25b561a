/*
 * Keeps the state every encoder shares, a stack of open containers, and uses it to enforce member
 * order and to name the path of an error. A finished Json tree is replayed through the same public
 * events a record's toJSON calls, so both meet the same checks. Converting a JsonEncodable runs
 * its events into a tree builder.
 */
#include "Platform/JsonEncoder.hpp"

namespace zentik {

void JsonEncoder::key(std::string_view name) {
    OpenContainer& object = open_[depth_ - 1];
    // A reused entry still holds an old object's last name, so the count, zero until a first value
    // begins, decides whether there is a name to compare. The strict comparison also refuses a
    // repeat: "b" after "b" fails.
    if (object.count > 0 && !(std::string_view(object.name) < name)) {
        throw JsonWriteError(path(depth_ - 1),
                             "The member \"" + std::string(name) + "\" comes after \"" + object.name +
                                 "\": members must come in ascending order of their names.");
    }
    object.name.assign(name);
}

void JsonEncoder::open(bool isObject) {
    if (depth_ == open_.size()) {
        open_.emplace_back();
    }
    OpenContainer& container = open_[depth_];
    container.isObject = isObject;
    container.count = 0;
    ++depth_;
}

JsonPath JsonEncoder::path(std::size_t depth) const {
    JsonPath path;
    path.reserve(depth);
    for (std::size_t index = 0; index < depth; ++index) {
        const OpenContainer& container = open_[index];
        if (container.isObject) {
            path.emplace_back(container.name);
        } else {
            // The element was counted when it began, so the third one, at count 3, has index 2.
            path.emplace_back(container.count - 1);
        }
    }
    return path;
}

// Walks the tree with an explicit stack, so a deeply nested value cannot overflow the call stack.
void JsonEncoder::value(const Json& tree) {
    struct Walk {
        const Json* container;
        Json::const_iterator next;
    };
    std::vector<Walk> walks;
    const Json* pending = &tree;
    for (;;) {
        if (pending != nullptr) {
            if (pending->is_object()) {
                beginObject();
                walks.push_back(Walk{pending, pending->cbegin()});
            } else if (pending->is_array()) {
                beginArray();
                walks.push_back(Walk{pending, pending->cbegin()});
            } else {
                writeLeaf(*pending);
            }
            pending = nullptr;
        }
        if (walks.empty()) {
            return;
        }
        Walk& walk = walks.back();
        if (walk.next == walk.container->cend()) {
            if (walk.container->is_object()) {
                endObject();
            } else {
                endArray();
            }
            walks.pop_back();
            continue;
        }
        if (walk.container->is_object()) {
            key(walk.next.key());
        }
        pending = &*walk.next;
        // Advancing before the value is visited lets the walk resume at the next sibling; it must
        // happen now, as pushing a nested container may move the entry this reference names.
        ++walk.next;
    }
}

void JsonEncoder::writeLeaf(const Json& leaf) {
    switch (leaf.type()) {
    case Json::value_t::null:
        null();
        return;
    case Json::value_t::boolean:
        boolean(leaf.get<bool>());
        return;
    case Json::value_t::number_integer:
        integer(leaf.get<std::int64_t>());
        return;
    case Json::value_t::number_unsigned:
        // Kept apart from signed integers so that values above the Int64 maximum survive.
        unsignedInteger(leaf.get<std::uint64_t>());
        return;
    case Json::value_t::number_float:
        number(leaf.get<double>());
        return;
    case Json::value_t::string:
        string(leaf.get_ref<const std::string&>());
        return;
    default:
        // The other cases count the value through their public event; writeOther is a bare hook,
        // so it is counted here.
        beginValue();
        writeOther(leaf);
        return;
    }
}

JsonEncodable::operator Json() const {
    JsonTreeBuilder builder;
    encode(builder);
    return builder.take();
}

} // namespace zentik

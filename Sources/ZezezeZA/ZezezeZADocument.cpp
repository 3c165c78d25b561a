/*
 * Copies, destroys and compares markup trees using work lists on the heap in place of recursion.
 * The constructor with arguments takes over complete parts, while the copy constructor rebuilds a
 * tree level by level from childless copies. Copy assignment is built on that constructor, and the
 * destructor empties the tree before its members are released.
 */
#include "ZezezeZA/ZezezeZADocument.hpp"

#include <cstddef>
#include <utility>

namespace zentik {

namespace {

// The element's own fields without its children.
ZezezeZAElement withoutChildren(const ZezezeZAElement& element) {
    // The empty child list is what keeps copying flat: a copy made here never enters the copy
    // constructor, whose loop attaches the children later.
    return ZezezeZAElement(element.tag, element.attributes, {}, element.text);
}

// Includes the child count, so operator== may walk both child lists with one index.
bool ownFieldsEqual(const ZezezeZAElement& lhs, const ZezezeZAElement& rhs) {
    return lhs.tag == rhs.tag && lhs.attributes == rhs.attributes && lhs.text == rhs.text &&
           lhs.children.size() == rhs.children.size();
}

} // namespace

ZezezeZAElement::ZezezeZAElement(std::string tag, Attributes attributes,
                                 std::vector<ZezezeZAElement> children, std::string text)
    : tag(std::move(tag)), attributes(std::move(attributes)), children(std::move(children)),
      text(std::move(text)) {}

ZezezeZAElement::ZezezeZAElement(const ZezezeZAElement& other)
    : tag(other.tag), attributes(other.attributes), text(other.text) {
    struct Pending {
        const ZezezeZAElement* source;
        ZezezeZAElement* target;
    };
    std::vector<Pending> pending{{&other, this}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        // The target's child list is filled completely before pointers into it are taken.
        next.target->children.reserve(next.source->children.size());
        for (const ZezezeZAElement& child : next.source->children) {
            next.target->children.push_back(withoutChildren(child));
        }
        for (std::size_t index = 0; index < next.source->children.size(); ++index) {
            pending.push_back({&next.source->children[index], &next.target->children[index]});
        }
    }
}

ZezezeZAElement& ZezezeZAElement::operator=(const ZezezeZAElement& other) {
    // The copy is complete before the old tree is given up, so a failed copy leaves this element
    // unchanged, and `other` may even be one of its own descendants.
    if (this != &other) {
        *this = ZezezeZAElement(other);
    }
    return *this;
}

ZezezeZAElement::~ZezezeZAElement() {
    // Elements destroyed by the loop below leave here, which ends the recursion after one level.
    if (children.empty()) {
        return;
    }
    // Detach every descendant onto a flat list, so each element is destroyed with no children left.
    std::vector<ZezezeZAElement> pending = std::move(children);
    children.clear();
    while (!pending.empty()) {
        // Moved out before the pop, since pushing the children may reallocate the list.
        ZezezeZAElement last = std::move(pending.back());
        pending.pop_back();
        for (ZezezeZAElement& child : last.children) {
            pending.push_back(std::move(child));
        }
        last.children.clear();
    }
}

const std::string* ZezezeZAElement::attribute(const CanonicalText& name) const {
    const auto position = attributes.find(name);
    return position == attributes.end() ? nullptr : &position->second;
}

bool operator==(const ZezezeZAElement& lhs, const ZezezeZAElement& rhs) {
    std::vector<std::pair<const ZezezeZAElement*, const ZezezeZAElement*>> pending{{&lhs, &rhs}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        if (!ownFieldsEqual(*left, *right)) {
            return false;
        }
        for (std::size_t index = 0; index < left->children.size(); ++index) {
            pending.emplace_back(&left->children[index], &right->children[index]);
        }
    }
    return true;
}

} // namespace zentik

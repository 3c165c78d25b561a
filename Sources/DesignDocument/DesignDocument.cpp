#include "DesignDocument/DesignDocument.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

#include <exception>
#include <memory>
#include <utility>

namespace zentik {

DesignDocument DesignDocument::empty(std::string schemaVersion) {
    DesignDocument document;
    document.schemaVersion = std::move(schemaVersion);
    return document;
}

std::optional<DesignNode> DesignDocument::node(const NodeID& id) const {
    if (const DesignNode* found = find(id)) {
        return *found;
    }
    return std::nullopt;
}

std::vector<DesignComment> DesignDocument::openComments() const {
    return comments.open();
}

void toJSON(JsonEncoder& json, const DesignDocument& document) {
    json.beginObject();
    json.member("assets", document.assets);
    json.member("comments", document.comments);
    json.key("nodesById");
    encodeKeyedObject(
        json, document.nodesById,
        [](const NodeTable::Entry& entry) -> const std::string& { return entry.key.rawValue(); },
        [](const NodeTable::Entry& entry) -> const DesignNode& { return *entry.value; });
    json.member("pages", document.pages);
    json.member("schemaVersion", document.schemaVersion);
    json.member("tokens", document.tokens);
    json.endObject();
}

JsonEncodable toJSON(const DesignDocument& document) {
    return JsonEncodable(document);
}

namespace {

// Below this many nodes a part costs more to start than it saves.
constexpr std::size_t fewestNodesPerPart = 256;

// Member names become the table keys; the id inside each node object is kept as it is. The reader refuses
// an object naming two members alike or canonically equivalent, so no two keys collapse into one entry.
// Each part decodes a range of the members into their own entries; the first part that failed, in member
// order, holds the problem reading them in order would have met first.
NodeTable readNodeTable(const JsonReader& reader, const PartRunner& runner) {
    std::vector<std::pair<std::string, JsonReader>> members = reader.members();
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries(members.size());
    const std::size_t parts = partCountFor(runner, members.size(), fewestNodesPerPart);
    std::vector<std::exception_ptr> failures(parts);
    runner.run(parts, [&](std::size_t part) {
        try {
            const PartRange range = partRange(members.size(), parts, part);
            for (std::size_t index = range.first; index < range.end; ++index) {
                auto& [name, value] = members[index];
                entries[index] = {NodeID(std::move(name)),
                                  std::make_shared<const DesignNode>(value.decode<DesignNode>())};
            }
        } catch (...) {
            failures[part] = std::current_exception();
        }
    });
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return NodeTable::fromEntries(std::move(entries));
}

} // namespace

template <> DesignDocument fromJSON<DesignDocument>(const JsonReader& reader) {
    return decodeDesignDocument(reader, partsInOrder());
}

DesignDocument decodeDesignDocument(const JsonReader& reader, const PartRunner& runner) {
    // The read order decides which problem is reported first.
    DesignDocument document;
    document.schemaVersion = reader.decode<std::string>("schemaVersion");
    document.pages = reader.required("pages").decodeArray<NodeID>();
    document.tokens = reader.decode<DesignTokens>("tokens");
    document.assets = reader.decode<AssetStore>("assets");
    if (auto comments = reader.decodeIfPresent<CommentStore>("comments")) {
        document.comments = std::move(*comments);
    }
    document.nodesById = readNodeTable(reader.required("nodesById"), runner);
    return document;
}

} // namespace zentik

#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignNode.hpp"
#include "DesignDocument/DesignTokens.hpp"
#include "DesignDocument/DocumentErrors.hpp"
#include "DesignDocument/PersistentTable.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/PartRunner.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {

// The node table: copies share every node and every part of the table they do not change.
using NodeTable = PersistentTable<NodeID, DesignNode>;

struct DesignDocument;
struct ListEditsInPlace;

// What the last integrity check that passed saw. The node table logs its writes from that version on (see
// NodeTable::markForChanges), and the smaller stores are kept shared, so a check then looks only at what
// changed since; keeping no copy of the node table lets later writes edit the table's own shards in place.
// It is never written to a file and equality ignores it, so a document read from disk is always checked in
// full.
class TreeIntegrityProof {
  public:
    // Whether some earlier version of the document is known to be sound; later checks compare with it.
    bool holds() const noexcept { return proven_; }
    // The next check walks the whole document again.
    void clear() noexcept { *this = TreeIntegrityProof(); }

    // Whether no child list of the proven document named a child twice: one entry then is all a child has.
    bool childListsRepeatNothing() const noexcept { return childListsRepeatNothing_; }
    bool provenPagesEqual(const std::vector<NodeID>& pages) const { return pages_ && *pages_ == pages; }
    const std::vector<NodeID>& pages() const noexcept { return *pages_; }
    const NodeTable::ChangeMark& nodesMark() const noexcept { return nodesMark_; }
    const AssetStore::ImageMap& images() const noexcept { return images_; }
    const CommentStore::Table& comments() const noexcept { return comments_; }

    friend bool operator==(const TreeIntegrityProof&, const TreeIntegrityProof&) noexcept { return true; }

  private:
    friend struct DesignDocument;
    // `pagesAsProven`: the caller found the page list equal to the proven one, so it is not compared again.
    void record(const DesignDocument& document, bool childListsRepeatNothing, bool pagesAsProven);

    bool proven_ = false;
    bool childListsRepeatNothing_ = false;
    std::shared_ptr<const std::vector<NodeID>> pages_;
    NodeTable::ChangeMark nodesMark_;
    AssetStore::ImageMap images_;
    CommentStore::Table comments_;
};

// The design document as one value: page roots in order, one flat table of all nodes keyed by id, tokens,
// image assets and review comments. Copying is cheap; a copy never changes another copy.
// Construction and JSON reading check nothing; callers that need a valid tree run validateTreeIntegrity().
struct DesignDocument {
    std::string schemaVersion;
    std::vector<NodeID> pages;
    NodeTable nodesById;
    DesignTokens tokens;
    AssetStore assets;
    CommentStore comments;
    // Set by a passing integrity check; not part of the document's value.
    mutable TreeIntegrityProof integrityProof;

    static DesignDocument empty(std::string schemaVersion);

    // The node stored under `id`, without copying it; null when the table has no such key.
    const DesignNode* find(const NodeID& id) const { return nodesById.find(id); }
    // find() for each id, into found[0 ... ids.size()), the lookups of a batch under way together.
    void findEach(std::span<const NodeID> ids, const DesignNode** found) const {
        nodesById.findEach(ids, found);
    }
    // A copy of the node stored under `id`, or none.
    std::optional<DesignNode> node(const NodeID& id) const;
    bool contains(const NodeID& id) const { return nodesById.contains(id); }
    // The comments not yet resolved, sorted by id text.
    std::vector<DesignComment> openComments() const;

    // Reports the first problem of the tree and its comments as a DesignDocumentError; changes nothing.
    void validateTreeIntegrity() const;

    // Tree reads that can fail (nodeNotFound, parentNotFound, childNotFound). They return copies.
    std::optional<DesignNode> parent(const NodeID& id) const;
    std::vector<DesignNode> children(const NodeID& id) const;

    // Tree edits. Each checks its preconditions, writes, then runs the integrity check; what a failure leaves
    // behind differs per operation (addNode and addComment undo themselves; addPage, removeNode and
    // resolveComment keep their change). Callers that must not keep a half-done edit work on a copy.
    void addPage(DesignNode page);
    // `index` is clamped to 0...child count; none appends.
    void addNode(DesignNode node, const NodeID& parentId, std::optional<std::int64_t> index = std::nullopt);
    // Moves the node, with its subtree, out of its parent's list (every entry of it) into the list of
    // `parentId` at `index` (clamped to 0...child count, counted after the node left its old list), and names
    // that parent in it. Fails with nodeNotFound, or invalidParentForPage for a node without parent, before
    // anything changes; a missing parent is the check's to report, and a failed check keeps the move.
    void moveNode(const NodeID& id, const NodeID& parentId, std::int64_t index);
    // The removed nodes in preorder.
    std::vector<DesignNode> removeNode(const NodeID& id);
    // Removes every listed node with its subtree (an id inside an earlier one's subtree goes with it), each
    // parent's list written once and the tree checked once; the removed nodes in preorder of each listed id,
    // as the table held them (none is copied). Fails as removeNode does, before anything changes when an id
    // or a listed node's parent is missing. The ids are taken by value: a list of this document's may change.
    std::vector<NodeTable::ValuePointer> removeNodes(std::vector<NodeID> ids);
    // Stores whole new subtrees below existing nodes in one write: `nodes` under their own ids, and each
    // listed parent's list replaced by the one given, which is its list as it is with the subtrees' roots
    // inserted. Fails with parentNotFound, before anything changes, when a listed parent is missing. Then
    // checks the tree; one proven sound just before has only the new nodes and list entries checked. A failed
    // check keeps the change, as addPage does.
    void addSubtrees(std::vector<NodeTable::ValuePointer> nodes,
                     std::vector<std::pair<NodeID, std::vector<NodeID>>> childLists);
    void addComment(DesignComment comment);
    // No time clears a stored resolution time.
    void resolveComment(const CommentID& id, std::optional<std::string> resolvedAt);
    // Runs no integrity check.
    void removeComment(const CommentID& id);

    friend bool operator==(const DesignDocument&, const DesignDocument&) = default;

  private:
    // The check, told of list entries inserted or taken out in place, which the node table's log cannot show.
    void validateTreeIntegrity(const ListEditsInPlace& inPlace) const;
    // Whether the new subtrees stored by addSubtrees leave sound a tree that was proven sound just before it;
    // `parentsBefore` are the rewritten parents as they were. False on any doubt.
    bool addedSubtreesAreSound(const std::vector<NodeTable::ValuePointer>& nodes,
                               const std::vector<NodeTable::ValuePointer>& parentsBefore) const;
    // Inserts `id` into the parent's list, where it lies when the table alone holds the parent, otherwise in
    // a copy of the parent that takes its place unlogged, then checks the new entry only; false, changing
    // nothing, when no proof holds or the parent is missing.
    bool insertChildInPlace(const NodeID& id, const NodeID& parentId, std::optional<std::int64_t> index);
    // Takes the node's one entry out of its old parent's list and inserts it into the new one, each list
    // where it lies when the table alone holds it, then names the new parent and checks; false, changing
    // nothing, when no proof holds, a list may name a child twice, the parent stays the same or the entry is
    // not found.
    bool moveChildInPlace(const NodeID& id, const NodeID& oldParentId, const NodeID& parentId,
                          std::int64_t index);
};

struct DesignDocumentModule {
    static constexpr std::string_view name = "DesignDocument";
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
};

void toJSON(JsonEncoder& json, const DesignDocument& document);
// The document's JSON, written as text without a tree in between, or converted to a Json tree.
JsonEncodable toJSON(const DesignDocument& document);
template <> DesignDocument fromJSON<DesignDocument>(const JsonReader& reader);
// The same document read with its nodes decoded in parts through `runner`, a part to a range of them: the
// same document, and the same first problem reported, as reading it in order.
DesignDocument decodeDesignDocument(const JsonReader& reader, const PartRunner& runner);

} // namespace zentik

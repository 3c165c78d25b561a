/*
 * Builds, copies, assigns, compares and destroys layer rows without recursing once per tree level.
 * Copying and comparing each keep a heap-allocated work list of row pairs; the destructor and move
 * assignment share releaseIteratively(), which takes a subtree apart list by list. Copy assignment
 * combines the copy constructor with move assignment. Fields are spelled out by hand throughout,
 * so a new one has to be added to the constructors, rowWithoutChildren(), sameOwnFields() and move
 * assignment, or it is silently lost or ignored.
 */
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include "DesignDocument/DesignNode.hpp"

#include <cstddef>
#include <utility>

namespace zentik {

namespace {

// The row's own fields, without its children.
LayerTreeItem rowWithoutChildren(const LayerTreeItem& row) {
    // The omitted last argument defaults to an empty list, which keeps this copy one level deep.
    return LayerTreeItem(row.id, row.name, row.type, row.parentId, row.positioning, row.layoutDirection,
                         row.isHidden, row.isLocked);
}

// Includes the number of children, which lets operator== walk both lists with a single index
// afterwards.
bool sameOwnFields(const LayerTreeItem& lhs, const LayerTreeItem& rhs) {
    return lhs.id == rhs.id && lhs.name == rhs.name && lhs.type == rhs.type && lhs.parentId == rhs.parentId &&
           lhs.positioning == rhs.positioning && lhs.layoutDirection == rhs.layoutDirection &&
           lhs.isHidden == rhs.isHidden && lhs.isLocked == rhs.isLocked &&
           lhs.children.size() == rhs.children.size();
}

// Takes the child lists of every row below `children` out one list at a time, so no destructor reaches deeper
// than one level. Only lists move, never rows, and a row without children costs nothing here.
void releaseIteratively(std::vector<LayerTreeItem>& children) {
    if (children.empty()) {
        return;
    }
    std::vector<std::vector<LayerTreeItem>> pending;
    pending.push_back(std::move(children));
    children.clear();
    while (!pending.empty()) {
        // Moved into a local before the pop, since the pushes below may reallocate `pending` while
        // these rows are being visited. For a chain a > b > c, releasing a's children takes {b},
        // queues {c}, destroys b without children and then handles {c}.
        std::vector<LayerTreeItem> rows = std::move(pending.back());
        pending.pop_back();
        for (LayerTreeItem& row : rows) {
            // A row stripped here is destroyed at the end of the round; its destructor calls this
            // function again, finds an empty list and returns at once.
            if (!row.children.empty()) {
                pending.push_back(std::move(row.children));
                row.children.clear();
            }
        }
    }
}

} // namespace

LayerTreeItem::LayerTreeItem(NodeID id, std::string name, NodeType type, std::optional<NodeID> parentId,
                             PositioningMode positioning, LayoutDirection layoutDirection, bool isHidden,
                             bool isLocked, std::vector<LayerTreeItem> children)
    : id(std::move(id)), name(std::move(name)), type(type), parentId(std::move(parentId)),
      positioning(positioning), layoutDirection(layoutDirection), isHidden(isHidden), isLocked(isLocked),
      children(std::move(children)) {}

LayerTreeItem::LayerTreeItem(const DesignNode& node)
    : id(node.id), name(node.name), type(node.type), parentId(node.parentId),
      positioning(node.authored.layout.positioning), layoutDirection(node.authored.layout.direction),
      isHidden(node.authored.isHidden), isLocked(node.authored.isLocked) {}

LayerTreeItem::LayerTreeItem(const LayerTreeItem& other)
    : id(other.id), name(other.name), type(other.type), parentId(other.parentId),
      positioning(other.positioning), layoutDirection(other.layoutDirection), isHidden(other.isHidden),
      isLocked(other.isLocked) {
    // A source row and its copy, whose own fields are set but whose children are still missing.
    struct Pending {
        const LayerTreeItem* source;
        LayerTreeItem* copy;
    };
    std::vector<Pending> pending{{&other, this}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        // Reserved first, so the addresses taken below stay valid.
        next.copy->children.reserve(next.source->children.size());
        for (const LayerTreeItem& child : next.source->children) {
            next.copy->children.push_back(rowWithoutChildren(child));
        }
        // Queued only after the whole list is filled; the copy's list is not resized again, so the
        // pointers hold until they are used.
        for (std::size_t index = 0; index < next.source->children.size(); ++index) {
            pending.push_back({&next.source->children[index], &next.copy->children[index]});
        }
    }
}

LayerTreeItem& LayerTreeItem::operator=(const LayerTreeItem& other) {
    // The full copy is made before this row changes. An allocation that fails leaves the row as it
    // was, and `other` may lie within this row's own subtree.
    if (this != &other) {
        *this = LayerTreeItem(other);
    }
    return *this;
}

LayerTreeItem& LayerTreeItem::operator=(LayerTreeItem&& other) noexcept {
    if (this != &other) {
        // Taken out first: `other` may be one of the rows released below.
        LayerTreeItem taken(std::move(other));
        releaseIteratively(children);
        // Read from `taken` from here on, because `other` may have been destroyed with the old
        // children.
        id = std::move(taken.id);
        name = std::move(taken.name);
        type = taken.type;
        parentId = std::move(taken.parentId);
        positioning = taken.positioning;
        layoutDirection = taken.layoutDirection;
        isHidden = taken.isHidden;
        isLocked = taken.isLocked;
        children = std::move(taken.children);
    }
    return *this;
}

LayerTreeItem::~LayerTreeItem() {
    // Must run before the member is destroyed: the vector's own destructor would otherwise destroy
    // child rows inside child rows, one nested call per level.
    releaseIteratively(children);
}

bool operator==(const LayerTreeItem& lhs, const LayerTreeItem& rhs) {
    // Pairs of rows at the same place in both trees. The last pair pushed is compared first, which
    // affects only how soon a difference is found, not the result.
    std::vector<std::pair<const LayerTreeItem*, const LayerTreeItem*>> pending{{&lhs, &rhs}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        if (!sameOwnFields(*left, *right)) {
            return false;
        }
        for (std::size_t index = 0; index < left->children.size(); ++index) {
            pending.push_back({&left->children[index], &right->children[index]});
        }
    }
    return true;
}

} // namespace zentik

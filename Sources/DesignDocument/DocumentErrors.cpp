#include "DesignDocument/DocumentErrors.hpp"

#include <utility>

namespace zentik {

namespace {

// Ids are inserted as their raw text, without escaping or trimming.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

DesignDocumentError::DesignDocumentError(Case errorCase, std::string message)
    : Error(std::move(message)), case_(errorCase) {}

DesignDocumentError DesignDocumentError::duplicateNodeID(NodeID id) {
    DesignDocumentError error(Case::duplicateNodeID, "Duplicate node id " + quoted(id.rawValue()) + ".");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::nodeNotFound(NodeID id) {
    DesignDocumentError error(Case::nodeNotFound, "Node " + quoted(id.rawValue()) + " does not exist.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::parentNotFound(NodeID id) {
    DesignDocumentError error(Case::parentNotFound,
                              "Parent node " + quoted(id.rawValue()) + " does not exist.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::childNotFound(NodeID id) {
    DesignDocumentError error(Case::childNotFound,
                              "Child node " + quoted(id.rawValue()) + " does not exist.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::invalidParentForPage(NodeID id) {
    DesignDocumentError error(Case::invalidParentForPage,
                              "Page node " + quoted(id.rawValue()) + " cannot be inserted under a parent.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::pageCannotHaveParent(NodeID id) {
    DesignDocumentError error(Case::pageCannotHaveParent,
                              "Page node " + quoted(id.rawValue()) + " must not have a parent.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::rootMustBePage(NodeID id) {
    DesignDocumentError error(Case::rootMustBePage,
                              "Root node " + quoted(id.rawValue()) + " must be a Page.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::childParentMismatch(NodeID child,
                                                             std::optional<NodeID> expectedParent) {
    const std::string expected = expectedParent ? expectedParent->rawValue() : std::string("nil");
    DesignDocumentError error(Case::childParentMismatch, "Node " + quoted(child.rawValue()) +
                                                             " has an unexpected parent. Expected " +
                                                             quoted(expected) + ".");
    error.nodeId_ = std::move(child);
    error.otherNodeId_ = std::move(expectedParent);
    return error;
}

DesignDocumentError DesignDocumentError::parentMissingChild(NodeID parent, NodeID child) {
    DesignDocumentError error(Case::parentMissingChild, "Parent " + quoted(parent.rawValue()) +
                                                            " does not list child " +
                                                            quoted(child.rawValue()) + ".");
    error.nodeId_ = std::move(parent);
    error.otherNodeId_ = std::move(child);
    return error;
}

DesignDocumentError DesignDocumentError::textCannotHaveChildren(NodeID id) {
    DesignDocumentError error(Case::textCannotHaveChildren,
                              "Text node " + quoted(id.rawValue()) + " cannot have children.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::cycleDetected(NodeID id) {
    DesignDocumentError error(Case::cycleDetected, "Cycle detected at node " + quoted(id.rawValue()) + ".");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::unreachableNode(NodeID id) {
    DesignDocumentError error(Case::unreachableNode,
                              "Node " + quoted(id.rawValue()) + " is not reachable from any page.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::imageMissingAsset(NodeID id) {
    DesignDocumentError error(Case::imageMissingAsset,
                              "Image node " + quoted(id.rawValue()) + " must reference an image asset.");
    error.nodeId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::imageAssetNotFound(NodeID nodeId, AssetID assetId) {
    DesignDocumentError error(Case::imageAssetNotFound, "Image node " + quoted(nodeId.rawValue()) +
                                                            " references missing asset " +
                                                            quoted(assetId.rawValue()) + ".");
    error.nodeId_ = std::move(nodeId);
    error.assetId_ = std::move(assetId);
    return error;
}

DesignDocumentError DesignDocumentError::duplicateCommentID(CommentID id) {
    DesignDocumentError error(Case::duplicateCommentID,
                              "Duplicate comment id " + quoted(id.rawValue()) + ".");
    error.commentId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::commentNotFound(CommentID id) {
    DesignDocumentError error(Case::commentNotFound, "Comment " + quoted(id.rawValue()) + " does not exist.");
    error.commentId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::emptyCommentBody(CommentID id) {
    DesignDocumentError error(Case::emptyCommentBody,
                              "Comment " + quoted(id.rawValue()) + " must contain text.");
    error.commentId_ = std::move(id);
    return error;
}

DesignDocumentError DesignDocumentError::commentAnchorNodeNotFound(CommentID commentId, NodeID nodeId) {
    DesignDocumentError error(Case::commentAnchorNodeNotFound, "Comment " + quoted(commentId.rawValue()) +
                                                                   " is anchored to missing node " +
                                                                   quoted(nodeId.rawValue()) + ".");
    error.commentId_ = std::move(commentId);
    error.nodeId_ = std::move(nodeId);
    return error;
}

DesignDocumentError DesignDocumentError::invalidConstraints(NodeID nodeId, std::string reason) {
    DesignDocumentError error(Case::invalidConstraints,
                              "Node " + quoted(nodeId.rawValue()) + " has invalid constraints. " + reason);
    error.nodeId_ = std::move(nodeId);
    error.reason_ = std::move(reason);
    return error;
}

} // namespace zentik

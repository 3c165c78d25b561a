#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <string>

namespace zentik {

// The error of the whole document model: every failing tree operation and the integrity check report it.
// what() is the case's fixed text with the ids inserted as they are.
class DesignDocumentError : public Error {
  public:
    enum class Case {
        duplicateNodeID,
        nodeNotFound,
        parentNotFound,
        childNotFound,
        invalidParentForPage,
        pageCannotHaveParent,
        rootMustBePage,
        childParentMismatch,
        parentMissingChild,
        textCannotHaveChildren,
        cycleDetected,
        unreachableNode,
        imageMissingAsset,
        imageAssetNotFound,
        duplicateCommentID,
        commentNotFound,
        emptyCommentBody,
        commentAnchorNodeNotFound,
        invalidConstraints,
    };

    static DesignDocumentError duplicateNodeID(NodeID id);
    static DesignDocumentError nodeNotFound(NodeID id);
    static DesignDocumentError parentNotFound(NodeID id);
    static DesignDocumentError childNotFound(NodeID id);
    static DesignDocumentError invalidParentForPage(NodeID id);
    static DesignDocumentError pageCannotHaveParent(NodeID id);
    static DesignDocumentError rootMustBePage(NodeID id);
    static DesignDocumentError childParentMismatch(NodeID child, std::optional<NodeID> expectedParent);
    static DesignDocumentError parentMissingChild(NodeID parent, NodeID child);
    static DesignDocumentError textCannotHaveChildren(NodeID id);
    static DesignDocumentError cycleDetected(NodeID id);
    static DesignDocumentError unreachableNode(NodeID id);
    static DesignDocumentError imageMissingAsset(NodeID id);
    static DesignDocumentError imageAssetNotFound(NodeID nodeId, AssetID assetId);
    static DesignDocumentError duplicateCommentID(CommentID id);
    static DesignDocumentError commentNotFound(CommentID id);
    static DesignDocumentError emptyCommentBody(CommentID id);
    static DesignDocumentError commentAnchorNodeNotFound(CommentID commentId, NodeID nodeId);
    static DesignDocumentError invalidConstraints(NodeID nodeId, std::string reason);

    Case errorCase() const noexcept { return case_; }
    // The payload: the node (the child, the parent of parentMissingChild), a second node (expected parent,
    // child), an asset, a comment and a reason, as the case carries them.
    const std::optional<NodeID>& nodeId() const noexcept { return nodeId_; }
    const std::optional<NodeID>& otherNodeId() const noexcept { return otherNodeId_; }
    const std::optional<AssetID>& assetId() const noexcept { return assetId_; }
    const std::optional<CommentID>& commentId() const noexcept { return commentId_; }
    const std::string& reason() const noexcept { return reason_; }

    friend bool operator==(const DesignDocumentError& lhs, const DesignDocumentError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.nodeId_ == rhs.nodeId_ && lhs.otherNodeId_ == rhs.otherNodeId_ &&
               lhs.assetId_ == rhs.assetId_ && lhs.commentId_ == rhs.commentId_ && lhs.reason_ == rhs.reason_;
    }

  private:
    DesignDocumentError(Case errorCase, std::string message);

    Case case_;
    std::optional<NodeID> nodeId_;
    std::optional<NodeID> otherNodeId_;
    std::optional<AssetID> assetId_;
    std::optional<CommentID> commentId_;
    std::string reason_;
};

} // namespace zentik

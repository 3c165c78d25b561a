/*
 * Gives the document model one error type whose instances are made through named factories. Each
 * factory fixes the case and fills only the payload members that case uses, either through the
 * private helpers for a single id or by listing the members itself. The private constructor keeps
 * outside code from pairing a case with the wrong members. The same case later selects the message
 * text, so enumerator, factory and text belong together.
 */
#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

// A new case also needs a factory below and a branch in description, which otherwise returns an
// empty text for it.
enum class DesignDocumentErrorCase {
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

// What a document error names; a case leaves the members it does not name empty.
struct DesignDocumentErrorPayload {
    // The node: the child of childParentMismatch, the parent of parentMissingChild.
    std::optional<NodeID> nodeId{};
    // The expected parent of childParentMismatch, the child of parentMissingChild.
    std::optional<NodeID> otherNodeId{};
    // Set by imageAssetNotFound alone, beside the image node in nodeId.
    std::optional<AssetID> assetId{};
    // Set by the four comment cases; commentAnchorNodeNotFound also puts the missing node in
    // nodeId.
    std::optional<CommentID> commentId{};
    // Set by invalidConstraints alone and appended to its message as given.
    std::string reason{};

    friend bool operator==(const DesignDocumentErrorPayload&, const DesignDocumentErrorPayload&) = default;
};

// The error of the whole document model: every failing tree operation and the integrity check report it.
// what() is the case's fixed text with the ids inserted as they are.
class DesignDocumentError : public CaseError<DesignDocumentErrorCase, DesignDocumentErrorPayload> {
  public:
    static DesignDocumentError duplicateNodeID(NodeID id) {
        return node(Case::duplicateNodeID, std::move(id));
    }
    static DesignDocumentError nodeNotFound(NodeID id) { return node(Case::nodeNotFound, std::move(id)); }
    // The id is that of the missing parent itself, as in: Parent node 'p' does not exist. In the
    // same way childNotFound takes the missing child.
    static DesignDocumentError parentNotFound(NodeID id) { return node(Case::parentNotFound, std::move(id)); }
    static DesignDocumentError childNotFound(NodeID id) { return node(Case::childNotFound, std::move(id)); }
    static DesignDocumentError invalidParentForPage(NodeID id) {
        return node(Case::invalidParentForPage, std::move(id));
    }
    static DesignDocumentError pageCannotHaveParent(NodeID id) {
        return node(Case::pageCannotHaveParent, std::move(id));
    }
    static DesignDocumentError rootMustBePage(NodeID id) { return node(Case::rootMustBePage, std::move(id)); }
    // Pass nullopt when the child should have no parent at all; the message then prints 'nil' as
    // the expected one.
    static DesignDocumentError childParentMismatch(NodeID child, std::optional<NodeID> expectedParent) {
        return {Case::childParentMismatch,
                {.nodeId = std::move(child), .otherNodeId = std::move(expectedParent)}};
    }
    // The reverse link of childParentMismatch, with the roles swapped: for parent p and child c,
    // nodeId is p and otherNodeId is c.
    static DesignDocumentError parentMissingChild(NodeID parent, NodeID child) {
        return {Case::parentMissingChild, {.nodeId = std::move(parent), .otherNodeId = std::move(child)}};
    }
    static DesignDocumentError textCannotHaveChildren(NodeID id) {
        return node(Case::textCannotHaveChildren, std::move(id));
    }
    static DesignDocumentError cycleDetected(NodeID id) { return node(Case::cycleDetected, std::move(id)); }
    static DesignDocumentError unreachableNode(NodeID id) {
        return node(Case::unreachableNode, std::move(id));
    }
    static DesignDocumentError imageMissingAsset(NodeID id) {
        return node(Case::imageMissingAsset, std::move(id));
    }
    static DesignDocumentError imageAssetNotFound(NodeID nodeId, AssetID assetId) {
        return {Case::imageAssetNotFound, {.nodeId = std::move(nodeId), .assetId = std::move(assetId)}};
    }
    static DesignDocumentError duplicateCommentID(CommentID id) {
        return comment(Case::duplicateCommentID, std::move(id));
    }
    static DesignDocumentError commentNotFound(CommentID id) {
        return comment(Case::commentNotFound, std::move(id));
    }
    static DesignDocumentError emptyCommentBody(CommentID id) {
        return comment(Case::emptyCommentBody, std::move(id));
    }
    static DesignDocumentError commentAnchorNodeNotFound(CommentID commentId, NodeID nodeId) {
        // Designated initializers must follow the payload's declaration order, so nodeId comes
        // first although the comment id is the first parameter.
        return {Case::commentAnchorNodeNotFound,
                {.nodeId = std::move(nodeId), .commentId = std::move(commentId)}};
    }
    static DesignDocumentError invalidConstraints(NodeID nodeId, std::string reason) {
        return {Case::invalidConstraints, {.nodeId = std::move(nodeId), .reason = std::move(reason)}};
    }

  private:
    // Not explicit, because the factories return braced lists that convert through it.
    DesignDocumentError(Case errorCase, Payload payload);

    // For cases whose only detail is a node id; the other members stay empty, so two such errors
    // differ just by case and id.
    static DesignDocumentError node(Case errorCase, NodeID id) {
        return {errorCase, {.nodeId = std::move(id)}};
    }
    static DesignDocumentError comment(Case errorCase, CommentID id) {
        return {errorCase, {.commentId = std::move(id)}};
    }
};

} // namespace zentik

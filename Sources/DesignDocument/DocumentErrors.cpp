/*
 * Builds the English message of each document error. The constructor hands the case, the payload
 * and the description function to CaseError, and description picks a fixed sentence by case and
 * inserts the ids the payload carries.
 */
#include "DesignDocument/DocumentErrors.hpp"

namespace zentik {

namespace {

using Case = DesignDocumentErrorCase;

// Ids are inserted as their raw text, without escaping or trimming.
template <class Id> std::string quoted(const std::optional<Id>& id) {
    // An absent id gives '' rather than a failure, so description can quote both ids up front for
    // whichever case it gets.
    return "'" + (id ? id->rawValue() : std::string()) + "'";
}

std::string description(Case errorCase, const DesignDocumentErrorPayload& payload) {
    const std::string node = quoted(payload.nodeId);
    const std::string comment = quoted(payload.commentId);
    switch (errorCase) {
    case Case::duplicateNodeID:
        return "Duplicate node id " + node + ".";
    case Case::nodeNotFound:
        return "Node " + node + " does not exist.";
    case Case::parentNotFound:
        return "Parent node " + node + " does not exist.";
    case Case::childNotFound:
        return "Child node " + node + " does not exist.";
    case Case::invalidParentForPage:
        return "Page node " + node + " cannot be inserted under a parent.";
    case Case::pageCannotHaveParent:
        return "Page node " + node + " must not have a parent.";
    case Case::rootMustBePage:
        return "Root node " + node + " must be a Page.";
    case Case::childParentMismatch:
        // An absent expected parent means the node should have none, so it reads 'nil' and not the
        // '' that quoted would give: Node 'a' has an unexpected parent. Expected 'nil'.
        return "Node " + node + " has an unexpected parent. Expected " +
               (payload.otherNodeId ? quoted(payload.otherNodeId) : std::string("'nil'")) + ".";
    case Case::parentMissingChild:
        return "Parent " + node + " does not list child " + quoted(payload.otherNodeId) + ".";
    case Case::textCannotHaveChildren:
        return "Text node " + node + " cannot have children.";
    case Case::cycleDetected:
        return "Cycle detected at node " + node + ".";
    case Case::unreachableNode:
        return "Node " + node + " is not reachable from any page.";
    case Case::imageMissingAsset:
        return "Image node " + node + " must reference an image asset.";
    case Case::imageAssetNotFound:
        return "Image node " + node + " references missing asset " + quoted(payload.assetId) + ".";
    case Case::duplicateCommentID:
        return "Duplicate comment id " + comment + ".";
    case Case::commentNotFound:
        return "Comment " + comment + " does not exist.";
    case Case::emptyCommentBody:
        return "Comment " + comment + " must contain text.";
    case Case::commentAnchorNodeNotFound:
        return "Comment " + comment + " is anchored to missing node " + node + ".";
    case Case::invalidConstraints:
        // The reason follows as a sentence of its own and must bring its own full stop.
        return "Node " + node + " has invalid constraints. " + payload.reason;
    }
    // The switch has no default label, so a compiler can warn about an enumerator without a text;
    // such a case would end here with an empty message.
    return {};
}

} // namespace

// The base gets the function instead of a finished string, because building the text in this
// argument list could read a payload already moved from.
DesignDocumentError::DesignDocumentError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik

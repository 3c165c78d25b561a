#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Error.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Where a released node would land.
enum class DropProposalKind {
    insertIntoFlow,
    reorderInsideFlow,
    reparentAsOverlay,
    detachFromParent,
    invalid
};

template <> struct EnumTexts<DropProposalKind> {
    static constexpr std::array<std::string_view, 5> texts{
        "insertIntoFlow", "reorderInsideFlow", "reparentAsOverlay", "detachFromParent", "invalid"};
};

// The outcome of dropping one dragged node where the pointer is, with a sentence saying why.
struct DropProposal {
    DropProposalKind kind = DropProposalKind::invalid;
    // The dragged node; the empty id for a drag of nothing.
    NodeID nodeId;
    // The container that receives the node; for a detach, the layout it leaves.
    std::optional<NodeID> targetParentId;
    // The flow kinds' place among the container's in-flow children other than the dragged node: where the
    // canvas draws its insertion indicator.
    std::optional<std::int64_t> insertionIndex;
    std::optional<PositioningMode> positioning;
    // Overlay and detach: the node's new origin relative to the target's global origin.
    std::optional<Point> localPosition;
    double confidence = 0;
    std::string reason;

    friend bool operator==(const DropProposal&, const DropProposal&) = default;
};

enum class DropNegotiatorErrorCase { layoutMissing, invalidProposal };

// What stops a proposal or its command; the payload is the node of layoutMissing. It has no sentence of its
// own: what() is its textual form ("layoutMissing(<id>)", "invalidProposal").
class DropNegotiatorError : public CaseError<DropNegotiatorErrorCase, std::optional<NodeID>> {
  public:
    // A frame the drop needs is not laid out; names the dragged node.
    static DropNegotiatorError layoutMissing(NodeID id);
    // An invalid proposal, or one without the fields its kind needs, has no command.
    static DropNegotiatorError invalidProposal();

    const std::optional<NodeID>& nodeId() const noexcept { return payload(); }

  private:
    DropNegotiatorError(Case errorCase, std::optional<NodeID> id);
};

// Decides where a dragged node lands and builds the command that puts it there. Carries nothing between
// calls.
class DropNegotiator {
  public:
    // In order: anything but one existing node is invalid; an in-flow node still over its freeform parent is
    // invalid; then the deepest visible row or column under the pointer takes the node into its flow (or
    // reorders it there); else the deepest group, button or card takes it as an overlay; else a node whose
    // row or column parent the pointer has clearly left detaches; else invalid. What a user can reach by
    // pointing is an invalid proposal with its reason. Fails with layoutMissing for a dragged node without a
    // start frame, and with the document's error for a child list under the pointer naming a missing node.
    DropProposal proposal(const DragSession& session, const DesignDocument& document,
                          const ResolvedLayout& layout) const;

    // InsertIntoLayoutCommand, ReorderNodeCommand, ReparentAsOverlayCommand or DetachFromLayoutCommand. The
    // flow kinds' insertion index is turned into a place in the container's whole children list, which
    // also holds floating children. Fails with invalidProposal for an invalid proposal or one lacking a
    // field its kind needs, and with layoutMissing when a detach without a local position cannot measure
    // the node against its parent. Changes no document.
    AnyEditorCommand command(const DropProposal& proposal, const DesignDocument& document,
                             const ResolvedLayout& layout) const;

  private:
    // How far (canvas points) beyond its row or column the pointer must go before a node detaches from it.
    static constexpr double detachThreshold = 48;
};

} // namespace zentik

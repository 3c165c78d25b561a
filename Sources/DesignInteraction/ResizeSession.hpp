#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Error.hpp"

#include <array>
#include <string_view>

namespace zentik {

// The eight grips of a selected node, in the order the canvas makes them. The text form is the case name.
enum class ResizeHandle {
    topLeading,
    top,
    topTrailing,
    leading,
    trailing,
    bottomLeading,
    bottom,
    bottomTrailing
};

template <> struct EnumTexts<ResizeHandle> {
    static constexpr std::array<std::string_view, 8> texts{"topLeading", "top",           "topTrailing",
                                                           "leading",    "trailing",      "bottomLeading",
                                                           "bottom",     "bottomTrailing"};
};

// The edges that follow the pointer when a handle is dragged.
bool movesLeftEdge(ResizeHandle handle) noexcept;
bool movesRightEdge(ResizeHandle handle) noexcept;
bool movesTopEdge(ResizeHandle handle) noexcept;
bool movesBottomEdge(ResizeHandle handle) noexcept;

// The frame with each side at least the minimum, width first. A side below it grows from the edge that stays:
// the one opposite the edge the handle drags, so a grip pulled past the other edge never flips the frame.
Rect keepingMinimumSize(Rect frame, ResizeHandle handle, Size minimumSize) noexcept;

// One resize in progress, from the press on a grip until release. Replaced on every pointer move.
struct ResizeSession {
    NodeID nodeId;
    ResizeHandle handle = ResizeHandle::bottomTrailing;
    // The node's global frame and authored layout at the start.
    Rect originalFrame;
    LayoutProperties originalLayout;
    Point startPointer;
    Point currentPointer;
    Size minimumSize;

    Point translation() const noexcept {
        return {currentPointer.x - startPointer.x, currentPointer.y - startPointer.y};
    }

    friend bool operator==(const ResizeSession&, const ResizeSession&) = default;
};

// The frame the node would get, in canvas coordinates.
struct ResizePreview {
    Rect frame;

    friend bool operator==(const ResizePreview&, const ResizePreview&) = default;
};

enum class ResizeErrorCase { layoutMissing, nodeIsLocked, nodeIsNotResizable, sizeBelowMinimum };

// What stops a resize; every case names the node, its payload. It has no sentence of its own: what() is its
// textual form ("nodeIsLocked(<id>)").
class ResizeError : public CaseError<ResizeErrorCase, NodeID> {
  public:
    static ResizeError layoutMissing(NodeID id);
    static ResizeError nodeIsLocked(NodeID id);
    // A page, or an id naming no node.
    static ResizeError nodeIsNotResizable(NodeID id);
    static ResizeError sizeBelowMinimum(NodeID id);

    const NodeID& nodeId() const noexcept { return payload(); }

  private:
    ResizeError(Case errorCase, NodeID id);
};

// Starts resizes and turns their frames into layout edits. Carries nothing between calls.
struct ResizeController {
    // Checks in order: a page or missing node (nodeIsNotResizable), a locked node (nodeIsLocked), a node
    // without a layout entry (layoutMissing).
    ResizeSession beginResize(const NodeID& nodeId, ResizeHandle handle, Point pointer,
                              const DesignDocument& document, const ResolvedLayout& layout,
                              Size minimumSize) const;
    ResizeSession update(const ResizeSession& session, Point pointer) const;
    // The handle's edges follow the translation; a side that would fall below the minimum gets the minimum
    // against the edge that stays, width first, so the frame never flips.
    ResizePreview preview(const ResizeSession& session) const;
    // An UpdateLayoutCommand giving the node the frame's fixed size; a node that takes its own position also
    // moves its authored x and y by the frame's offset from the original frame (both are then set), any
    // other keeps them. Every other layout field stays as at the start. Fails with nodeIsNotResizable for a
    // page or missing node and with sizeBelowMinimum for a side below the minimum or not a number.
    AnyEditorCommand resizeCommand(const ResizeSession& session, const Rect& frame,
                                   const DesignDocument& document) const;
    // The same for the previewed frame; `layout` is not consulted.
    AnyEditorCommand resizeCommand(const ResizeSession& session, const DesignDocument& document,
                                   const ResolvedLayout& layout) const;
};

} // namespace zentik

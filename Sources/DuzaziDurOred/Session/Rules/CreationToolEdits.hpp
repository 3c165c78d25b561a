#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <optional>
#include <string_view>

namespace zentik {

// A creation tool's gesture on the canvas: press and release in global coordinates, the keys held.
struct CanvasGesture {
    Point from;
    Point to;
    CanvasModifierKeys modifiers;
};

// Whether the tool makes a shape or a text node (not the image placeholder, a comment or nothing).
bool createsShapeOrText(EditorTool tool);

// The base itself when no node of the document has that id, else the first free of base-2, base-3, ...
NodeID uniqueNodeID(const DesignDocument& document, std::string_view base);
// The slug when no asset has it as id, else the first free of slug-2, slug-3, ...
AssetID uniqueAssetID(const DesignDocument& document, std::string_view slug);
// In-flow under a missing or freeform parent (which places such children at their x and y), absolute under a
// row or column, which would otherwise take the node into its flow.
PositioningMode positioningMode(const DesignDocument& document, const NodeID& parentId);

// The container a node created at the point goes into: the selected container holding the point, else the
// nearest container above the node hit there, else the first page, else "page".
NodeID insertionParentId(const DesignDocument& document, const ResolvedLayout& layout,
                         const SelectionState& selection, Point point);

// The shape or text node the tool makes from the gesture with the options, in the container under the press,
// then selected; none when the gesture has no finite rectangle.
std::optional<EditorEdit> createdNodeEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                          const SelectionState& selection, EditorTool tool,
                                          const EditorCreationOptions& options, const CanvasGesture& gesture);

// An image node showing a new placeholder asset of the gesture's size, as one "Create image placeholder"
// step, then selected; none when the gesture has no finite rectangle.
std::optional<EditorEdit> imagePlaceholderEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                               const SelectionState& selection,
                                               const EditorCreationOptions& options,
                                               const CanvasGesture& gesture);

} // namespace zentik

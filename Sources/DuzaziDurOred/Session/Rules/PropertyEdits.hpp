#pragma once

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <optional>
#include <string_view>

namespace zentik {

// The node stored under the id when it has the type; null otherwise.
const DesignNode* nodeOfType(const DesignDocument& document, const std::optional<NodeID>& id, NodeType type);

// The node's text, when it is a text node.
std::optional<EditorEdit> textEdit(const DesignDocument& document, const std::optional<NodeID>& id,
                                   std::string_view text);

// The size the parent offers the node now, which its constraints are set against: the parent's laid-out
// size, less its padding for an in-flow child of a freeform parent. None without a parent or its layout.
std::optional<Size> constraintReferenceSize(const DesignDocument& document, const ResolvedLayout& layout,
                                            const DesignNode& node);

// The node's layout with new constraints, measured against the size its parent now offers; none for a
// missing node.
std::optional<EditorEdit> constraintsEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                          const std::optional<NodeID>& id, HorizontalConstraint horizontal,
                                          VerticalConstraint vertical);

// All selected ids in selection order: at least two to align, three to distribute.
std::optional<EditorEdit> alignEdit(const SelectionState& selection, AlignEdge edge);
std::optional<EditorEdit> distributeEdit(const SelectionState& selection, DistributeAxis axis);

// One step for the selected nodes that are not pages and whose flag differs (locked ones included); none
// when none does.
std::optional<EditorEdit> selectionHiddenEdit(const DesignDocument& document, const SelectionState& selection,
                                              bool isHidden);
std::optional<EditorEdit> selectionLockedEdit(const DesignDocument& document, const SelectionState& selection,
                                              bool isLocked);

} // namespace zentik

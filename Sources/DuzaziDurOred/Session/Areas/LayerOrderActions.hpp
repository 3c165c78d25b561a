#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <cstdint>

// Reordering layers among their siblings and pages in the page list.

namespace zentik {

class DocumentChanges;

// An existing unlocked node that is not a page and has a parent.
bool canReorderNode(const EditorState& state, const NodeID& id);
// EditorSession's permission of the same name.
bool canReorderSelection(const EditorState& state);

// EditorSession's operations of the same names.
void reorderSelection(ObservedEditorState& state, DocumentChanges& changes, LayerOrderAction action);
void reorderNode(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id,
                 LayerOrderAction action);
void moveLayer(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id, std::int64_t steps);
void movePage(ObservedEditorState& state, DocumentChanges& changes, const NodeID& pageId, std::int64_t steps);
void movePageToIndex(ObservedEditorState& state, DocumentChanges& changes, const NodeID& pageId,
                     std::int64_t index);

} // namespace zentik

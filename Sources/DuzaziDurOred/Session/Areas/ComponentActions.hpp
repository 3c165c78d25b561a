#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>

// The component definitions as the editor creates and places them, and the instances it detaches.

namespace zentik {

struct EditorState;

// A new definition joins the component store, and the project is left unsaved until the autosave.
using ComponentStoreWriter = EditorStateWriter<EditorStatePart::stores, EditorStatePart::connection>;
// A placed instance becomes the selection.
using ComponentPlacementWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names.
std::optional<EditorComponentSummary> createComponentFromSelection(ComponentStoreWriter state,
                                                                   EditRoad changes,
                                                                   const std::optional<std::string>& name);
std::optional<NodeID> insertComponentInstance(ComponentPlacementWriter state, EditRoad changes,
                                              const CanonicalText& definitionId, std::optional<Point> at);
void detachSelectedComponentInstance(const EditorState& state, EditRoad changes);
void detachComponentInstance(const EditorState& state, EditRoad changes, const NodeID& id);

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DuzaziDurOred/Session/Rules/ComponentInstanceMarkers.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <optional>

namespace zentik {

// A copy of the definition whose nodes all carry the markers, placed last under the parent and then selected;
// at a point, the copy's x and y are the point and it takes `positioning`.
EditorEdit componentInstanceEdit(const DesignDocument& document, const ComponentDefinition& definition,
                                 const NodeID& parentId, const ComponentInstanceMarkers& markers,
                                 std::optional<Point> at, PositioningMode positioning);

// Both markers removed from the node and its subtree only, as one "Detach component instance" step; none for
// a node without an instance marker.
std::optional<EditorEdit> detachComponentInstanceEdit(const DesignDocument& document, const NodeID& id);

} // namespace zentik

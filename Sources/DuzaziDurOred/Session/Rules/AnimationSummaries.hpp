#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// What the animation views read of the state: the active page's animations, the selected one, and the
// preview's length and values, worked out at every read.

namespace zentik {

// EditorSession's summaries of the same names.
std::vector<EditorAnimationSummary> animationSummariesForActivePage(const EditorState& state);
// EditorSession::selectedAnimation.
std::optional<DesignAnimation> selectedAnimation(const EditorState& state);
std::optional<EditorAnimationSummary> selectedAnimationSummary(const EditorState& state);
std::vector<EditorAnimationSummary> selectedNodeAnimationSummaries(const EditorState& state);
std::int64_t selectedAnimatableNodeCount(const EditorState& state);
// EditorSession::animationPreviewDuration.
double animationPreviewDuration(const EditorState& state);
// EditorSession::animationPreviewValuesByNodeId.
std::map<NodeID, EditorResolvedAnimationPreview> animationPreviewValuesByNodeId(const EditorState& state);
// Pointers into the state's animations, valid until they change.
std::vector<const DesignAnimation*> animationsForActivePage(const EditorState& state);
const DesignAnimation* findAnimation(const EditorState& state, const AnimationID& id);
EditorAnimationSummary animationSummary(const EditorState& state, const DesignAnimation& animation);
std::vector<NodeID> selectedAnimatableNodeIds(const EditorState& state);
std::map<NodeID, EditorResolvedAnimationPreview>
resolvedAnimationValues(const EditorState& state, double time,
                        const std::vector<const DesignAnimation*>& animations);

} // namespace zentik

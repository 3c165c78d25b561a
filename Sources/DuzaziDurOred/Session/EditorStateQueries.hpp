#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/DocumentPages.hpp"
#include "DuzaziDurOred/Session/EditorState.hpp"
#include "DuzaziDurOred/Session/EditorViewRecords.hpp"
// The page queries, for the session files that still read them through this header.
#include "DuzaziDurOred/Session/PageFocus.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

// Until the session files that read the animation summaries through this header include them themselves.
#include "DuzaziDurOred/Session/AnimationSummaries.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the editor session's operations read of its state, as free functions over the state value; each is
// defined in the session file of its area.

namespace zentik {

// ----- Pages and the project -----
// The project as it stands, as the autosave writes it.
ZentikProject currentProject(const EditorState& state);


// ----- Components and prototype links -----
// The base when no definition has it, else the first free of base-2, base-3, ...
CanonicalText uniqueComponentDefinitionID(const EditorState& state, std::string_view base);
// definition-instance when no node of the document carries that instance marker, else the first free of
// definition-instance-2, -3, ...
std::string uniqueComponentInstanceID(const EditorState& state, std::string_view definitionId);
// The node and its subtree as the document holds them, in pre-order, the root's parent cleared.
std::vector<DesignNode> componentSubtree(const EditorState& state, const NodeID& rootId);
// The active flow as an edit starts from it: a missing starting page becomes the document's first page.
PrototypeFlow mutableActivePrototypeFlow(const EditorState& state);
// The base itself when no link of any flow has that id, else the first free of base-2, base-3, ...
PrototypeConnectionID uniquePrototypeConnectionID(const EditorState& state, std::string_view base);
// One past the flow's largest order, 0 without links; the largest representable order stays as it is.
std::int64_t nextPrototypeConnectionOrder(const PrototypeFlow& flow);
// Puts the flow in place of the store's first flow with its id, or at the end, and makes it active.
void replaceActivePrototypeFlow(PrototypeStore& store, PrototypeFlow flow);

// ----- Animations -----

// Where the next page-enter animation starts: after the latest end among the active page's page-enter
// animations plus the gap; 0 without one.
double nextDefaultDelay(const EditorState& state);
// One past the largest order among the active page's animations of the trigger; 0 without one.
std::int64_t nextDefaultOrder(const EditorState& state, AnimationTrigger trigger);
// The base when no animation of the project or of `adding` has that id, else the first free of base-2,
// base-3, ...
AnimationID uniqueAnimationID(const EditorState& state, std::string_view base,
                              const std::vector<DesignAnimation>& adding);
// The first entry of animations() with the selected animation's id; none without a selected animation.
std::optional<std::size_t> selectedAnimationIndex(const EditorState& state);

} // namespace zentik

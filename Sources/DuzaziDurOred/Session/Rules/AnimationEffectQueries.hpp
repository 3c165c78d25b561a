#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Where a new animation effect goes (its start, order and id) and which entry the selected one is.

namespace zentik {

struct EditorState;

// The pause after the latest page-enter animation before the next one starts.
inline constexpr double effectEditingPageEnterGap = 0.08;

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

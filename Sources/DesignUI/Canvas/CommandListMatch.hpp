#pragma once

#include "DesignUI/Canvas/CanvasTileScene.hpp"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace zentik {

// How the commands of a new display list pair with those of the shown one, by node id (a node's second
// command counts as its own). An edit mostly leaves the order alone: the commands whose node ids stand alike
// at both ends are paired in place, and only the stretch between them is searched for a longest common
// order.
struct CommandListMatch {
    static constexpr std::size_t unpaired = std::numeric_limits<std::size_t>::max();

    struct Pair {
        // The position in the shown list; `unpaired` for an added command.
        std::size_t before = unpaired;
        // Whether the pair lies within the longest common order, so that it kept its place in paint order.
        bool inOrder = false;

        friend bool operator==(const Pair&, const Pair&) = default;
    };

    // The commands paired in place at the front and at the back of both lists.
    std::size_t front = 0;
    std::size_t back = 0;
    // For each command of the new list between them, in order.
    std::vector<Pair> middle;
};

CommandListMatch matchCommandLists(std::span<const TiledCommand> shown, std::span<const SceneCommand> next);

} // namespace zentik

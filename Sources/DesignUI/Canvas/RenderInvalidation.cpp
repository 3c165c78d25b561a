#include "DesignUI/Canvas/RenderInvalidation.hpp"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

namespace zentik {

namespace {

using CommandKey = std::pair<NodeID, std::size_t>;

// Each command's node id with the count of earlier commands of that node.
std::vector<CommandKey> commandKeys(std::span<const TiledCommand> commands) {
    std::map<NodeID, std::size_t> seen;
    std::vector<CommandKey> keys;
    keys.reserve(commands.size());
    for (const TiledCommand& item : commands) {
        const NodeID& id = commandNodeId(item.command);
        keys.emplace_back(id, seen[id]++);
    }
    return keys;
}

// Marks the positions of a longest increasing run within `sequence` (not necessarily contiguous).
std::vector<bool> longestIncreasingRun(const std::vector<std::size_t>& sequence) {
    // tails[k]: position in `sequence` of the smallest last value of a run of length k + 1.
    std::vector<std::size_t> tails;
    std::vector<std::size_t> previous(sequence.size(), sequence.size());
    for (std::size_t position = 0; position < sequence.size(); ++position) {
        const auto slot =
            std::lower_bound(tails.begin(), tails.end(), sequence[position],
                             [&](std::size_t tail, std::size_t value) { return sequence[tail] < value; });
        if (slot != tails.begin()) {
            previous[position] = *std::prev(slot);
        }
        if (slot == tails.end()) {
            tails.push_back(position);
        } else {
            *slot = position;
        }
    }
    std::vector<bool> inRun(sequence.size(), false);
    for (std::size_t position = tails.empty() ? sequence.size() : tails.back(); position < sequence.size();
         position = previous[position]) {
        inRun[position] = true;
    }
    return inRun;
}

void addReach(std::vector<QRectF>& areas, const TiledCommand& item) {
    if (!item.reach.isEmpty()) {
        areas.push_back(item.reach);
    }
}

// The areas of the stretch between the ends the two lists share, searched for a longest common order.
void addReorderedAreas(std::span<const TiledCommand> before, std::span<const TiledCommand> after,
                       std::vector<QRectF>& areas) {
    const std::vector<CommandKey> beforeKeys = commandKeys(before);
    const std::vector<CommandKey> afterKeys = commandKeys(after);
    std::map<CommandKey, std::size_t> beforePositions;
    for (std::size_t index = 0; index < beforeKeys.size(); ++index) {
        beforePositions.emplace(beforeKeys[index], index);
    }

    // The old positions of the kept commands, in their new order.
    std::vector<std::size_t> keptBefore;
    std::vector<std::size_t> keptAfter;
    std::vector<bool> beforeKept(before.size(), false);
    for (std::size_t index = 0; index < afterKeys.size(); ++index) {
        if (const auto found = beforePositions.find(afterKeys[index]); found != beforePositions.end()) {
            keptBefore.push_back(found->second);
            keptAfter.push_back(index);
            beforeKept[found->second] = true;
        }
    }
    const std::vector<bool> inOrder = longestIncreasingRun(keptBefore);

    std::vector<bool> afterKept(after.size(), false);
    for (std::size_t kept = 0; kept < keptBefore.size(); ++kept) {
        const TiledCommand& old = before[keptBefore[kept]];
        const TiledCommand& now = after[keptAfter[kept]];
        afterKept[keptAfter[kept]] = true;
        if (!inOrder[kept] || !old.drawsAs(now)) {
            addReach(areas, old);
            addReach(areas, now);
        }
    }
    for (std::size_t index = 0; index < before.size(); ++index) {
        if (!beforeKept[index]) {
            addReach(areas, before[index]);
        }
    }
    for (std::size_t index = 0; index < after.size(); ++index) {
        if (!afterKept[index]) {
            addReach(areas, after[index]);
        }
    }
}

// A command that kept its place dirties its old and new reach when it draws otherwise.
void addChangedPair(std::vector<QRectF>& areas, const TiledCommand& old, const TiledCommand& now) {
    if (!old.drawsAs(now)) {
        addReach(areas, old);
        addReach(areas, now);
    }
}

} // namespace

std::vector<QRectF> invalidatedAreas(const std::vector<TiledCommand>& before,
                                     const std::vector<TiledCommand>& after) {
    // An edit mostly leaves the order alone: the nodes that stand alike at both ends are compared in place,
    // and only the stretch between them is searched for a common order.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t front = 0;
    while (front < shorter && commandNodeId(before[front].command) == commandNodeId(after[front].command)) {
        ++front;
    }
    std::size_t back = 0;
    while (back < shorter - front && commandNodeId(before[before.size() - 1 - back].command) ==
                                         commandNodeId(after[after.size() - 1 - back].command)) {
        ++back;
    }
    std::vector<QRectF> areas;
    for (std::size_t index = 0; index < front; ++index) {
        addChangedPair(areas, before[index], after[index]);
    }
    const std::span<const TiledCommand> beforeMiddle(before.data() + front, before.size() - front - back);
    const std::span<const TiledCommand> afterMiddle(after.data() + front, after.size() - front - back);
    if (!beforeMiddle.empty() || !afterMiddle.empty()) {
        addReorderedAreas(beforeMiddle, afterMiddle, areas);
    }
    for (std::size_t index = back; index > 0; --index) {
        addChangedPair(areas, before[before.size() - index], after[after.size() - index]);
    }
    return areas;
}

} // namespace zentik

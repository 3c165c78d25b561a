/*
 * Decides which commands of a new list continue commands of the shown one, looking at node ids and
 * not at what the commands draw. The equal ends are trimmed first; the rest is paired through a
 * hash map of numbered ids, and a longest increasing run over the shown positions tells which
 * pairs kept their order. The map keys point at ids inside the caller's lists, so they serve
 * within one call while both lists stay unchanged.
 */
#include "DesignUI/Canvas/CommandListMatch.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>

namespace zentik {

namespace {

// A command's node id with the count of earlier commands of that node in the same stretch; the id is held
// by the list it was read from.
using CommandKey = std::pair<const NodeID*, std::size_t>;

// Hashes the id behind the pointer, as NodeIdEqual compares it, so that equal ids held by
// different lists meet in the map.
struct NodeIdHash {
    std::size_t operator()(const NodeID* id) const noexcept { return std::hash<NodeID>()(*id); }
};
struct NodeIdEqual {
    bool operator()(const NodeID* left, const NodeID* right) const noexcept { return *left == *right; }
};
struct CommandKeyHash {
    std::size_t operator()(const CommandKey& key) const noexcept {
        // The multiplication spreads small counts over many bits, so a node's first and second
        // command hash apart; a count of 0 leaves the node's hash as it is.
        return NodeIdHash()(key.first) ^ (key.second * 0x9E3779B97F4A7C15U);
    }
};
struct CommandKeyEqual {
    bool operator()(const CommandKey& left, const CommandKey& right) const noexcept {
        return left.second == right.second && *left.first == *right.first;
    }
};

const NodeID& nodeIdOf(const TiledCommand& item) {
    return commandNodeId(item.command);
}

const NodeID& nodeIdOf(const SceneCommand& item) {
    return commandNodeId(*item.command);
}

template <class Command> std::vector<CommandKey> commandKeys(std::span<const Command> commands) {
    std::unordered_map<const NodeID*, std::size_t, NodeIdHash, NodeIdEqual> seen;
    std::vector<CommandKey> keys;
    keys.reserve(commands.size());
    for (const Command& item : commands) {
        const NodeID& id = nodeIdOf(item);
        // A new counter starts at 0, so the ids A, B, A give the keys (A, 0), (B, 0), (A, 1). The
        // address is kept, which is why the loop binds the items by reference.
        keys.emplace_back(&id, seen[&id]++);
    }
    return keys;
}

// Marks the positions of a longest increasing run within `sequence` (not necessarily contiguous).
std::vector<bool> longestIncreasingRun(const std::vector<std::size_t>& sequence) {
    // tails[k]: position in `sequence` of the smallest last value of a run of length k + 1.
    std::vector<std::size_t> tails;
    // The sequence's size stands for "no predecessor" and ends the walk back below.
    std::vector<std::size_t> previous(sequence.size(), sequence.size());
    for (std::size_t position = 0; position < sequence.size(); ++position) {
        // For 2, 0, 1, 3 the 0 replaces the 2 as the best run of length 1, then 1 and 3 extend it.
        // Walking back from the 3 marks 0, 1 and 3, which leaves the 2 as the one that moved.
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
    // Starts at the end of the longest run; an empty sequence starts at the stop value and marks
    // nothing.
    for (std::size_t position = tails.empty() ? sequence.size() : tails.back(); position < sequence.size();
         position = previous[position]) {
        inRun[position] = true;
    }
    return inRun;
}

// Pairs the stretches by key; `offset` is where the shown stretch starts in its list.
std::vector<CommandListMatch::Pair> matchStretch(std::span<const TiledCommand> shown,
                                                 std::span<const SceneCommand> next, std::size_t offset) {
    const std::vector<CommandKey> shownKeys = commandKeys(shown);
    const std::vector<CommandKey> nextKeys = commandKeys(next);
    std::unordered_map<CommandKey, std::size_t, CommandKeyHash, CommandKeyEqual> shownPositions;
    shownPositions.reserve(shownKeys.size());
    for (std::size_t index = 0; index < shownKeys.size(); ++index) {
        // The count makes the keys unique within a stretch, so no insertion is refused.
        shownPositions.emplace(shownKeys[index], index);
    }
    // Commands that find no partner keep the default, which is `unpaired` and not in order.
    std::vector<CommandListMatch::Pair> pairs(next.size());
    // The shown positions of the paired commands, in their new order.
    std::vector<std::size_t> pairedBefore;
    std::vector<std::size_t> pairedAfter;
    for (std::size_t index = 0; index < nextKeys.size(); ++index) {
        if (const auto found = shownPositions.find(nextKeys[index]); found != shownPositions.end()) {
            pairedBefore.push_back(found->second);
            pairedAfter.push_back(index);
        }
    }
    const std::vector<bool> inOrder = longestIncreasingRun(pairedBefore);
    for (std::size_t paired = 0; paired < pairedBefore.size(); ++paired) {
        // Positions were counted within the stretch; with an offset of 3, index 2 becomes position
        // 5 of the shown list.
        pairs[pairedAfter[paired]] = {offset + pairedBefore[paired], inOrder[paired]};
    }
    return pairs;
}

} // namespace

CommandListMatch matchCommandLists(std::span<const TiledCommand> shown, std::span<const SceneCommand> next) {
    CommandListMatch match;
    const std::size_t shorter = std::min(shown.size(), next.size());
    while (match.front < shorter && nodeIdOf(shown[match.front]) == nodeIdOf(next[match.front])) {
        ++match.front;
    }
    // The bound stops the back from claiming commands the front already paired. For A A against A
    // A A the front takes two and the back none, so the third A is left as added.
    while (match.back < shorter - match.front &&
           nodeIdOf(shown[shown.size() - 1 - match.back]) == nodeIdOf(next[next.size() - 1 - match.back])) {
        ++match.back;
    }
    const std::span<const TiledCommand> shownMiddle =
        shown.subspan(match.front, shown.size() - match.front - match.back);
    const std::span<const SceneCommand> nextMiddle =
        next.subspan(match.front, next.size() - match.front - match.back);
    // After a pure removal the new list has no middle, so `middle` stays empty; removed commands
    // are the shown ones that neither the ends nor a pair cover.
    if (!shownMiddle.empty() || !nextMiddle.empty()) {
        match.middle = matchStretch(shownMiddle, nextMiddle, match.front);
    }
    return match;
}

} // namespace zentik

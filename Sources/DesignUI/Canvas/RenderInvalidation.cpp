#include "DesignUI/Canvas/RenderInvalidation.hpp"

#include "DesignUI/Canvas/CommandListMatch.hpp"

#include <iterator>
#include <utility>

namespace zentik {

namespace {

// The grid index's cells, in page points: about a tile at the usual scales.
constexpr double gridIndexCellSize = 256;

// Once more than this share of the list enters, leaves or moves between cells, making the index whole
// costs less than taking each out of its cells and putting it in others: on the 10,000-command page,
// moving every other command cost about as much as a whole index, moving a quarter half as much.
constexpr double mostChangedShareUpdated = 0.5;

// What an update does to the grid index, gathered before it is applied, so that it can be made whole instead.
struct IndexEdit {
    // Kept entries whose reach changed, with the new reach.
    std::vector<std::pair<CommandGridIndex::EntryId, PageReach>> moved;
    std::vector<CommandGridIndex::EntryId> removed;
    // The middle stretch's entries in their new order; added commands' entries are filled in when applied.
    std::vector<CommandGridIndex::EntryId> middle;
    std::vector<std::size_t> addedInMiddle;

    std::size_t cellChanges() const { return moved.size() + removed.size() + addedInMiddle.size(); }
};

class CommandListUpdate {
  public:
    CommandListUpdate(std::vector<TiledCommand>& commands, const CommandGridIndex& index, double renderScale)
        : commands_(commands), index_(index), renderScale_(renderScale) {}

    // Makes again the shown command `held` at old position `shownPosition` when `next` differs from it.
    void refresh(TiledCommand& held, std::size_t shownPosition, const SceneCommand& next) {
        if (held.isMadeFrom(next)) {
            return;
        }
        TiledCommand made(next);
        addReach(held);
        addReach(made);
        if (!(made.reach == held.reach)) {
            edit.moved.emplace_back(index_.entryAt(shownPosition), made.reach);
        }
        held = std::move(made);
    }

    // The commands between the two ends, moved over or made, in their new order.
    std::vector<TiledCommand> middle(const CommandListMatch& match, const std::vector<SceneCommand>& next) {
        const std::size_t shownEnd = commands_.size() - match.back;
        std::vector<bool> paired(shownEnd - match.front, false);
        std::vector<TiledCommand> made;
        made.reserve(match.middle.size());
        for (std::size_t offset = 0; offset < match.middle.size(); ++offset) {
            const CommandListMatch::Pair& pair = match.middle[offset];
            const SceneCommand& now = next[match.front + offset];
            if (pair.before == CommandListMatch::unpaired) {
                made.emplace_back(now);
                addReach(made.back());
                edit.addedInMiddle.push_back(offset);
                edit.middle.push_back(0);
                continue;
            }
            paired[pair.before - match.front] = true;
            TiledCommand& held = commands_[pair.before];
            // Drawn at another place in the order, it covers or uncovers its neighbours where it reaches.
            if (!pair.inOrder && held.isMadeFrom(now)) {
                addReach(held);
            }
            refresh(held, pair.before, now);
            made.push_back(std::move(held));
            edit.middle.push_back(index_.entryAt(pair.before));
        }
        for (std::size_t position = match.front; position < shownEnd; ++position) {
            if (!paired[position - match.front]) {
                addReach(commands_[position]);
                edit.removed.push_back(index_.entryAt(position));
            }
        }
        return made;
    }

    void addReach(const TiledCommand& item) {
        const QRectF reach = item.reach.at(renderScale_);
        if (!reach.isEmpty()) {
            areas.push_back(reach);
        }
    }

    std::vector<QRectF> areas;
    IndexEdit edit;

  private:
    std::vector<TiledCommand>& commands_;
    const CommandGridIndex& index_;
    double renderScale_;
};

void splice(std::vector<TiledCommand>& commands, std::size_t first, std::size_t replaced,
            std::vector<TiledCommand> middle) {
    const auto from = commands.begin() + static_cast<std::ptrdiff_t>(first);
    if (replaced == middle.size()) {
        std::move(middle.begin(), middle.end(), from);
        return;
    }
    commands.erase(from, from + static_cast<std::ptrdiff_t>(replaced));
    commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(first),
                    std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
}

void applyIndexEdit(CommandGridIndex& index, IndexEdit edit, std::size_t first, std::size_t replaced,
                    const std::vector<TiledCommand>& commands) {
    for (const CommandGridIndex::EntryId entry : edit.removed) {
        index.remove(entry);
    }
    for (const auto& [entry, reach] : edit.moved) {
        index.setReach(entry, reach);
    }
    for (const std::size_t offset : edit.addedInMiddle) {
        edit.middle[offset] = index.add(commands[first + offset].reach);
    }
    index.place(first, replaced, edit.middle);
}

} // namespace

std::vector<QRectF> updateTiledCommands(std::vector<TiledCommand>& commands, CommandGridIndex& index,
                                        const std::vector<SceneCommand>& next, double renderScale) {
    CommandListUpdate update(commands, index, renderScale);
    if (commands.empty()) {
        // Nothing to pair: a first list is made at once.
        commands.reserve(next.size());
        for (const SceneCommand& item : next) {
            update.addReach(commands.emplace_back(item));
        }
        index = gridIndexOf(commands);
        return std::move(update.areas);
    }
    const CommandListMatch match = matchCommandLists(commands, next);
    for (std::size_t position = 0; position < match.front; ++position) {
        update.refresh(commands[position], position, next[position]);
    }
    std::vector<TiledCommand> middle = update.middle(match, next);
    const std::size_t shownEnd = commands.size() - match.back;
    const std::size_t nextEnd = next.size() - match.back;
    for (std::size_t offset = 0; offset < match.back; ++offset) {
        update.refresh(commands[shownEnd + offset], shownEnd + offset, next[nextEnd + offset]);
    }
    const std::size_t replaced = shownEnd - match.front;
    splice(commands, match.front, replaced, std::move(middle));
    if (static_cast<double>(update.edit.cellChanges()) >
        mostChangedShareUpdated * static_cast<double>(commands.size())) {
        index = gridIndexOf(commands);
    } else {
        applyIndexEdit(index, std::move(update.edit), match.front, replaced, commands);
    }
    return std::move(update.areas);
}

CommandGridIndex gridIndexOf(const std::vector<TiledCommand>& commands) {
    std::vector<PageReach> reaches;
    reaches.reserve(commands.size());
    for (const TiledCommand& item : commands) {
        reaches.push_back(item.reach);
    }
    return {reaches, gridIndexCellSize};
}

} // namespace zentik

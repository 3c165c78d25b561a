/*
 * Keeps two lists of store names, one per direction, both growing at the back. Recording adds to
 * the undo list, stepping moves a store's newest entry across, and order reads a list from the
 * back to say which store comes first.
 */
#include "DuzaziDurOred/Session/Road/HistoryTimeline.hpp"

#include <algorithm>

namespace zentik {

namespace {

// Removes the store's newest entry; false when it has none.
bool removeNewest(std::vector<HistoryStore>& entries, HistoryStore store) {
    const auto newest = std::find(entries.rbegin(), entries.rend(), store);
    if (newest == entries.rend()) {
        return false;
    }
    // A reverse iterator's base lies one past its element, so it is advanced first: for the last
    // of three entries, base alone would be the end, and after next it is index 2.
    entries.erase(std::next(newest).base());
    return true;
}

} // namespace

void HistoryTimeline::recorded(HistoryStore store) {
    undoEntries_.push_back(store);
    // Only this store's redo entries go; those of other stores remain redoable.
    std::erase(redoEntries_, store);
}

void HistoryTimeline::stepped(HistoryStore store, HistoryDirection direction) {
    const bool undoing = direction == HistoryDirection::undo;
    // The result is not needed: the store joins the other list even when it had no entry here.
    removeNewest(undoing ? undoEntries_ : redoEntries_, store);
    (undoing ? redoEntries_ : undoEntries_).push_back(store);
}

void HistoryTimeline::clear() noexcept {
    undoEntries_.clear();
    redoEntries_.clear();
}

std::vector<HistoryStore> HistoryTimeline::order(HistoryDirection direction) const {
    const std::vector<HistoryStore>& entries =
        direction == HistoryDirection::undo ? undoEntries_ : redoEntries_;
    std::vector<HistoryStore> stores;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        // Entries components, document, components give components, document: the first sighting
        // from the back fixes a store's place.
        if (std::find(stores.begin(), stores.end(), *entry) == stores.end()) {
            stores.push_back(*entry);
        }
    }
    return stores;
}

} // namespace zentik

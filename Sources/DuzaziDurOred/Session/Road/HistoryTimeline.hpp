#pragma once

#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"

#include <vector>

namespace zentik {

// The order in which the person made and undid the steps of the document and the three side stores, so undo
// takes the last thing done and redo the last thing undone, whichever store holds it. Each entry only names
// its store: the steps themselves stay in the store's own history, newest last, and a store's newest entry
// here stands for that store's newest step.
class HistoryTimeline {
  public:
    // A new step of the store: the newest to undo. A new step ends the store's redo line, so its entries
    // leave the redo order.
    void recorded(HistoryStore store);
    // The store's newest step moved the given way: undone, it becomes the newest to redo; redone, the newest
    // to undo again.
    void stepped(HistoryStore store, HistoryDirection direction);
    void clear() noexcept;

    // The stores with an entry that way, each once, the one with the most recent entry first.
    std::vector<HistoryStore> order(HistoryDirection direction) const;

    friend bool operator==(const HistoryTimeline&, const HistoryTimeline&) = default;

  private:
    std::vector<HistoryStore> undoEntries_; // oldest first
    std::vector<HistoryStore> redoEntries_; // most recently undone last
};

} // namespace zentik

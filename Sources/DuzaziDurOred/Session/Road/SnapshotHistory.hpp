#pragma once

#include <cassert>
#include <utility>
#include <vector>

namespace zentik {

// One step of a store's history: the whole store before and after one edit.
template <class Store> struct EditSnapshot {
    Store before;
    Store after;

    friend bool operator==(const EditSnapshot&, const EditSnapshot&) = default;
};

// The undo and redo steps of one store that changes outside the command bus. It keeps the steps only; the
// store itself stays with its owner, which restores what undo and redo return.
template <class Store> class SnapshotHistory {
  public:
    using Snapshot = EditSnapshot<Store>;

    SnapshotHistory() = default;
    // A history holding these steps, the newest last in each list.
    SnapshotHistory(std::vector<Snapshot> undoSteps, std::vector<Snapshot> redoSteps)
        : undoSteps_(std::move(undoSteps)), redoSteps_(std::move(redoSteps)) {}

    // One step from `before` to `after` on top of the undo steps, and the redo steps empty: a new edit
    // ends the line that redo would have followed. Equal stores record nothing; returns whether it recorded.
    bool record(Store before, Store after) {
        if (before == after) {
            return false;
        }
        undoSteps_.push_back(Snapshot{std::move(before), std::move(after)});
        redoSteps_.clear();
        return true;
    }

    bool canUndo() const noexcept { return !undoSteps_.empty(); }
    bool canRedo() const noexcept { return !redoSteps_.empty(); }
    // The store undo would restore, the newest step's `before`; none without an undo step.
    const Store* undoTarget() const noexcept { return canUndo() ? &undoSteps_.back().before : nullptr; }
    // The store redo would restore, the newest undone step's `after`; none without a redo step.
    const Store* redoTarget() const noexcept { return canRedo() ? &redoSteps_.back().after : nullptr; }

    // Moves the newest step to the redo steps and returns the store it restores. Requires canUndo().
    Store undo() { return moveNewestStep(undoSteps_, redoSteps_).before; }
    // Moves the newest undone step back to the undo steps and returns the store it restores. Requires
    // canRedo().
    Store redo() { return moveNewestStep(redoSteps_, undoSteps_).after; }

    void clear() noexcept {
        undoSteps_.clear();
        redoSteps_.clear();
    }

    const std::vector<Snapshot>& undoSteps() const noexcept { return undoSteps_; }
    const std::vector<Snapshot>& redoSteps() const noexcept { return redoSteps_; }

    friend bool operator==(const SnapshotHistory&, const SnapshotHistory&) = default;

  private:
    static const Snapshot& moveNewestStep(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
        assert(!from.empty() && "a history step was taken from an empty list");
        to.push_back(std::move(from.back()));
        from.pop_back();
        return to.back();
    }

    std::vector<Snapshot> undoSteps_; // oldest first
    std::vector<Snapshot> redoSteps_; // most recently undone last
};

} // namespace zentik

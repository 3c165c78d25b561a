#include "DesignCommands/CommandBus.hpp"

#include "DesignCommands/CommandErrors.hpp"

#include <type_traits>
#include <utility>
#include <vector>

namespace zentik {

// Commit, undo and redo finish with moves that must not throw, so a failure can only happen before any state
// of the bus has changed.
static_assert(std::is_nothrow_move_assignable_v<DesignDocument>);
static_assert(std::is_nothrow_move_constructible_v<DesignDocument>);

namespace {

// Makes room for one more entry with geometric growth, so the push that follows cannot throw.
template <class Entry> void reserveOneMore(std::vector<Entry>& stack) {
    if (stack.size() == stack.capacity()) {
        stack.reserve(stack.empty() ? 8 : stack.size() * 2);
    }
}

void validateThenApply(const EditorCommand& command, DesignDocument& working) {
    command.validate(working);
    command.apply(working);
}

} // namespace

CommandBus::CommandBus(DesignDocument document) : document_(std::move(document)) {}

void CommandBus::dispatch(const Transaction& transaction) {
    if (transaction.commands.empty()) {
        throw CommandError::emptyTransaction();
    }
    DesignDocument working = document_;
    for (const AnyEditorCommand& command : transaction.commands) {
        validateThenApply(command.get(), working);
    }
    commit(transaction.label, std::move(working));
}

void CommandBus::dispatch(const EditorCommand& command) {
    std::string label = command.label();
    DesignDocument working = document_;
    validateThenApply(command, working);
    commit(std::move(label), std::move(working));
}

void CommandBus::commit(std::string label, DesignDocument working) {
    working.validateTreeIntegrity();
    // The entry is built and pushed before anything changes; the rest cannot throw.
    undoStack_.push_back(AppliedTransaction{std::move(label), document_, working});
    document_ = std::move(working);
    redoStack_.clear();
}

void CommandBus::undo() {
    if (undoStack_.empty()) {
        throw CommandError::nothingToUndo();
    }
    DesignDocument restored = undoStack_.back().before;
    reserveOneMore(redoStack_);
    redoStack_.push_back(std::move(undoStack_.back()));
    undoStack_.pop_back();
    document_ = std::move(restored);
}

void CommandBus::redo() {
    if (redoStack_.empty()) {
        throw CommandError::nothingToRedo();
    }
    DesignDocument restored = redoStack_.back().after;
    reserveOneMore(undoStack_);
    undoStack_.push_back(std::move(redoStack_.back()));
    redoStack_.pop_back();
    document_ = std::move(restored);
}

} // namespace zentik

#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Commands run in list order as one undo step.
struct Transaction {
    std::string label;
    std::vector<AnyEditorCommand> commands;

    Transaction(std::string label, std::vector<AnyEditorCommand> commands)
        : label(std::move(label)), commands(std::move(commands)) {}
};

// Owns the current document of one editing context. A dispatch commits a transaction whole or not at all and
// records the whole document before and after it; undo and redo restore those snapshots and run no command.
// Snapshots share storage with each other and with the current document, so the stacks need no size limit.
class CommandBus final {
  public:
    // The document is taken as it is, without validation.
    explicit CommandBus(DesignDocument document);
    CommandBus(const CommandBus&) = delete;
    CommandBus& operator=(const CommandBus&) = delete;

    // The current document; copy it to keep it across a later dispatch, undo or redo.
    const DesignDocument& document() const noexcept { return document_; }
    bool canUndo() const noexcept { return !undoStack_.empty(); }
    bool canRedo() const noexcept { return !redoStack_.empty(); }
    std::size_t undoCount() const noexcept { return undoStack_.size(); }
    std::size_t redoCount() const noexcept { return redoStack_.size(); }
    // The label of the step undo would revert; none when there is nothing to undo.
    std::optional<std::string> undoLabel() const {
        return undoStack_.empty() ? std::nullopt : std::optional<std::string>(undoStack_.back().label);
    }
    // The document undo would restore; none when there is nothing to undo.
    const DesignDocument* undoTarget() const noexcept {
        return undoStack_.empty() ? nullptr : &undoStack_.back().before;
    }
    // The document redo would restore; none when there is nothing to redo.
    const DesignDocument* redoTarget() const noexcept {
        return redoStack_.empty() ? nullptr : &redoStack_.back().after;
    }

    // Validates and applies each command on a working copy, then checks the tree and commits. On any failure
    // the document and both stacks stay as they were and the error propagates as it was thrown.
    void dispatch(const Transaction& transaction);
    // One command as a transaction of its own, labelled with the command's label at this moment.
    void dispatch(const EditorCommand& command);
    void dispatch(const AnyEditorCommand& command) { dispatch(command.get()); }

    void undo();
    void redo();

  private:
    struct AppliedTransaction {
        std::string label;
        DesignDocument before;
        DesignDocument after;
    };

    void commit(std::string label, DesignDocument working);

    DesignDocument document_;
    std::vector<AppliedTransaction> undoStack_; // oldest first
    std::vector<AppliedTransaction> redoStack_; // most recently undone last
};

} // namespace zentik

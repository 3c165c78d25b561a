/*
 * Refuses a null command at the moment of wrapping, and swaps a prepared document in whole, undone
 * by swapping `before` back.
 */
#include "DesignCommands/EditorCommand.hpp"

#include <stdexcept>

namespace zentik {

AnyEditorCommand::AnyEditorCommand(std::unique_ptr<EditorCommand> command) : command_(std::move(command)) {
    // Copying, get() and label() dereference command_ unchecked, so a null must be stopped here.
    if (!command_) {
        throw std::invalid_argument("AnyEditorCommand needs a command");
    }
}

void ReplaceDocumentCommand::validate(const DesignDocument&) const {
    replacement.validateTreeIntegrity();
}

void ReplaceDocumentCommand::apply(DesignDocument& document) const {
    replacement.validateTreeIntegrity();
    document = replacement;
}

AnyEditorCommand ReplaceDocumentCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo " + labelText, before);
}

} // namespace zentik

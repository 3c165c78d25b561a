#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace zentik {

class AnyEditorCommand;

// One edit of a design document. Commands are plain records; the bus runs them on a working copy, and the
// AI patch layer runs validate and apply on scratch copies of its own, so a command never keeps a document.
class EditorCommand {
  public:
    virtual ~EditorCommand() = default;

    // Names the edit for people; the undo entry's label when the command is dispatched alone.
    virtual std::string label() const = 0;
    // Returns when the command can be applied to `document`, else throws. Changes nothing.
    virtual void validate(const DesignDocument& document) const = 0;
    // Performs the edit in place or throws; after a throw `document` may be partly changed.
    virtual void apply(DesignDocument& document) const = 0;
    // A command that reverses this one, built from `before` (the document this command was applied to).
    virtual AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const = 0;
    // A copy of this command with its concrete type.
    virtual std::unique_ptr<EditorCommand> clone() const = 0;

  protected:
    // Copying goes through clone(), never through the base, so a command cannot be sliced.
    EditorCommand() = default;
    EditorCommand(const EditorCommand&) = default;
    EditorCommand(EditorCommand&&) = default;
    EditorCommand& operator=(const EditorCommand&) = default;
    EditorCommand& operator=(EditorCommand&&) = default;
};

// Base for concrete commands: implements clone() with the derived type's own copy constructor.
//   struct DeleteNodeCommand final : ClonableCommand<DeleteNodeCommand> { ... };
template <class Derived> class ClonableCommand : public EditorCommand {
  public:
    std::unique_ptr<EditorCommand> clone() const final {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A command held by value: copying clones the command it holds, so transactions and inverses can be copied
// freely while the set of command types stays open. Never empty, except after being moved from.
class AnyEditorCommand {
  public:
    template <class Command>
    requires std::derived_from<std::remove_cvref_t<Command>, EditorCommand>
    AnyEditorCommand(Command&& command) // NOLINT: any command converts, as in a transaction's command list
        : command_(hold(std::forward<Command>(command))) {}
    // Takes ownership; throws std::invalid_argument for a null pointer.
    explicit AnyEditorCommand(std::unique_ptr<EditorCommand> command);

    AnyEditorCommand(const AnyEditorCommand& other) : command_(other.command_->clone()) {}
    AnyEditorCommand(AnyEditorCommand&&) noexcept = default;
    AnyEditorCommand& operator=(const AnyEditorCommand& other) {
        if (this != &other) {
            command_ = other.command_->clone();
        }
        return *this;
    }
    AnyEditorCommand& operator=(AnyEditorCommand&&) noexcept = default;

    const EditorCommand& get() const noexcept { return *command_; }
    EditorCommand& get() noexcept { return *command_; }
    const EditorCommand& operator*() const noexcept { return *command_; }
    EditorCommand& operator*() noexcept { return *command_; }
    const EditorCommand* operator->() const noexcept { return command_.get(); }
    EditorCommand* operator->() noexcept { return command_.get(); }

    // The held command as `Command`, or null when it has another type.
    template <class Command> const Command* as() const noexcept {
        return dynamic_cast<const Command*>(command_.get());
    }
    template <class Command> Command* as() noexcept { return dynamic_cast<Command*>(command_.get()); }

    std::string label() const { return command_->label(); }
    void validate(const DesignDocument& document) const { command_->validate(document); }
    void apply(DesignDocument& document) const { command_->apply(document); }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const;

  private:
    // Only a temporary of a final type is moved; anything else may be a base of the real command, so it is
    // cloned and keeps its concrete type.
    template <class Command> static std::unique_ptr<EditorCommand> hold(Command&& command) {
        using Concrete = std::remove_cvref_t<Command>;
        if constexpr (std::is_lvalue_reference_v<Command> || !std::is_final_v<Concrete>) {
            return command.clone();
        } else {
            return std::make_unique<Concrete>(std::move(command));
        }
    }

    std::unique_ptr<EditorCommand> command_;
};

inline AnyEditorCommand AnyEditorCommand::inverse(const DesignDocument& before,
                                                  const DesignDocument& after) const {
    return command_->inverse(before, after);
}

// Puts a whole prepared document in place under a label the caller chooses. Many commands return one holding
// `before` as their inverse. The document it is applied to is dropped; only the replacement is checked.
// (The label field cannot share its name with label(), hence `labelText`.)
struct ReplaceDocumentCommand final : ClonableCommand<ReplaceDocumentCommand> {
    std::string labelText;
    DesignDocument replacement;

    ReplaceDocumentCommand(std::string label, DesignDocument replacement)
        : labelText(std::move(label)), replacement(std::move(replacement)) {}

    std::string label() const override { return labelText; }
    // Runs the integrity check on the replacement and passes its error on.
    void validate(const DesignDocument& document) const override;
    // Checks the replacement again; only a sound one replaces the document, which is untouched otherwise.
    void apply(DesignDocument& document) const override;
    // Restores `before` under "Undo " followed by this command's label.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik

#pragma once

// Shared fixture and table runner for the document command tests: each row names a document, a command, its
// label, and either the error it must fail with or the edit it must make and the inverse it must return.

#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>

namespace zentik::test_support {

// page-1 (page) lists row-1 and an empty frame-1. row-1 (row) lists text-1 ("Hello"), rect-1 (red fill),
// image-1 (asset-1, no content mode), button-1 (hidden and locked) and text-empty (a text without text).
// page-2 (page) lists card-2 (frame), which lists text-2 ("Two").
// Assets asset-1 and asset-2. Comments: c-text (on text-1, replies r1 and r2), c-point (canvas point,
// resolved at 2026-02-01T00:00:00Z, one reply "r<é composed>"), c-twice (on rect-1, replies r1, r2, r1) and
// c-page2 (on text-2).
DesignDocument commandFixture();

// The node under `id`, which must exist.
const DesignNode& nodeIn(const DesignDocument& document, const std::string& id);
// The comment under `id`, which must exist.
const DesignComment& commentIn(const DesignDocument& document, const std::string& id);

// Equality of whole documents; on a difference, names the parts and nodes that differ instead of bytes.
::testing::AssertionResult sameDocument(const DesignDocument& actual, const DesignDocument& expected);

using AnyError = std::variant<CommandError, DesignDocumentError>;

// What `call` threw as a command or document error; none when it returned. Other exceptions pass through.
std::optional<AnyError> caught(const std::function<void()>& call);
std::string describe(const std::optional<AnyError>& error);

using EditCheck = std::function<void(const DesignDocument& before, const DesignDocument& after)>;

struct CommandCase {
    std::string name;
    DesignDocument before;
    AnyEditorCommand command;
    std::string label;

    // A failing row: the error, its exact text when given, and whether validate already refuses it. When only
    // apply fails, leftOver checks what the failed apply left in the document it was given.
    std::optional<AnyError> error{};
    std::string errorText{};
    bool failsOnlyInApply = false;
    EditCheck leftOver{};

    // A succeeding row: the edit, and the inverse built from `before`. When `inverseRestores` is set,
    // applying the inverse to the edited document gives back one equal to `before`.
    EditCheck edit{};
    std::type_index inverseKind = typeid(void);
    std::string inverseLabel{};
    bool inverseRestores = true;
};

// Runs the row alone (validate, apply on a copy) and through a bus (dispatch, undo, redo).
void runCase(const CommandCase& row);

// A row whose command the command fixture refuses with `error` (and, when given, exactly `text`).
CommandCase refused(std::string name, AnyEditorCommand command, CommandError error, std::string text = {});

struct InverseCase {
    std::string name;
    DesignDocument before;
    AnyEditorCommand command;
    // The stale text when the inverse must fail; otherwise the inverse's kind, label and fields.
    std::string staleText{};
    std::type_index kind = typeid(void);
    std::string label{};
    std::function<void(const AnyEditorCommand& inverse)> fields{};
};

void runInverseCase(const InverseCase& row);

// The concrete type of the held command.
inline std::type_index kindOf(const AnyEditorCommand& command) {
    const EditorCommand& held = command.get();
    return typeid(held);
}

// The held command as `Command`; fails the test when it has another type.
template <class Command> const Command& held(const AnyEditorCommand& command) {
    const Command* typed = command.as<Command>();
    if (typed == nullptr) {
        throw std::bad_cast();
    }
    return *typed;
}

} // namespace zentik::test_support

#pragma once

#include "Platform/Error.hpp"

#include <string_view>
#include <utility>

namespace zentik {

// Writes "<operation> failed: <text>" to standard error, so a refusal the window keeps silent on screen is
// still seen by whoever runs the program from a terminal.
void reportDroppedError(std::string_view operation, const Error& error);

// A window's one error boundary for the session calls whose failures it shows nowhere (the external-change
// poll, undo and redo, preference writes): runs `call` and drops the zentik::Error it throws, after
// reporting it under the operation's name. Anything else is a bug and propagates. True when the call
// finished without an error.
template <class Call> bool runDroppingError(std::string_view operation, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const Error& error) {
        reportDroppedError(operation, error);
        return false;
    }
}

} // namespace zentik

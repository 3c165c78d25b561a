/*
 * Builds the message of a terminal start failure from its case and the system's error number,
 * handing the text function to the base class together with both values.
 */
#include "DesignUI/Panels/Terminal/TerminalError.hpp"

#include <string>
#include <system_error>

namespace zentik {

namespace {

std::string terminalErrorText(TerminalErrorCase errorCase, const int& systemError) {
    const std::string reason = std::generic_category().message(systemError);
    switch (errorCase) {
    case TerminalErrorCase::pseudoTerminalUnavailable:
        return "cannot open a pseudo-terminal: " + reason;
    case TerminalErrorCase::childNotCreated:
        return "cannot create the shell's process: " + reason;
    case TerminalErrorCase::unusableStartText:
        return "cannot pass a text holding a NUL byte to the shell";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new case lacks its text.
    return reason;
}

} // namespace

TerminalError::TerminalError(TerminalErrorCase errorCase, int systemError)
    : CaseError(errorCase, systemError, terminalErrorText) {}

} // namespace zentik

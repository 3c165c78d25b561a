#pragma once

#include "Platform/Error.hpp"

namespace zentik {

enum class TerminalErrorCase {
    pseudoTerminalUnavailable, // no pseudo-terminal could be opened or prepared
    childNotCreated,           // the new process could not be created
    unusableStartText,         // a path, name or variable holds a NUL byte, which cannot reach the child
};

// A shell that could not be started at all; the payload is the system's error number. A shell that cannot
// enter its folder or run its program is no error: the terminal shows why and reports exit 127.
class TerminalError : public CaseError<TerminalErrorCase, int> {
  public:
    TerminalError(TerminalErrorCase errorCase, int systemError);
};

} // namespace zentik

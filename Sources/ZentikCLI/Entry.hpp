#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Dispatch.hpp"

#include <ostream>

namespace zentik::cli {

// Dispatches the arguments (without the program path) through the table and returns the exit code.
// Standard output is flushed before anything goes to standard error, so what a command printed before it
// failed comes first in a shared log. A CLIError writes its message and a line feed to standardError and
// gives its exit code; any other failure writes "zentik: " + its description and exits with 1, as does a
// failed write to standard output.
int runCommandLine(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError,
                   const CommandTable& commands);

} // namespace zentik::cli

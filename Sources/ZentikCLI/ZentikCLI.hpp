#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Dispatch.hpp"

#include <ostream>

namespace zentik::cli {

// The command words of the tool and their handlers.
CommandTable commands();

// The tool's entry: the arguments without the program path; returns the process exit code.
int main(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError);

} // namespace zentik::cli

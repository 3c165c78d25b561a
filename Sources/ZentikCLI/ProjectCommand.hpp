#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik project create --name <name> --dir <parent-folder> [--json]`: creates a plain workspace through the
// workspace service, puts it under Git (the enclosing repository when there is one), marks it Git-managed,
// validates it and commits the new folder alone as the first checkpoint. Prints the folder, the project file
// and the short hash as three lines, or with --json as one line.
void project(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

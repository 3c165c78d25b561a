#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik assets list --document <file.zentik> [--json]`: the image assets of one project file in natural
// order of id, each with its source and the nodes that show it on their pages. Text lines for people, or with
// --json one JSON array. Nothing is printed before the whole list is built; nothing on disk changes.
void assets(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik comments list --document <file.zentik> [--json] [--all]`: the review comments of one project file,
// active ones only unless --all is given, in ascending plain-text order of id. Text lines for people, or with
// --json one JSON array. Nothing is printed before the whole list is built; nothing on disk changes.
void comments(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]`: prints the icon
// page's findings as a numbered list and writes the first five as review comments into
// `.zentik/patches/critique-comments.patch.json` beside the project file, for `zentik patch apply`. Changes
// no project file and succeeds whatever it finds; --json adds the report after the text.
void brandCritique(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

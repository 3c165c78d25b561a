#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]`: exports the
// icon page as 1024.png down to 16.png and icon.svg into the folder, writes the page's review as report.json
// beside them and prints the written paths and the warnings, or with --json the report. A PNG that cannot be
// exported or written ends the command; an SVG that cannot becomes the report's first warning.
void brandPreview(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

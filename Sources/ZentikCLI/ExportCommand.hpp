#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | --node
// <id-or-name>] [--scale <n> | --width <px> [--height <px>]] [--background document|transparent|#RRGGBB]
// [--embed-images]`: renders one page or node of a project file that passes the validation pipeline and
// writes it atomically to the path, or into the folder at that path under a name made from the node.
// Prints "Exported <format> <width>x<height> to <path written>" and one "  warning: <text>" line per exporter
// warning. Nothing is written before the export has succeeded with a finite size.
void exportCommand(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

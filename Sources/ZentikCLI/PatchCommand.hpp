#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik patch validate|apply --document <file> --patch <patch.json> [--message <text> | --out <file>]`:
// checks an AI patch against a project file and, for apply, writes the patched project either to the
// candidate file or back to the document as one Git checkpoint. The checks run in a fixed order, so the
// first failure reported is the same whatever else is wrong; the sub-word is judged last.
void patch(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik validate <file>` and `zentik validate --all [folder]`: prints one result per file and fails with
// exit code 1 when a file fails, after printing every result. The positional words are the arguments that
// do not begin with "-"; the file is taken as given, whatever its name. Neither a file nor --all fails with
// the validate usage (exit code 2).
void validate(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

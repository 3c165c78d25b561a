#pragma once

#include "Platform/Clock.hpp"
#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// `zentik recover <workspace-or-file> [--dry-run] [--json]`: every target project file that fails
// validation is restored from the newest valid version in Git, its broken copy kept in the quarantine
// folder; then the whole repository must validate, and the restored files are committed together when they
// differ from what is committed. The target is the first argument not beginning with "-"; "--dry-run" and
// "--json" count wherever they stand. The results are printed (text lines, or one JSON line) before any
// failure of the final check or commit, which then ends the run with exit code 1; so does a file for which
// no valid version was found.
void recover(const CLIArguments& arguments, CLIContext& context);

// The same, with the clock that names the quarantine folders.
void runRecovery(const CLIArguments& arguments, CLIContext& context, const Clock& clock);

} // namespace zentik::cli

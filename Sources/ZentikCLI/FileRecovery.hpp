#pragma once

#include "Platform/Clock.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/RecoveryResult.hpp"

namespace zentik::cli {

// Restores one project file that failed validation (`file` is that validation's result) from the newest
// version in the history of HEAD that passes the validation pipeline. Unless this is a dry run, the broken
// file, when there is one, is first copied aside (quarantine), the file's folder is made when missing and
// the committed bytes are written in place atomically, exactly as stored. Throws for a file outside the
// repository (as relativePath) and for file-system failures while restoring; a version git cannot show or
// that fails validation is passed over.
RecoveryResult recover(const ValidationResult& file, const GitWorkspace& git, bool dryRun,
                       const Clock& clock = systemClock());

} // namespace zentik::cli

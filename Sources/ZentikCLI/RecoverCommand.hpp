#pragma once

#include "Platform/Clock.hpp"
#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/Options.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zentik::cli {

// The pieces of `zentik recover` (declared in Commands.hpp) that take a clock of the caller's choosing: the
// restoring of one file and the whole run.

// The outcome for one broken project file. It counts as restored when it has a recoveredCommit.
struct RecoveryResult {
    std::filesystem::path fileURL;
    // The full hash, as `rev-list` prints it, of the version restored (or that a dry run would restore).
    std::optional<std::string> recoveredCommit;
    // The copy of the broken file; none in a dry run, for a missing file, or when nothing was restored.
    std::optional<std::filesystem::path> quarantineURL;
    // Why the file failed validation; "No valid Git version found." when nothing explains it.
    std::optional<std::string> error;

    bool restored() const noexcept { return recoveredCommit.has_value(); }

    friend bool operator==(const RecoveryResult&, const RecoveryResult&) = default;
};

// Restores one project file that failed validation (`file` is that validation's result) from the newest
// version in the history of HEAD that passes the validation pipeline. Unless this is a dry run, the broken
// file, when there is one, is first copied aside (quarantine), the file's folder is made when missing and
// the committed bytes are written in place atomically, exactly as stored. Throws for a file outside the
// repository (as relativePath) and for file-system failures while restoring; a version git cannot show or
// that fails validation is passed over. `beforeRestoring` runs once a version is found, just before anything
// is written (never in a dry run); its failure ends the restoring with nothing written. A folder, a pipe or a
// dangling link at the file's place is never restored over: its result is the validation's failure.
RecoveryResult recover(const ValidationResult& file, const GitWorkspace& git, bool dryRun,
                       const Clock& clock = systemClock(), const std::function<void()>& beforeRestoring = {});

// `recover` with the clock that names the quarantine folders.
void runRecovery(const CLIArguments& arguments, CLIContext& context, const Clock& clock);

} // namespace zentik::cli

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {

// What the user named for recovery.
struct RecoveryTarget {
    std::string typed;              // as typed, for "Path does not exist: <path>"
    std::filesystem::path location; // absolute and standardized

    friend bool operator==(const RecoveryTarget&, const RecoveryTarget&) = default;
};

// The checks that need no repository, so that a mistyped path is reported as such rather than as a missing
// repository: an existing file whose name does not end exactly in ".zentik" fails with "Recovery target
// must be a workspace or .zentik file." (exit code 2); nothing at the path and no such name fails with
// "Path does not exist: <as typed>" (exit code 1).
void checkRecoveryTarget(const RecoveryTarget& target);

// The project files to examine, in order. A folder gives the project files below it (it need not lie in the
// repository). A file must be named *.zentik (else exit code 2 as above) and lie below the repository root
// ("Recovery target is outside the Git workspace.", exit code 1). A missing *.zentik path below the root
// gives itself, so a deleted file can come back from history; any other missing path fails with "Path does
// not exist: <as typed>". Paths compare lexically: a link to the repository is outside the root git reports.
std::vector<std::filesystem::path> recoveryTargets(const RecoveryTarget& target,
                                                   const std::filesystem::path& workspaceURL);

} // namespace zentik::cli

/*
 * Decides which project files a recovery examines, according to whether a folder, a file or
 * nothing stands at the target's path. checkRecoveryTarget applies the rules that need no
 * repository root; recoveryTargets applies them again together with the root. Each call examines
 * the path afresh, so the second does not rely on the first having run or on the disk staying
 * unchanged between them.
 */
#include "ZentikCLI/RecoveryTargets.hpp"

#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <system_error>

namespace zentik::cli {

namespace {

enum class EntryKind { nothing, folder, file };

// Symbolic links are followed; a dangling one, or a path that cannot be examined, is nothing.
EntryKind entryKind(const std::filesystem::path& location) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(location, error);
    if (error || !std::filesystem::exists(status)) {
        return EntryKind::nothing;
    }
    // Whatever exists and is no folder counts as a file, a pipe included; callers then judge it by
    // name.
    return std::filesystem::is_directory(status) ? EntryKind::folder : EntryKind::file;
}

void requireProjectFileName(const RecoveryTarget& target) {
    if (!hasZentikExtension(target.location)) {
        throw CLIError("Recovery target must be a workspace or .zentik file.", exitCodeUsage);
    }
}

[[noreturn]] void failMissing(const RecoveryTarget& target) {
    throw CLIError("Path does not exist: " + target.typed, exitCodeFailure);
}

bool isBelowRoot(const RecoveryTarget& target, const std::filesystem::path& workspaceURL) {
    return pathBelow(target.location, workspaceURL).has_value();
}

} // namespace

void checkRecoveryTarget(const RecoveryTarget& target) {
    switch (entryKind(target.location)) {
    case EntryKind::folder:
        return;
    case EntryKind::file:
        requireProjectFileName(target);
        return;
    case EntryKind::nothing:
        if (!hasZentikExtension(target.location)) {
            failMissing(target);
        }
        return;
    }
}

std::vector<std::filesystem::path> recoveryTargets(const RecoveryTarget& target,
                                                   const std::filesystem::path& workspaceURL) {
    switch (entryKind(target.location)) {
    case EntryKind::folder:
        return collectZentikFiles(target.location);
    case EntryKind::file:
        // The name is checked before the place, so a.txt outside the root gives the usage error
        // and a.zentik there the outside error.
        requireProjectFileName(target);
        if (!isBelowRoot(target, workspaceURL)) {
            throw CLIError("Recovery target is outside the Git workspace.", exitCodeFailure);
        }
        return {target.location};
    case EntryKind::nothing:
        // A missing path outside the root is reported as missing, not as outside.
        if (!hasZentikExtension(target.location) || !isBelowRoot(target, workspaceURL)) {
            failMissing(target);
        }
        return {target.location};
    }
    // Not reached for the three enumerators, whose cases all return or throw.
    return {};
}

} // namespace zentik::cli

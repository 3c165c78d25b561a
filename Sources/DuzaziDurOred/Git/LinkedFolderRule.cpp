/*
 * Climbs from a folder towards the root, stops at the nearest symbolic link and reports it when
 * the write would land outside the repository holding that link.
 */
#include "DuzaziDurOred/Git/LinkedFolderRule.hpp"

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <system_error>

namespace zentik::workspace_git {

std::optional<LeavingLink> linkedFolderLeavingItsRepository(const std::filesystem::path& folder,
                                                            const std::filesystem::path& realPlace) {
    std::error_code error;
    // At "/" no relative part is left, which ends the climb; parent_path of "/" is "/" again.
    for (std::filesystem::path current = folder; current.has_relative_path();
         current = current.parent_path()) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
            continue;
        }
        // Asked from the link's parent, since git started in the link itself would see the folder
        // it leads to.
        const std::optional<std::filesystem::path> holder = enclosingRepositoryRoot(current.parent_path());
        if (holder && !isPathInside(realPlace, realLocation(*holder))) {
            return LeavingLink{current, std::filesystem::read_symlink(current, error), *holder};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace zentik::workspace_git

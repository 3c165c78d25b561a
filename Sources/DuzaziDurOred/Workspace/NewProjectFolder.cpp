/*
 * Checks the name, refuses a taken path, finds the outermost missing folder and only then creates
 * anything. That search has to come before the creation, because afterwards every folder on the
 * path exists and the extent of a rollback could no longer be told.
 */
#include "DuzaziDurOred/Workspace/NewProjectFolder.hpp"

#include "DuzaziDurOred/Workspace/ProjectNameCheck.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Paths.hpp"

#include <system_error>

namespace zentik {

namespace {

// Links are not followed: a link at the path, even a dangling one, already takes the name.
bool somethingIsAt(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

} // namespace

NewProjectFolder createNewProjectFolder(std::string_view name, const std::filesystem::path& parentURL) {
    NewProjectFolder folder;
    folder.name = checkedProjectName(name);
    folder.url = standardizedPath(parentURL) / folder.name;
    if (somethingIsAt(folder.url)) {
        throw ZentikWorkspaceError::destinationExists(folder.url);
    }
    folder.createdFrom = folder.url;
    // With only /work present, /work/a/b/Name climbs through /work/a/b to /work/a and stops there.
    // The first condition ends the climb at the root.
    while (folder.createdFrom.has_relative_path() && !somethingIsAt(folder.createdFrom.parent_path())) {
        folder.createdFrom = folder.createdFrom.parent_path();
    }
    // The creation runs as a fill itself, so folders made before a failure part of the way down
    // are removed again.
    fillNewProjectFolder(folder, [&folder] { workspace_files::createFolders(folder.url); });
    return folder;
}

} // namespace zentik

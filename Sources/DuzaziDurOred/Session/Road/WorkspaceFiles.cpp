#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Error.hpp"

#include <utility>
#include <vector>

namespace zentik {

void refreshWorkspaceFiles(WorkspaceFilesWriter state, const ZentikWorkspaceService& workspaceService) {
    std::vector<ZentikWorkspaceFileItem> files;
    if (state->connection.workspace) {
        try {
            files = workspaceService.fileTree(*state->connection.workspace);
        } catch (const Error&) {
            // A folder that cannot be listed shows as empty; the next refresh tries again.
        }
    }
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.workspaceFiles = std::move(files);
    }));
}

} // namespace zentik

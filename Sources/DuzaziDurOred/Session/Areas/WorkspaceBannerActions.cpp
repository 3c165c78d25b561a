/*
 * Runs the actions behind the banners and records their outcome in the connection state. The
 * installer and the workspace service do the work, and the dismissals only clear a field in the
 * session.
 */
#include "DuzaziDurOred/Session/Areas/WorkspaceBannerActions.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Road/WorkspaceFiles.hpp"

namespace zentik {

void refreshCLIStatus(BannerWriter state, const ZentikCLIInstaller& cliInstaller) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.cliStatus = cliInstaller.status();
    }));
}

void installCLIForCurrentUser(BannerWriter state, const ZentikCLIInstaller& cliInstaller) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        // The installer runs inside the edit, so if it throws, nothing is applied and the earlier
        // status stays.
        connection.cliStatus = cliInstaller.installForCurrentUser();
    }));
}

void applyPendingAgentGuidanceUpdate(BannerWriter state, const ZentikWorkspaceService& workspaceService) {
    if (!state->connection.workspace) {
        return;
    }
    // Runs before the pending update is cleared: if it throws, the offer stays and can be tried
    // again.
    ZentikAgentGuidanceUpdate update =
        workspaceService.applyAgentGuidanceUpdate(*state->connection.workspace);
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.lastAgentGuidanceUpdate = std::move(update);
    }));
    refreshWorkspaceFiles(state, workspaceService);
}

void dismissPendingAgentGuidanceUpdate(BannerWriter state) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        // Only the session forgets the offer. Opening a workspace asks the service again and may
        // bring it back.
        connection.pendingAgentGuidanceUpdate = std::nullopt;
    }));
}

void dismissGitTrackingIssue(BannerWriter state) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        connection.gitTrackingIssue = std::nullopt;
    }));
}

void dismissDocumentRecoveryMessage(BannerWriter state) {
    state.applyConnection(edited(state->connection, [&](EditorWorkspaceConnection& connection) {
        // Loading a workspace document sets this field anew, to nothing when the file was sound.
        connection.lastDocumentRecovery = std::nullopt;
    }));
}

} // namespace zentik

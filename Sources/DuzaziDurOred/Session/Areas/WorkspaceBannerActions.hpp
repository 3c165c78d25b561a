#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

// What the banners over the editor offer: the command-line tool's status and installation, the agent guidance
// update, the Git tracking repair and the message about a document restored from Git.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
void refreshCLIStatus(ObservedEditorState& state, const ZentikCLIInstaller& cliInstaller);
void installCLIForCurrentUser(ObservedEditorState& state, const ZentikCLIInstaller& cliInstaller);
void applyPendingAgentGuidanceUpdate(ObservedEditorState& state,
                                     const ZentikWorkspaceService& workspaceService);
void dismissPendingAgentGuidanceUpdate(ObservedEditorState& state);
void repairGitTracking(ObservedEditorState& state, DocumentChanges& changes,
                       const ZentikWorkspaceService& workspaceService);
void dismissGitTrackingIssue(ObservedEditorState& state);
void dismissDocumentRecoveryMessage(ObservedEditorState& state);

} // namespace zentik

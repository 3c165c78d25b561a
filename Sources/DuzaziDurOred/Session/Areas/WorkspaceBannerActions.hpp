#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

// What the banners over the editor offer: the command-line tool's status and installation, the agent guidance
// update, the Git tracking issue and the message about a document restored from Git.

namespace zentik {

using BannerWriter = EditorStateWriter<EditorStatePart::connection>;

// EditorSession's operations of the same names.
void refreshCLIStatus(BannerWriter state, const ZentikCLIInstaller& cliInstaller);
void installCLIForCurrentUser(BannerWriter state, const ZentikCLIInstaller& cliInstaller);
void applyPendingAgentGuidanceUpdate(BannerWriter state, const ZentikWorkspaceService& workspaceService);
void dismissPendingAgentGuidanceUpdate(BannerWriter state);
void dismissGitTrackingIssue(BannerWriter state);
void dismissDocumentRecoveryMessage(BannerWriter state);

} // namespace zentik

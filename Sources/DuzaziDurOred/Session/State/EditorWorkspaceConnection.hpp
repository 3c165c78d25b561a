#pragma once

#include "DuzaziDurOred/Git/ZentikDocumentRecovery.hpp"
#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "Platform/Clock.hpp"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// What the editor knows of the workspace on disk: the open workspace and its files, the recent items, the
// active document's file state and unsaved flag, and the banners the workspace raises.
struct EditorWorkspaceConnection {
    std::optional<ZentikWorkspace> workspace;
    std::vector<ZentikWorkspaceFileItem> workspaceFiles;
    std::vector<ZentikRecentItem> recentItems; // newest first
    std::optional<ZentikExternalDocumentState> activeDocumentFileState;
    // Why the last reload failed: the file name, ": " and the failure's text.
    std::optional<std::string> activeDocumentReloadError;
    // Local edits not yet written to the project file.
    bool hasUnpersistedDocumentChanges = false;
    // Why the last autosave could not write the file (the disk, the lock): the failure's text. None once a
    // save succeeds, and whenever no workspace document is open; a save refused because another program
    // changed the file shows as that change instead.
    std::optional<std::string> activeDocumentSaveError;
    std::optional<ZentikAgentGuidanceUpdate> pendingAgentGuidanceUpdate;
    std::optional<ZentikAgentGuidanceUpdate> lastAgentGuidanceUpdate;
    std::optional<ZentikDocumentRecovery> lastDocumentRecovery;
    ZentikCLIStatus cliStatus;
    std::optional<ZentikGitTrackingIssue> gitTrackingIssue;

    // The open workspace's active document; none without a workspace or without a document in it.
    const std::filesystem::path* activeDocumentURL() const noexcept;
    // Whether the file state describes the active document (its standardized path), so its times say
    // something about the file the autosave would write.
    bool fileStateDescribesActiveDocument() const;

    // Whether the file on disk is another version than the known one: any difference of identity (a write a
    // moment after the session's own, a restored older copy, a new inode), or exactly one of the two missing.
    static bool isExternalChange(const std::optional<FileIdentity>& known,
                                 const std::optional<FileIdentity>& current);
    // The reload error's text: the document's file name, ": " and the failure's text; the text alone
    // without a document.
    static std::string reloadErrorMessage(const std::exception& error,
                                          const std::optional<std::filesystem::path>& documentURL);

    friend bool operator==(const EditorWorkspaceConnection&, const EditorWorkspaceConnection&) = default;
};

} // namespace zentik

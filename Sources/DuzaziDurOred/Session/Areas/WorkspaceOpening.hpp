#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Text.hpp"
#include "Platform/Uuid.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

// Opening workspaces, their documents, loose project files and examples, and the recent items they add.

namespace zentik {

class DocumentChanges;

// When opening a workspace prepares its Git tracking: before its document loads, or when completeGitTracking
// (or its three steps) is called; a window calls it once it has shown the document.
enum class GitTrackingCheck { beforeLoading, whenCompleted };

// An opening lists the workspace, its recent items and banners, leaves the gallery and shows the workspace's
// terminal; the document and its focus go through the road.
using WorkspaceOpeningWriter = EditorStateWriter<EditorStatePart::chrome, EditorStatePart::connection,
                                                 EditorStatePart::gallery, EditorStatePart::terminals>;

// EditorSession's operations of the same names; a workspace terminal takes its UUID text from
// `uuidTextSource`.
void createWorkspaceProject(WorkspaceOpeningWriter state, DocumentChanges& changes,
                            const ZentikWorkspaceService& workspaceService,
                            const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                            const UUIDTextSource& uuidTextSource, std::string_view name,
                            const std::filesystem::path& parentURL);
// openWorkspace, loading the requested project file instead of the preferred one when it exists.
void openWorkspace(WorkspaceOpeningWriter state, DocumentChanges& changes,
                   const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                   const ZentikCLIInstaller& cliInstaller, const UUIDTextSource& uuidTextSource,
                   const std::filesystem::path& rootURL,
                   const std::optional<std::filesystem::path>& requestedDocumentURL, GitTrackingCheck check);
void openWorkspaceDocument(WorkspaceOpeningWriter state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService,
                           const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                           const UUIDTextSource& uuidTextSource, const std::filesystem::path& documentURL,
                           GitTrackingCheck check);
void openZentikFile(WorkspaceOpeningWriter state, DocumentChanges& changes,
                    const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                    const std::filesystem::path& url);
void openExample(WorkspaceOpeningWriter state, DocumentChanges& changes,
                 const ZentikWorkspaceService& workspaceService, const CanonicalText& id);

// Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its root
// but no longer names a document.
void detachWorkspaceDocument(WorkspaceOpeningWriter state);

// The banner's "Reinitialize Git": the tracking an opening left for later first, then the repair.
void repairGitTracking(EditorStateWriter<EditorStatePart::connection> state, DocumentChanges& changes,
                       const ZentikWorkspaceService& workspaceService);

} // namespace zentik

#pragma once

#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"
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
class ObservedEditorState;

// When opening a workspace prepares its Git tracking: before its document loads, or when completeGitTracking
// (or its three steps) is called; a window calls it once it has shown the document.
enum class GitTrackingCheck { beforeLoading, whenCompleted };

// EditorSession's operations of the same names; a workspace terminal takes its UUID text from
// `uuidTextSource`.
void createWorkspaceProject(ObservedEditorState& state, DocumentChanges& changes,
                            const ZentikWorkspaceService& workspaceService,
                            const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                            const UUIDTextSource& uuidTextSource, std::string_view name,
                            const std::filesystem::path& parentURL);
// openWorkspace, loading the requested project file instead of the preferred one when it exists.
void openWorkspace(ObservedEditorState& state, DocumentChanges& changes,
                   const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                   const ZentikCLIInstaller& cliInstaller, const UUIDTextSource& uuidTextSource,
                   const std::filesystem::path& rootURL,
                   const std::optional<std::filesystem::path>& requestedDocumentURL, GitTrackingCheck check);
void openWorkspaceDocument(ObservedEditorState& state, DocumentChanges& changes,
                           const ZentikWorkspaceService& workspaceService,
                           const ZentikRecentStore& recentStore, const ZentikCLIInstaller& cliInstaller,
                           const UUIDTextSource& uuidTextSource, const std::filesystem::path& documentURL,
                           GitTrackingCheck check);
void openZentikFile(ObservedEditorState& state, DocumentChanges& changes,
                    const ZentikWorkspaceService& workspaceService, const ZentikRecentStore& recentStore,
                    const std::filesystem::path& url);
void openExample(ObservedEditorState& state, DocumentChanges& changes,
                 const ZentikWorkspaceService& workspaceService, const CanonicalText& id);

// Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its root
// but no longer names a document.
void detachWorkspaceDocument(ObservedEditorState& state);

} // namespace zentik

#pragma once

#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Clock.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

class DocumentChanges;

// The active document's file and the workspace's file tree as other programs change them on disk.

// The workspace's file tree; empty without a workspace or when it cannot be listed.
void refreshWorkspaceFiles(ObservedEditorState& state, const ZentikWorkspaceService& workspaceService);
std::optional<TimePoint> modificationDate(const std::filesystem::path& url);
// Records the active document's modification time and identity as the known ones; none without a
// workspace document, which also clears the reload error.
void snapshotActiveDocumentFile(ObservedEditorState& state);
// EditorSession's operations of the same names.
bool detectActiveDocumentExternalChange(ObservedEditorState& state, DocumentChanges& changes);
bool reloadActiveWorkspaceDocumentIfNeeded(ObservedEditorState& state, DocumentChanges& changes,
                                           const ZentikWorkspaceService& workspaceService,
                                           bool allowDiscardingLocalChanges);

} // namespace zentik

#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "Platform/Clock.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

class DocumentChanges;
class ZentikWorkspaceService;

// The active document's file as other programs change it on disk.

using ActiveDocumentFileWriter = EditorStateWriter<EditorStatePart::connection>;

std::optional<TimePoint> modificationDate(const std::filesystem::path& url);
// Records the active document's modification time and identity as the known ones; none without a
// workspace document, which also clears the reload error.
void snapshotActiveDocumentFile(ActiveDocumentFileWriter state);
// EditorSession's operations of the same names.
bool detectActiveDocumentExternalChange(ActiveDocumentFileWriter state, DocumentChanges& changes);
bool reloadActiveWorkspaceDocumentIfNeeded(ActiveDocumentFileWriter state, DocumentChanges& changes,
                                           const ZentikWorkspaceService& workspaceService,
                                           bool allowDiscardingLocalChanges);

} // namespace zentik

#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceConnection.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "Platform/Clock.hpp"
#include "Platform/PartRunner.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

// How the session reaches a workspace document's file: under the lock agents' runs take for it, and knowing
// which version of the file it read.

// The file as it is now: its date, shown to the person, and its identity, which decides what is a change.
ZentikExternalDocumentState currentFileState(const std::filesystem::path& documentURL);

struct DocumentFileRead {
    ZentikProject project;
    // Taken before the read, so a write after it is seen by the next check, never taken for what was read.
    ZentikExternalDocumentState fileState;
};

// Reads the project file, its nodes decoded in parts through `runner`; the codec's errors pass unchanged.
DocumentFileRead readDocumentFile(const std::filesystem::path& documentURL, const PartRunner& runner);

// The project file read when it can be read and decoded; none otherwise, which makes it a file to recover.
// Whether it also lays out and renders is the loader's to find out, on the layout it keeps.
std::optional<DocumentFileRead> readDecodableDocumentFile(const std::filesystem::path& documentURL,
                                                          const PartRunner& runner);

// When the person's edits of the workspace document are unsaved, keeps `project` (the session's whole
// project) beside the workspace's recovery copies as `<name>.discarded.zentik` before the session lets it go;
// nothing the person made disappears without a copy; returns the copy's path. Does nothing otherwise. Throws
// FileError.
std::optional<std::filesystem::path> keepUnsavedProject(const EditorWorkspaceConnection& connection,
                                                        const ZentikProject& project, TimePoint now);

} // namespace zentik

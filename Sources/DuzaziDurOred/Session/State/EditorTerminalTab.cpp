/*
 * Builds and compares terminal tab records, passing the folder through the same path
 * standardization in both places.
 */
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"

#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

EditorTerminalTab::EditorTerminalTab(CanonicalText id, std::string title, const std::filesystem::path& cwdURL,
                                     bool isProcessRunning, std::optional<int> lastExitCode)
    : id(std::move(id)), title(std::move(title)), cwdURL(standardizedPath(cwdURL)),
      isProcessRunning(isProcessRunning), lastExitCode(lastExitCode) {}

// Compares the native path text, so two folders are equal only when their standardized spellings
// match exactly; a missing exit code differs from 0.
bool operator==(const EditorTerminalTab& lhs, const EditorTerminalTab& rhs) {
    return lhs.id == rhs.id && lhs.title == rhs.title &&
           standardizedPath(lhs.cwdURL).native() == standardizedPath(rhs.cwdURL).native() &&
           lhs.isProcessRunning == rhs.isProcessRunning && lhs.lastExitCode == rhs.lastExitCode;
}

} // namespace zentik

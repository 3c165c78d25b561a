#pragma once

#include "Platform/Text.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// The record of one terminal tab; the shell process itself belongs to the desktop.
struct EditorTerminalTab {
    CanonicalText id;
    std::string title;
    std::filesystem::path cwdURL; // absolute and standardized: "." and ".." segments resolved lexically
    bool isProcessRunning = false;
    std::optional<int> lastExitCode;

    EditorTerminalTab(CanonicalText id, std::string title, const std::filesystem::path& cwdURL,
                      bool isProcessRunning, std::optional<int> lastExitCode = std::nullopt);

    // Folders compare in their standardized form, also when a field was assigned directly.
    friend bool operator==(const EditorTerminalTab& lhs, const EditorTerminalTab& rhs);
};

} // namespace zentik

#pragma once

#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "Platform/Clock.hpp"

#include <filesystem>
#include <optional>

namespace zentik {

// A workspace folder and the project file the editor shows in it. Both locations are held standardized
// (absolute, no ".", ".." or empty segments), so equal locations compare equal.
struct ZentikWorkspace {
    std::filesystem::path rootURL;
    std::optional<std::filesystem::path> activeDocumentURL;

    explicit ZentikWorkspace(const std::filesystem::path& rootURL,
                             const std::optional<std::filesystem::path>& activeDocumentURL = std::nullopt);

    bool operator==(const ZentikWorkspace&) const = default;
};

// What the editor session remembers of the project file it shows, to notice when another program (an agent
// running the command-line tool) rewrites it.
struct ZentikExternalDocumentState {
    std::filesystem::path documentURL;
    std::optional<TimePoint> lastKnownModificationDate;
    std::optional<TimePoint> detectedModificationDate;
    bool hasExternalChanges = false;
    // The file as the session last read or wrote it; any other identity is an external change.
    std::optional<FileIdentity> lastKnownIdentity;

    explicit ZentikExternalDocumentState(const std::filesystem::path& documentURL,
                                         std::optional<TimePoint> lastKnownModificationDate = std::nullopt,
                                         std::optional<TimePoint> detectedModificationDate = std::nullopt,
                                         bool hasExternalChanges = false,
                                         std::optional<FileIdentity> lastKnownIdentity = std::nullopt);

    bool operator==(const ZentikExternalDocumentState&) const = default;
};

} // namespace zentik

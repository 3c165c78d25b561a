#pragma once

#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"

#include <filesystem>
#include <vector>

namespace zentik {

// What creating a brand workspace made: the workspace with its brand brief active, that brief's location,
// and the four project files in the order they were written (brief, logo exploration, app icon,
// guidelines). Every location is standardized.
struct CreatedZentikBrandWorkspace {
    ZentikWorkspace workspace;
    std::filesystem::path primaryDocumentURL;
    std::vector<std::filesystem::path> documentURLs;

    friend bool operator==(const CreatedZentikBrandWorkspace&, const CreatedZentikBrandWorkspace&) = default;
};

} // namespace zentik

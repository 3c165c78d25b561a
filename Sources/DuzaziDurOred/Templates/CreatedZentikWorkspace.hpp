#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"

#include <filesystem>

namespace zentik {

// What creating a plain workspace made: the workspace with its project file active, the project exactly as
// written, and that file's standardized location.
struct CreatedZentikWorkspace {
    ZentikWorkspace workspace;
    ZentikProject project;
    std::filesystem::path documentURL;

    friend bool operator==(const CreatedZentikWorkspace&, const CreatedZentikWorkspace&) = default;
};

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Writes pages, nodes or sets of nodes as PNG or SVG bytes. A stateless value; it keeps nothing between
// calls and writes no files.
struct ZentikExporter {
    // The SVG document of commands already filtered to the exported area and moved so that it starts at the
    // origin; `bounds` is the area's size in points. Reads the background and embedImages options and the
    // document's asset store; local images are read below `workspaceRoot` when it is given. Never fails.
    std::string svg(const std::vector<RenderCommand>& commands, Size bounds,
                    const ZentikExportOptions& options, const DesignDocument& document,
                    const std::optional<std::filesystem::path>& workspaceRoot) const;
};

} // namespace zentik

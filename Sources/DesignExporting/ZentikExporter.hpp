#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ExportWorkspace.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Writes pages, nodes or sets of nodes as PNG or SVG bytes. A stateless value; it keeps nothing between
// calls and writes no files.
struct ZentikExporter {
    // The single export path. Checks, in this order, so that the first failure decides the error: the scale
    // (invalidScale unless finite and greater than 0, even when width or height are given), the targets
    // (missingNode, then missingLayout for `page` and `node`), an empty scope (emptyScope), then builds the
    // document's render commands (its integrity error or RenderCommandBuilderError passes unchanged), then
    // the output size (invalidSize, also for a requested width or height that is not finite). Keeps the
    // commands of the targets' subtrees, moved to the area's origin, and hands them to the writer of the
    // format. `size` is the area for SVG and the whole-number output size for PNG (0 when a side rounds to 0,
    // although the bitmap still has one pixel there). Warnings name the path, icon and svg nodes of the
    // scope. Image files are read below the workspace's folder only, which is looked up only when a local
    // image must be read.
    ZentikExportResult exportDocument(const DesignDocument& document, const ResolvedLayout& layout,
                                      const ZentikExportScope& scope, const ZentikExportOptions& options,
                                      ExportWorkspace workspace) const;

    // The same with the document's render commands for this layout already built (a validation that built
    // them hands them on), so that they are not built again; their builder's errors were reported then.
    ZentikExportResult exportDocument(const DesignDocument& document, const ResolvedLayout& layout,
                                      std::vector<RenderCommand> builtCommands,
                                      const ZentikExportScope& scope, const ZentikExportOptions& options,
                                      ExportWorkspace workspace) const;

    // The SVG document, as UTF-8 bytes, of commands already filtered to the exported area and moved so that
    // it starts at the origin; `bounds` is the area's size in points. Reads the background and embedImages
    // options and the document's asset store; local images are read below the workspace's folder when it
    // has one. Never fails.
    std::vector<std::uint8_t> svg(const std::vector<RenderCommand>& commands, Size bounds,
                                  const ZentikExportOptions& options, const DesignDocument& document,
                                  ExportWorkspace workspace) const;

    // The PNG file of commands prepared as for svg, on a transparent bitmap of `outputSize` pixels (each side
    // rounded and at least 1) over which the area is stretched, after the background colour when it parses.
    // Fails with pngEncodingFailed when the bitmap cannot be made (a side not finite or above 32,767 pixels,
    // more than 1 GiB of pixels), when drawing cannot start or encoding fails, and with invalidSize when the
    // area is so small that its scale to the bitmap's pixels is not finite; anything else that cannot be
    // drawn is skipped.
    std::vector<std::uint8_t> png(const std::vector<RenderCommand>& commands, Size bounds, Size outputSize,
                                  const ZentikExportOptions& options, const DesignDocument& document,
                                  ExportWorkspace workspace) const;
};

} // namespace zentik

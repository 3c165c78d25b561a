#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/ExportWorkspace.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <unordered_map>

namespace zentik {

// Draws the image commands of one raster export. Only assets whose source is a local path are drawn, read
// through the workspace's contained file reader and decoded once per export; the first frame is stretched
// over the command's frame (content mode and pan and zoom are not applied) with the command's opacity.
// Anything missing, outside the workspace, unreadable, undecodable or too large draws nothing.
class ImagePainter {
  public:
    // Both must outlive the painter.
    ImagePainter(const DesignDocument& document, ExportWorkspace& workspace)
        : document_(document), workspace_(workspace) {}

    void draw(cairo_t* context, const RenderImage& image);

  private:
    SharedCairoSurface decoded(const AssetID& assetId);
    SharedCairoSurface load(const AssetID& assetId);

    const DesignDocument& document_;
    ExportWorkspace& workspace_;
    std::unordered_map<AssetID, SharedCairoSurface> decoded_;
};

} // namespace zentik

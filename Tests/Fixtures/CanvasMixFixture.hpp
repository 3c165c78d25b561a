#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace zentik::test_support {

// A local image the canvas mix names: its path relative to the workspace and the pixel size its asset states.
// The fixture library cannot encode images, so whoever draws the document writes these files.
struct CanvasMixImage {
    std::string relativePath;
    int width = 0;
    int height = 0;
};

struct CanvasMix {
    DesignDocument document;
    std::vector<CanvasMixImage> images;
};

// A document that builds `commandCount` render commands over four 1920 x 1080 pages laid out two by two
// ("page-1" to "page-4", each a command of its own), for measuring the canvas's drawing: 60 % rectangles
// (the pages among them), 20 % ellipses, 15 % texts and 5 % images, placed freely and overlapping; 10 % of
// all commands translucent, 5 % gradient fills and 2 % shadows (both on shapes). Leaves are "mix-0" onwards
// in paint order, shared out over the pages in turn; the images show 20 local files
// "Assets/canvas-mix-<n>.png".
CanvasMix canvasMix(std::size_t commandCount = 10'000);

} // namespace zentik::test_support

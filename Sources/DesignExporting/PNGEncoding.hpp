#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace zentik {

// The pixels of a finished ARGB32 image surface as a PNG file: RGB when every pixel is opaque, RGBA with the
// colours taken back out of their premultiplied form otherwise. Compressed for speed, with zlib's level 2
// and the Up row filter: on drawn pages about a fifth larger than zlib's default with adaptive filters, and
// four times faster; on photographs seven times faster. None when libpng fails or memory runs out.
std::optional<std::vector<std::uint8_t>> encodedPNG(cairo_surface_t* surface);

} // namespace zentik

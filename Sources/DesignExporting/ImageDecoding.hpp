#pragma once

#include "DesignExporting/CairoHandles.hpp"

#include <cstdint>
#include <vector>

namespace zentik {

// Larger images are not drawn: their pixels alone would take hundreds of megabytes.
inline constexpr std::int64_t maximumImagePixels = 64'000'000;

// The first frame of an image file's bytes as a premultiplied ARGB surface. Only PNG, JPEG, GIF, BMP, TIFF,
// ICO and WebP are decoded. The pixel size is read from the file's header and an image of more than
// `maximumPixels` pixels is refused before its pixels are allocated. Null when the bytes are not such an
// image, are damaged, or are refused.
SharedCairoSurface decodedImage(const std::vector<std::uint8_t>& bytes,
                                std::int64_t maximumPixels = maximumImagePixels);

} // namespace zentik

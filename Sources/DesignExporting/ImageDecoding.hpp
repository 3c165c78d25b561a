#pragma once

#include "DesignExporting/CairoHandles.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zentik {

// Larger images are not drawn: their pixels alone would take hundreds of megabytes.
inline constexpr std::int64_t maximumImagePixels = 64'000'000;

// The first frame of an image file's bytes as a premultiplied ARGB surface. Only PNG, JPEG, GIF, BMP, TIFF,
// ICO, WebP and HEIF (AVIF with it) are decoded. The pixel size is read from the file's header and an image
// of more than `maximumPixels` pixels is refused before its pixels are allocated. Null when the bytes are not
// such an image, are damaged, or are refused.
SharedCairoSurface decodedImage(const std::vector<std::uint8_t>& bytes,
                                std::int64_t maximumPixels = maximumImagePixels);

// The most of a file that is fed to the loader in search of its header.
inline constexpr std::int64_t maximumMeasuredFileBytes = std::int64_t{256} * 1024 * 1024;

// The width and height in pixels that the header of an image's first frame states, whatever their product:
// the loader is stopped at the header, before any pixel is allocated, and HEIF's boxes are read without
// decoding. The formats decoded above are measured; other formats, damaged headers and a zero size give
// none.
std::optional<Size> imagePixelSize(const std::vector<std::uint8_t>& bytes);
// The same for a file, fed to the loader a piece at a time until the header is read (at most
// maximumMeasuredFileBytes); of a HEIF file only the boxes that state the size are read. Only a regular file
// is read, and its open does not block; anything else, or a file that cannot be read, gives none.
std::optional<Size> imagePixelSize(const std::filesystem::path& path);

} // namespace zentik

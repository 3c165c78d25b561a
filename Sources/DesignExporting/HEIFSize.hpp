#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace zentik {

// HEIF's gdk-pixbuf loader decodes the whole image before it states its size, so the pixel cap would act
// only after the memory is spent. libheif reads the size from the container's boxes without decoding.

// Whether the bytes begin like a HEIF (or AVIF) file.
bool looksLikeHEIF(std::span<const std::uint8_t> bytes) noexcept;

// The pixel size of the primary image of HEIF bytes; none when they are not HEIF or state no size.
std::optional<Size> heifPixelSize(std::span<const std::uint8_t> bytes);

// The same for an open regular file, read through its descriptor from the start; only the boxes that hold
// the size are read.
std::optional<Size> heifPixelSize(int fileDescriptor, std::int64_t fileSize);

} // namespace zentik

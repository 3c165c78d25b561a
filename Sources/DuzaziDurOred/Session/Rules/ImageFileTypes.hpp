#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Which image files an import takes, their MIME types, the extension pasted bytes are written with, and their
// pixel sizes. importableImageExtensions (ImportableImageExtensions.hpp) reads the same table.

namespace zentik {

bool isSupportedImageURL(const std::filesystem::path& url);
std::optional<std::string> imageMimeType(const std::filesystem::path& url);
std::string imageFileExtension(const std::optional<std::string>& mimeType);
// None for SVG, whose size would depend on the loaders installed.
std::optional<Size> pixelSize(const std::filesystem::path& url);
std::optional<Size> pixelSize(const std::vector<std::uint8_t>& bytes,
                              const std::optional<std::string>& mimeType);

} // namespace zentik

/*
 * Decides which image files can be imported and how they are typed, named and measured, using two
 * fixed tables. A path's extension is looked up in the first table, and the MIME type found there
 * decides both whether the file is accepted and whether its pixels are measured. The second table
 * goes the other way, from a MIME type to the extension for written bytes. SVG is turned away
 * before the decoder is asked for a size.
 */
#include "DuzaziDurOred/Session/Rules/ImageFileTypes.hpp"

#include "DesignExporting/ImageDecoding.hpp"
#include "DuzaziDurOred/Session/Rules/ImportableImageExtensions.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/Paths.hpp"

#include <array>
#include <string_view>

namespace zentik {

namespace {

// One row shape serves both tables, which are searched by opposite columns. Comparisons are exact,
// so a new row must be in lower case in both columns to be found.
struct ImportingExtensionType {
    std::string_view extension; // lower case
    std::string_view mimeType;
};

// The image files that can be imported, by extension.
constexpr std::array<ImportingExtensionType, 9> importingTypesByExtension{{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"heic", "image/heic"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
}};

// The extension written pasted bytes get, by lower-cased MIME type; any other type is written as PNG.
constexpr std::array<ImportingExtensionType, 8> importingExtensionsByType{{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpg", "image/jpg"},
    {"gif", "image/gif"},
    {"tiff", "image/tiff"},
    {"heic", "image/heic"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
}};

constexpr std::string_view importingSVGType = "image/svg+xml";
constexpr std::string_view importingFallbackExtension = "png";

} // namespace

bool isSupportedImageURL(const std::filesystem::path& url) {
    return imageMimeType(url).has_value();
}

// The views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> importableImageExtensions() {
    std::vector<std::string_view> extensions;
    for (const ImportingExtensionType& row : importingTypesByExtension) {
        extensions.push_back(row.extension);
    }
    return extensions;
}

// Goes by the name alone and never opens the file: "Photo.JPG" is lower-cased to "jpg" and gives
// "image/jpeg".
std::optional<std::string> imageMimeType(const std::filesystem::path& url) {
    const std::string extension = lowercasedExtension(url);
    for (const ImportingExtensionType& row : importingTypesByExtension) {
        if (row.extension == extension) {
            return std::string(row.mimeType);
        }
    }
    return std::nullopt;
}

std::string imageFileExtension(const std::optional<std::string>& mimeType) {
    // A missing type matches no row and so ends at the fallback extension.
    const std::string type = mimeType ? lowercased(*mimeType) : std::string();
    for (const ImportingExtensionType& row : importingExtensionsByType) {
        if (row.mimeType == type) {
            return std::string(row.extension);
        }
    }
    return std::string(importingFallbackExtension);
}

std::optional<Size> pixelSize(const std::filesystem::path& url) {
    // An unknown extension gives no type, which is unequal to the SVG type, so such a file still
    // goes to the decoder.
    if (imageMimeType(url) == importingSVGType) {
        return std::nullopt;
    }
    return imagePixelSize(url);
}

std::optional<Size> pixelSize(const std::vector<std::uint8_t>& bytes,
                              const std::optional<std::string>& mimeType) {
    if (mimeType && lowercased(*mimeType) == importingSVGType) {
        return std::nullopt;
    }
    return imagePixelSize(bytes);
}

} // namespace zentik

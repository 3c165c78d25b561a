/*
 * Decides which image files can be imported, how large their nodes become, and builds the nodes
 * for imported images and pasted text. One table maps file extensions to MIME types and the other
 * maps MIME types back to the extension for pasted bytes. The measured pixel size, or none for
 * SVG, feeds importedImageNodeSize. The node builders only return a node with an id that is free
 * in the current document; adding it is left to the caller.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"
#include "DuzaziDurOred/Session/ImportableImageExtensions.hpp"
#include "DuzaziDurOred/Session/NewNodeEdits.hpp"

#include "DesignExporting/ImageDecoding.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/Paths.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

// Serves both tables, which are searched from opposite sides: the first by extension, the second
// by MIME type. The searched column must be lower case in each, because the input is lowered
// before the comparison.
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

constexpr double importedNodeOrigin = 80;
constexpr Size importedNodeSizeWithoutPixels{320, 220};
constexpr double importedNodeMaximumWidth = 420;
constexpr Size importedNodeMinimumSize{80, 60};
constexpr double importingPastedTextWidth = 360;

// The finite checks matter because infinity would pass the test for being above zero.
bool importingIsMeasurable(const Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

} // namespace

bool isSupportedImageURL(const std::filesystem::path& url) {
    return imageMimeType(url).has_value();
}

// The views point at string literals in the table, so they stay valid after the vector is gone.
std::vector<std::string_view> importableImageExtensions() {
    std::vector<std::string_view> extensions;
    for (const ImportingExtensionType& row : importingTypesByExtension) {
        extensions.push_back(row.extension);
    }
    return extensions;
}

// Goes by the extension alone and does not open the file, so a match does not prove that the
// contents are an image.
std::optional<std::string> imageMimeType(const std::filesystem::path& url) {
    const std::string extension = lowercasedExtension(url);
    for (const ImportingExtensionType& row : importingTypesByExtension) {
        if (row.extension == extension) {
            return std::string(row.mimeType);
        }
    }
    return std::nullopt;
}

// The whole type has to match after lowering: "image/JPEG" gives "jpg", while a missing type or
// one with parameters, such as "image/png; q=1", falls through to the fallback.
std::string imageFileExtension(const std::optional<std::string>& mimeType) {
    const std::string type = mimeType ? lowercased(*mimeType) : std::string();
    for (const ImportingExtensionType& row : importingExtensionsByType) {
        if (row.mimeType == type) {
            return std::string(row.extension);
        }
    }
    return std::string(importingFallbackExtension);
}

std::string assetSlug(std::string_view name) {
    return ZentikWorkspaceService::slug(name, "image");
}

// Only the width has an upper limit. An 840 by 600 image is scaled by 0.5 to 420 by 300, while a
// 300 by 5000 one keeps its size.
Size importedImageNodeSize(const std::optional<Size>& pixelSize) {
    if (!pixelSize || !importingIsMeasurable(*pixelSize)) {
        return importedNodeSizeWithoutPixels;
    }
    double width = pixelSize->width;
    double height = pixelSize->height;
    if (width > importedNodeMaximumWidth) {
        const double scale = importedNodeMaximumWidth / width;
        width *= scale;
        height *= scale;
    }
    // The minimums apply to each side separately after scaling, so the proportions can change:
    // 2100 by 100 scales to 420 by 20 and ends as 420 by 60.
    return {std::max(width, importedNodeMinimumSize.width), std::max(height, importedNodeMinimumSize.height)};
}

std::optional<Size> pixelSize(const std::filesystem::path& url) {
    // An SVG is given no pixel size, so its node gets the default 320 by 220.
    if (imageMimeType(url) == importingSVGType) {
        return std::nullopt;
    }
    return imagePixelSize(url);
}

// Here the SVG check relies on the type the caller passes; without one, the bytes go straight to
// the decoder.
std::optional<Size> pixelSize(const std::vector<std::uint8_t>& bytes,
                              const std::optional<std::string>& mimeType) {
    if (mimeType && lowercased(*mimeType) == importingSVGType) {
        return std::nullopt;
    }
    return imagePixelSize(bytes);
}

DesignNode importedImageNode(const EditorState& state, const ImageAsset& asset) {
    const Size size = importedImageNodeSize(asset.pixelSize);
    DesignNode node;
    // The id starts from the slug of the asset's name and is made unique against the document, so
    // importing the same image twice gives two separate nodes.
    node.id = uniqueNodeID(state.view.document, assetSlug(asset.name.raw()));
    node.type = NodeType::image;
    node.name = asset.name.raw();
    node.authored.layout.x = importedNodeOrigin;
    node.authored.layout.y = importedNodeOrigin;
    node.authored.layout.width = Dimension::fixed(size.width);
    node.authored.layout.height = Dimension::fixed(size.height);
    node.authored.layout.positioning = PositioningMode::absolute;
    node.authored.imageAssetId = asset.id;
    node.authored.imageContentMode = ImageContentMode::fit;
    return node;
}

// The parent id only selects the positioning mode; it is not stored in the node, so the caller
// still has to attach it.
DesignNode pastedTextNode(const EditorState& state, std::string text, const NodeID& parentId) {
    DesignNode node;
    node.id = uniqueNodeID(state.view.document, "pasted-text");
    node.type = NodeType::text;
    node.name = "Pasted Text";
    node.authored.layout.x = importedNodeOrigin;
    node.authored.layout.y = importedNodeOrigin;
    node.authored.layout.width = Dimension::fixed(importingPastedTextWidth);
    // The width is fixed and the height follows the text, so a long paste grows downwards.
    node.authored.layout.height = Dimension::hug();
    node.authored.layout.positioning = positioningMode(state.view.document, parentId);
    node.authored.style = StyleProperties::withColors(ColorValue("#0F172A"), std::nullopt, 1, 0, 28, 600);
    node.authored.text = std::move(text);
    return node;
}

} // namespace zentik

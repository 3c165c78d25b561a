/*
 * Paints an image asset stretched over a frame, keeping decoded surfaces for as long as the
 * painter lives. draw checks the frame before it asks decoded for pixels, so an empty frame causes
 * no file read. decoded calls load only when an asset is not yet in the map, and a null surface
 * carries a failure back to draw.
 */
#include "DesignExporting/PNGImageDrawing.hpp"

#include "DesignExporting/ImageDecoding.hpp"
#include "DesignExporting/RasterDrawing.hpp"
#include "DesignExporting/WorkspaceFiles.hpp"

#include <variant>

namespace zentik {

SharedCairoSurface ImagePainter::load(const AssetID& assetId) {
    const ImageAsset* asset = document_.assets.find(assetId);
    const auto* localPath = asset ? std::get_if<AssetSource::LocalPath>(&asset->source.value()) : nullptr;
    if (!localPath) {
        return nullptr;
    }
    const std::optional<std::filesystem::path>& workspaceRoot = workspace_.rootPath();
    if (!workspaceRoot) {
        return nullptr;
    }
    const std::optional<WorkspaceFile> file = readWorkspaceFile(*workspaceRoot, localPath->path.raw());
    return file ? decodedImage(file->bytes) : nullptr;
}

SharedCairoSurface ImagePainter::decoded(const AssetID& assetId) {
    const auto found = decoded_.find(assetId);
    if (found != decoded_.end()) {
        return found->second;
    }
    SharedCairoSurface surface = load(assetId);
    // Null is stored too, so an asset that failed is not read again by later commands.
    decoded_.emplace(assetId, surface);
    return surface;
}

void ImagePainter::draw(cairo_t* context, const RenderImage& image) {
    if (!image.frame.isFinite()) {
        return;
    }
    const Rect frame = standardizedRect(image.frame);
    // A zero side would give cairo_scale a zero factor and put the context in an error state.
    if (!(frame.width > 0 && frame.height > 0)) {
        return;
    }
    const SharedCairoSurface surface = decoded(image.assetId);
    if (!surface) {
        return;
    }
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    cairo_save(context);
    // The padded source covers the whole plane, so this clip is what confines the paint to the
    // frame.
    cairo_rectangle(context, frame.x, frame.y, frame.width, frame.height);
    cairo_clip(context);
    cairo_translate(context, frame.x, frame.y);
    // One unit now spans one image pixel: 200 pixels across a frame 50 wide scale by 0.25.
    cairo_scale(context, frame.width / width, frame.height / height);
    cairo_set_source_surface(context, surface.get(), 0, 0);
    // Edge pixels are repeated outward so that scaling does not fade the image's borders.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(context, unitInterval(image.opacity));
    cairo_restore(context);
}

} // namespace zentik

/*
 * Decodes image bytes into a cairo surface and lends its pixels to a QImage, which frees its hold
 * on the surface when the last copy goes.
 */
#include "DesignUI/Canvas/DecodedQImage.hpp"

#include "DesignExporting/ImageDecoding.hpp"

namespace zentik {

namespace {

void releaseDecodedSurface(void* surface) {
    delete static_cast<SharedCairoSurface*>(surface);
}

} // namespace

QImage decodedQImage(const std::vector<std::uint8_t>& bytes) {
    SharedCairoSurface surface = decodedImage(bytes);
    if (!surface) {
        return {};
    }
    // Taken before `surface` is moved into the holder that releaseDecodedSurface later deletes.
    cairo_surface_t* raw = surface.get();
    return QImage(cairo_image_surface_get_data(raw), cairo_image_surface_get_width(raw),
                  cairo_image_surface_get_height(raw), cairo_image_surface_get_stride(raw),
                  QImage::Format_ARGB32_Premultiplied, releaseDecodedSurface,
                  new SharedCairoSurface(std::move(surface)));
}

} // namespace zentik

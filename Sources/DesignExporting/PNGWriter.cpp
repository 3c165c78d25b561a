#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignExporting/PNGImageDrawing.hpp"
#include "DesignExporting/PNGShapeDrawing.hpp"
#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignExporting/RasterDrawing.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExporter.hpp"

#include <cairo.h>

#include <cmath>
#include <variant>

namespace zentik {

namespace {

// Everything drawn is scaled from the area's points to the bitmap's pixels (stretched when the two aspect
// ratios differ) and clipped to the area.
CairoContext areaContext(cairo_surface_t* surface, Size bounds, BitmapSize pixels) {
    CairoContext context(cairo_create(surface));
    const double scaleX = pixels.width / bounds.width;
    const double scaleY = pixels.height / bounds.height;
    if (!(std::isfinite(scaleX) && scaleX > 0 && std::isfinite(scaleY) && scaleY > 0)) {
        return nullptr;
    }
    cairo_scale(context.get(), scaleX, scaleY);
    cairo_rectangle(context.get(), 0, 0, bounds.width, bounds.height);
    cairo_clip(context.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return context;
}

void fillBackground(cairo_t* context, const ZentikExportBackground& background) {
    const ColorValue* color = background.fillColor();
    const std::optional<ParsedColor> parsed = color ? parseColor(color->rawValue()) : std::nullopt;
    if (parsed) {
        setSourceColor(context, *parsed, 1);
        cairo_paint(context);
    }
}

template <class... Cases> struct Overloaded : Cases... { using Cases::operator()...; };
template <class... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

void drawCommands(cairo_surface_t* surface, Size bounds, BitmapSize pixels,
                  const std::vector<RenderCommand>& commands, const ZentikExportOptions& options,
                  const DesignDocument& document, const std::optional<std::filesystem::path>& workspaceRoot) {
    CairoContext context = areaContext(surface, bounds, pixels);
    if (!context) {
        return;
    }
    fillBackground(context.get(), options.background);
    TextPainter texts(document);
    ImagePainter images(document, workspaceRoot);
    for (const RenderCommand& command : commands) {
        cairo_t* drawing = context.get();
        std::visit(Overloaded{
                       [drawing](const RenderRect& rect) { drawRectangle(drawing, rect); },
                       [drawing](const RenderEllipse& ellipse) { drawEllipse(drawing, ellipse); },
                       [drawing, &texts](const RenderText& text) { texts.draw(drawing, text); },
                       [drawing, &images](const RenderImage& image) { images.draw(drawing, image); },
                   },
                   command);
        // A context in an error state ignores everything after; the next command gets a fresh one.
        if (cairo_status(drawing) != CAIRO_STATUS_SUCCESS) {
            context = areaContext(surface, bounds, pixels);
            if (!context) {
                return;
            }
        }
    }
}

// Called from C: must not throw.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) noexcept {
    try {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

std::vector<std::uint8_t> encodedPNG(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw ZentikExportError::pngEncodingFailed();
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t>
ZentikExporter::png(const std::vector<RenderCommand>& commands, Size bounds, Size outputSize,
                    const ZentikExportOptions& options, const DesignDocument& document,
                    const std::optional<std::filesystem::path>& workspaceRoot) const {
    // Checked before any conversion to whole pixels: an infinite or huge size cannot become a bitmap.
    const std::optional<BitmapSize> pixels = bitmapSize(outputSize);
    if (!pixels) {
        throw ZentikExportError::pngEncodingFailed();
    }
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw ZentikExportError::pngEncodingFailed();
    }
    drawCommands(surface.get(), bounds, *pixels, commands, options, document, workspaceRoot);
    return encodedPNG(surface.get());
}

} // namespace zentik

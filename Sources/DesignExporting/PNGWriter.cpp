#include "DesignExporting/BitmapMemory.hpp"
#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/ColorParsing.hpp"
#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignExporting/PNGEncoding.hpp"
#include "DesignExporting/PNGImageDrawing.hpp"
#include "DesignExporting/PNGShapeDrawing.hpp"
#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignExporting/RasterDrawing.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignExporting/ZentikExporter.hpp"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

namespace zentik {

namespace {

// Points of the area to pixels of the bitmap, per axis; the area is stretched when the two aspect ratios
// differ.
struct PixelScale {
    double x = 1;
    double y = 1;
};

// An area so small that its pixels per point overflow cannot be drawn at all: a blank bitmap would pass for
// the export.
PixelScale pixelScale(Size bounds, BitmapSize pixels) {
    const PixelScale scale{pixels.width / bounds.width, pixels.height / bounds.height};
    if (!(std::isfinite(scale.x) && scale.x > 0 && std::isfinite(scale.y) && scale.y > 0)) {
        throw ZentikExportError::invalidSize();
    }
    return scale;
}

// Everything drawn is scaled from the area's points to the bitmap's pixels and clipped to the area. A
// context the raster library cannot set up fails the export instead of leaving the bitmap blank.
CairoContext areaContext(cairo_surface_t* surface, Size bounds, PixelScale scale) {
    CairoContext context(cairo_create(surface));
    cairo_scale(context.get(), scale.x, scale.y);
    cairo_rectangle(context.get(), 0, 0, bounds.width, bounds.height);
    cairo_clip(context.get());
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
        throw ZentikExportError::pngEncodingFailed();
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

void drawCommands(cairo_surface_t* surface, Size bounds, PixelScale scale,
                  const std::vector<RenderCommand>& commands, const ZentikExportOptions& options,
                  const DesignDocument& document, ExportWorkspace& workspace) {
    CairoContext context = areaContext(surface, bounds, scale);
    fillBackground(context.get(), options.background);
    TextPainter texts(document);
    ImagePainter images(document, workspace);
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
            context = areaContext(surface, bounds, scale);
        }
    }
}

// An ARGB32 surface over memory of its own, which outlives it.
struct DrawingBitmap {
    BitmapMemory memory;
    CairoSurface surface;
};

std::optional<DrawingBitmap> transparentBitmap(BitmapSize pixels) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels.width);
    if (stride <= 0) {
        return std::nullopt;
    }
    std::optional<BitmapMemory> memory =
        BitmapMemory::allocate(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height));
    if (!memory) {
        return std::nullopt;
    }
    CairoSurface surface(cairo_image_surface_create_for_data(memory->data(), CAIRO_FORMAT_ARGB32,
                                                             pixels.width, pixels.height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return DrawingBitmap{std::move(*memory), std::move(surface)};
}

} // namespace

std::vector<std::uint8_t> ZentikExporter::png(const std::vector<RenderCommand>& commands, Size bounds,
                                              Size outputSize, const ZentikExportOptions& options,
                                              const DesignDocument& document,
                                              ExportWorkspace workspace) const {
    // Checked before any conversion to whole pixels: an infinite or huge size cannot become a bitmap.
    const std::optional<BitmapSize> pixels = bitmapSize(outputSize);
    if (!pixels) {
        throw ZentikExportError::pngEncodingFailed();
    }
    const PixelScale scale = pixelScale(bounds, *pixels);
    const std::optional<DrawingBitmap> bitmap = transparentBitmap(*pixels);
    if (!bitmap) {
        throw ZentikExportError::pngEncodingFailed();
    }
    drawCommands(bitmap->surface.get(), bounds, scale, commands, options, document, workspace);
    std::optional<std::vector<std::uint8_t>> encoded = encodedPNG(bitmap->surface.get());
    if (!encoded) {
        throw ZentikExportError::pngEncodingFailed();
    }
    return std::move(*encoded);
}

} // namespace zentik

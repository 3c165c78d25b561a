/*
 * Renders a list of commands into a bitmap and returns it as PNG bytes. ZentikExporter::png fixes
 * the pixel size and scale, allocates the bitmap, has drawCommands paint into it and passes its
 * surface to encodedPNG. The background goes first and the commands follow in list order, so later
 * ones cover earlier ones. One text painter and one image painter serve the whole export. A
 * refused size, a failed allocation and a failed encoding throw the same error, while a cairo
 * error during a command does not stop the export.
 */
#include "DesignExporting/AreaContext.hpp"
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

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>

namespace zentik {

namespace {

// Without a fill colour, or with one that does not parse, the bitmap is left as it was.
void fillBackground(cairo_t* context, const ZentikExportBackground& background) {
    const ColorValue* color = background.fillColor();
    const std::optional<ParsedColor> parsed = color ? parseColor(color->rawValue()) : std::nullopt;
    if (parsed) {
        setSourceColor(context, *parsed, 1);
        cairo_paint(context);
    }
}

// The using declaration puts the call operators of all the lambdas into one overload set, from
// which std::visit picks by the command's type. A new kind of command needs its own lambda, or the
// visit does not compile.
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
        // Taken anew for each command, because the turn before may have replaced the context.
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
            // What earlier commands painted stays, since the pixels belong to the surface. The
            // background is not filled again, as that would cover them.
            context = areaContext(surface, bounds, scale);
        }
    }
}

// An ARGB32 surface over memory of its own, which outlives it.
struct DrawingBitmap {
    // Declared first so that it is destroyed last: members go in reverse order, and the surface
    // points into this memory.
    BitmapMemory memory;
    CairoSurface surface;
};

std::optional<DrawingBitmap> transparentBitmap(BitmapSize pixels) {
    // Cairo accepts only a stride with its own alignment, so it is asked for one; 100 ARGB32
    // pixels take 400 bytes. A width too large for it gives -1.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pixels.width);
    if (stride <= 0) {
        return std::nullopt;
    }
    std::optional<BitmapMemory> memory =
        BitmapMemory::allocate(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height));
    if (!memory) {
        return std::nullopt;
    }
    // Cairo reports failure through an error surface rather than a null pointer, hence the status
    // check. The surface keeps the raw address, so moving the memory below must leave the pixels
    // where they are.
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
    // Built from the whole pixels rather than outputSize, so the scale fits the bitmap that is
    // really allocated.
    const PixelScale scale = pixelScale(bounds, *pixels);
    const std::optional<DrawingBitmap> bitmap = transparentBitmap(*pixels);
    if (!bitmap) {
        throw ZentikExportError::pngEncodingFailed();
    }
    // The context and both painters are gone when this returns, before the pixels are read.
    drawCommands(bitmap->surface.get(), bounds, scale, commands, options, document, workspace);
    std::optional<std::vector<std::uint8_t>> encoded = encodedPNG(bitmap->surface.get());
    if (!encoded) {
        throw ZentikExportError::pngEncodingFailed();
    }
    return std::move(*encoded);
}

} // namespace zentik

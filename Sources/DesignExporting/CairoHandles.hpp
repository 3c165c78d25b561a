#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace zentik {

// Owning handles for the C objects of the raster export, released by their library's own function.

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
struct GObjectRelease {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
struct FontDescriptionRelease {
    void operator()(PangoFontDescription* description) const noexcept {
        pango_font_description_free(description);
    }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
template <class T> using GObjectHandle = std::unique_ptr<T, GObjectRelease>;
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

// Shared image surfaces, for images kept across the commands of one export.
using SharedCairoSurface = std::shared_ptr<cairo_surface_t>;
inline SharedCairoSurface sharedSurface(CairoSurface surface) {
    return SharedCairoSurface(surface.release(), CairoSurfaceRelease{});
}

} // namespace zentik

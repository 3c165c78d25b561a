#include "DesignExporting/ImageDecoding.hpp"

#include "DesignExporting/HEIFSize.hpp"
#include "Platform/FileDescriptor.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zentik {

namespace {

// Formats with a loader of their own in gdk-pixbuf; any other installed loader (SVG, XPM, TGA ...) is not
// used, so an image cannot pull in other files or rarely exercised decoders. HEIF's loader names itself
// "heif/avif" (Debian 12's libheif, AVIF included) or "heif" (older ones).
constexpr std::array<std::string_view, 9> decodedFormats{"png", "jpeg", "gif",       "bmp", "tiff",
                                                         "ico", "webp", "heif/avif", "heif"};

// The "size-prepared" step that decoding and measuring share: it notes the first header's size and whether
// its format is accepted, and lets the loader go on only to decode an accepted image of at most
// `maximumPixels` pixels. Measuring (no maximum) always stops there.
struct HeaderStep {
    std::span<const std::string_view> acceptedFormats;
    std::optional<std::int64_t> maximumPixels;
    bool headerRead = false;
    bool accepted = false;
    gint width = 0;
    gint height = 0;
    bool stopped = false;
};

bool isFormatAmong(GdkPixbufLoader* loader, std::span<const std::string_view> formats) {
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader);
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr; // a copy to free
    const bool among =
        name && std::find(formats.begin(), formats.end(), std::string_view(name)) != formats.end();
    g_free(name);
    return among;
}

// Runs once the header is read and before the pixels are allocated. A size of 0 x 0 makes the format's
// loader stop with an error instead of allocating.
void onHeaderRead(GdkPixbufLoader* loader, gint width, gint height, gpointer data) {
    auto* step = static_cast<HeaderStep*>(data);
    if (!step->headerRead) {
        step->headerRead = true;
        step->accepted = isFormatAmong(loader, step->acceptedFormats);
        step->width = width;
        step->height = height;
    }
    const bool decodes = step->maximumPixels && step->accepted && width > 0 && height > 0 &&
                         std::int64_t{width} * std::int64_t{height} <= *step->maximumPixels;
    if (!decodes) {
        step->stopped = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

// A loader that calls `step` at the header; the step must outlive it.
GObjectHandle<GdkPixbufLoader> loaderWithHeaderStep(HeaderStep& step) {
    GObjectHandle<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(onHeaderRead), &step);
    return loader;
}

// Closes the loader (which it must be before it is released) once measuring is over; its error is expected
// when the header step stopped it.
void closeMeasuringLoader(GdkPixbufLoader* loader) {
    GError* error = nullptr;
    gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
}

// The size the header step saw, once the loader is closed.
std::optional<Size> measuredSize(const HeaderStep& step) {
    if (!step.headerRead || !step.accepted || step.width <= 0 || step.height <= 0) {
        return std::nullopt;
    }
    return Size{static_cast<double>(step.width), static_cast<double>(step.height)};
}

// HEIF's loader decodes the whole image before its size step, so its size comes from libheif first.
bool isWithin(const std::optional<Size>& size, std::int64_t maximumPixels) {
    return size && size->width * size->height <= static_cast<double>(maximumPixels);
}

// Feeds every byte and closes the loader (which it must be before it is released); true when both worked.
bool loadAll(GdkPixbufLoader* loader, const std::vector<std::uint8_t>& bytes) {
    GError* error = nullptr;
    bool loaded = !bytes.empty() && gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
    g_clear_error(&error);
    loaded = gdk_pixbuf_loader_close(loader, &error) && loaded;
    g_clear_error(&error);
    return loaded;
}

bool isPlainRGB(const GdkPixbuf* pixbuf) {
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    return gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
           gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels == (alpha ? 4 : 3);
}

std::uint32_t premultipliedPixel(const guint8* source, bool hasAlpha) {
    const std::uint32_t alpha = hasAlpha ? source[3] : 255;
    if (alpha == 255) {
        return 0xFF000000u | std::uint32_t{source[0]} << 16 | std::uint32_t{source[1]} << 8 | source[2];
    }
    const auto scaled = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return alpha << 24 | scaled(source[0]) << 16 | scaled(source[1]) << 8 | scaled(source[2]);
}

// The key under which a surface keeps the pixel memory it frees on destruction.
const cairo_user_data_key_t ownedPixelsKey{};

// An ARGB32 surface over uncleared memory that it frees itself: every pixel is written before it is drawn.
CairoSurface unclearedSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0 || height <= 0) {
        return nullptr;
    }
    auto* pixels =
        static_cast<unsigned char*>(g_try_malloc_n(static_cast<gsize>(stride), static_cast<gsize>(height)));
    if (pixels == nullptr) {
        return nullptr;
    }
    CairoSurface surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface.get(), &ownedPixelsKey, pixels, g_free) != CAIRO_STATUS_SUCCESS) {
        g_free(pixels);
        return nullptr;
    }
    return surface;
}

// Cairo wants native-endian 32-bit pixels with premultiplied alpha; gdk-pixbuf gives RGB(A) bytes.
SharedCairoSurface argbSurface(const GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    CairoSurface surface = unclearedSurface(width, height);
    if (!surface) {
        return nullptr;
    }
    unsigned char* target = cairo_image_surface_get_data(surface.get());
    const int targetStride = cairo_image_surface_get_stride(surface.get());
    const guint8* source = gdk_pixbuf_read_pixels(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    for (int y = 0; y < height; ++y) {
        const guint8* sourceRow = source + std::ptrdiff_t{y} * sourceStride;
        unsigned char* targetRow = target + std::ptrdiff_t{y} * targetStride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel =
                premultipliedPixel(sourceRow + std::ptrdiff_t{x} * channels, hasAlpha);
            std::memcpy(targetRow + std::ptrdiff_t{x} * 4, &pixel, sizeof pixel);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return sharedSurface(std::move(surface));
}

} // namespace

SharedCairoSurface decodedImage(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    if (looksLikeHEIF(bytes) && !isWithin(heifPixelSize(bytes), maximumPixels)) {
        return nullptr;
    }
    HeaderStep step{decodedFormats, maximumPixels};
    GObjectHandle<GdkPixbufLoader> loader = loaderWithHeaderStep(step);
    const bool loaded = loadAll(loader.get(), bytes);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get()); // owned by the loader
    if (!loaded || step.stopped || !pixbuf || !isPlainRGB(pixbuf)) {
        return nullptr;
    }
    const std::int64_t pixels =
        std::int64_t{gdk_pixbuf_get_width(pixbuf)} * std::int64_t{gdk_pixbuf_get_height(pixbuf)};
    if (pixels <= 0 || pixels > maximumPixels) {
        return nullptr;
    }
    return argbSurface(pixbuf);
}

std::optional<Size> imagePixelSize(const std::vector<std::uint8_t>& bytes) {
    if (looksLikeHEIF(bytes)) {
        return heifPixelSize(bytes);
    }
    HeaderStep step{decodedFormats, std::nullopt};
    GObjectHandle<GdkPixbufLoader> loader = loaderWithHeaderStep(step);
    if (!bytes.empty()) {
        GError* error = nullptr;
        gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &error);
        g_clear_error(&error);
    }
    closeMeasuringLoader(loader.get());
    return measuredSize(step);
}

std::optional<Size> imagePixelSize(const std::filesystem::path& path) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 12> start{};
    if (::pread(file.get(), start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
        looksLikeHEIF(start)) {
        return heifPixelSize(file.get(), static_cast<std::int64_t>(status.st_size));
    }
    HeaderStep step{decodedFormats, std::nullopt};
    GObjectHandle<GdkPixbufLoader> loader = loaderWithHeaderStep(step);
    std::vector<std::uint8_t> piece(64 * 1024);
    std::int64_t fed = 0;
    bool readFailed = false;
    while (!step.headerRead && fed < maximumMeasuredFileBytes) {
        const ssize_t count = ::read(file.get(), piece.data(), piece.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            readFailed = count < 0;
            break;
        }
        fed += count;
        GError* error = nullptr;
        const bool taken =
            gdk_pixbuf_loader_write(loader.get(), piece.data(), static_cast<gsize>(count), &error);
        g_clear_error(&error);
        if (!taken) {
            break;
        }
    }
    closeMeasuringLoader(loader.get());
    return readFailed ? std::nullopt : measuredSize(step);
}

} // namespace zentik

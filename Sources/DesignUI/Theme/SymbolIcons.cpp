/*
 * Turns a symbol name into a tinted square pixmap: the name is looked up in the icon table, its
 * SVG is found on disk or in the resources, drawn in device pixels, then recoloured.
 * SymbolIcons::pixmap runs that path and keeps each result, placeholders included, in Qt's
 * application-wide QPixmapCache. An icon holds only the name, tint and variant, and its engine
 * comes back to the same function whenever a control paints. As QPixmap and its cache belong to
 * the GUI thread, so does the drawing here.
 */
#include "DesignUI/Theme/SymbolIcons.hpp"

#include "DesignUI/Theme/SymbolIconTable.hpp"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

// The resources of a static library register only when asked to; outside any namespace, as Qt requires.
static void initializeSymbolResources() {
    Q_INIT_RESOURCE(Symbols);
}

namespace zentik {

namespace {

QString qtSymbolText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The artwork's file: in the Adwaita theme's folder among the system's data folders (the theme is named here,
// not taken from the desktop, so the symbols look the same everywhere, offscreen included), or in our
// resources. Adwaita keeps its symbolic icons in `scalable/` up to version 43 and in `symbolic/` after.
QString artworkFilePath(const SymbolArtwork& artwork) {
    const QString file = qtSymbolText(artwork.file) + QStringLiteral(".svg");
    if (artwork.origin == SymbolArtwork::Origin::bundled) {
        // A function-local static runs the registration once, before the first bundled path is
        // returned; the comma expression only gives it a value to hold.
        static const bool initialized = (initializeSymbolResources(), true);
        (void)initialized;
        return QStringLiteral(":/symbols/") + file;
    }
    // The order decides which file wins when both folders hold the symbol: `scalable/` is tried in
    // every data folder before `symbolic/` is tried in any.
    for (const QString& folder : {QStringLiteral("scalable/"), QStringLiteral("symbolic/")}) {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("icons/Adwaita/") + folder + file);
        if (!path.isEmpty()) {
            return path;
        }
    }
    return QString();
}

// An empty result means only that the name is not in the table; whether the artwork's file exists
// is found out later, by artworkFilePath and the SVG renderer.
std::optional<SymbolArtwork> artworkFor(std::string_view name, SymbolVariant variant) {
    const auto entry = findSymbolIcon(name);
    if (!entry) {
        return std::nullopt;
    }
    if (variant == SymbolVariant::filled && entry->filled) {
        return entry->filled;
    }
    return entry->plain;
}

// Rounds to the nearest whole pixel, halves away from zero: 13 at a ratio of 1.25 is 16.25 and
// gives 16, at 1.5 it is 19.5 and gives 20. The lower bound of 1 keeps the image from being null,
// which a painter could not open.
int devicePixels(int size, qreal devicePixelRatio) {
    return std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
}

QImage transparentImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialized memory, and tinted() reads the alpha of every pixel, so the
    // fill must come before any drawing.
    image.fill(Qt::transparent);
    return image;
}

QPixmap tinted(QImage image, const QColor& tint, qreal devicePixelRatio) {
    QPainter painter(&image);
    // SourceIn replaces each pixel's colour with the tint and multiplies the two alphas: a
    // half-covered pixel under a tint of alpha 0.5 ends at 0.25, and an empty one stays empty.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Set last, so that the fill above works in plain pixels. A 40-pixel image at ratio 2 is then
    // laid out as 20 wide.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

std::optional<QPixmap> renderedArtwork(const SymbolArtwork& artwork, int size, const QColor& tint,
                                       qreal devicePixelRatio) {
    const QString path = artworkFilePath(artwork);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        return std::nullopt;
    }
    QImage image = transparentImage(devicePixels(size, devicePixelRatio));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the renderer stretches the artwork to fill the square, so a symbol wider than
    // high would be distorted.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(image.rect()));
    // The painter must let go of the image before it is moved into tinted(), which opens a painter
    // of its own on it.
    painter.end();
    return tinted(std::move(image), tint, devicePixelRatio);
}

// Made for every symbol drawn, cache hits included, so without formatting numbers: the name, then the
// bits of the size, the tint, the variant and the ratio, a tail of fixed length that keeps keys apart.
QString cacheKey(std::string_view name, int size, const QColor& tint, SymbolVariant variant,
                 qreal devicePixelRatio) {
    const std::int32_t sizeBits = size;
    // Eight bits a channel: tints that differ by less than that share one cached pixmap.
    const std::uint32_t tintBits = tint.rgba();
    const std::int32_t variantBits = variant == SymbolVariant::filled ? 1 : 0;
    // With a qreal of 8 bytes the tail is 4 + 4 + 4 + 8 = 20 bytes, ten UTF-16 units. The offsets
    // 4, 8 and 12 below follow the same layout, so a new field has to change both.
    std::array<char16_t,
               (sizeof sizeBits + sizeof tintBits + sizeof variantBits + sizeof devicePixelRatio) / 2>
        tail{};
    auto* bytes = reinterpret_cast<char*>(tail.data());
    std::memcpy(bytes, &sizeBits, sizeof sizeBits);
    std::memcpy(bytes + 4, &tintBits, sizeof tintBits);
    std::memcpy(bytes + 8, &variantBits, sizeof variantBits);
    std::memcpy(bytes + 12, &devicePixelRatio, sizeof devicePixelRatio);
    QString key = QStringLiteral("zentik-symbol/") + qtSymbolText(name) + QLatin1Char('/');
    // The length is passed because the raw bits may contain zero units, which would end a
    // terminated string early.
    key.append(reinterpret_cast<const QChar*>(tail.data()), static_cast<qsizetype>(tail.size()));
    return key;
}

// Draws the symbol at whatever size a button or menu asks for, in the icon's own tint; a disabled control's
// symbol shows at the opacity the editor's disabled controls have.
class SymbolIconEngine final : public QIconEngine {
  public:
    SymbolIconEngine(QString name, QColor tint, SymbolVariant variant)
        : name_(std::move(name)), tint_(tint), variant_(variant) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The ratio comes from the device painted on, so the symbol is rendered with as many
        // pixels as that device shows.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int size = std::min(rect.width(), rect.height());
        const QPixmap symbol = scaledPixmap(QSize(size, size), mode, state, ratio);
        // Centres the square in the longer direction: a 30 by 20 rectangle gives a size of 20,
        // moved 5 to the right and 0 down.
        painter->drawPixmap(
            QRect(rect.x() + (rect.width() - size) / 2, rect.y() + (rect.height() - size) / 2, size, size),
            symbol);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The state is ignored, so on and off look alike, and of the modes only Disabled changes the
    // drawing. The faded tint is part of the cache key, which gives the disabled symbol an entry
    // of its own.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // The string view passed below points into this array, so it has to live until the call
        // returns.
        const QByteArray name = name_.toUtf8();
        QColor tint = tint_;
        if (mode == QIcon::Disabled) {
            tint.setAlphaF(tint.alphaF() * SymbolIcons::disabledOpacity);
        }
        return SymbolIcons::pixmap(std::string_view(name.constData(), static_cast<std::size_t>(name.size())),
                                   std::min(size.width(), size.height()), tint, variant_, scale);
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(name_, tint_, variant_); }

  private:
    QString name_;
    QColor tint_;
    SymbolVariant variant_;
};

} // namespace

QPixmap SymbolIcons::pixmap(std::string_view name, int size, const QColor& tint, SymbolVariant variant,
                            qreal devicePixelRatio) {
    const QString key = cacheKey(name, size, tint, variant, devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    const auto artwork = artworkFor(name, variant);
    std::optional<QPixmap> drawn;
    if (artwork) {
        drawn = renderedArtwork(*artwork, size, tint, devicePixelRatio);
    }
    const QPixmap result = drawn ? *drawn : placeholder(size, tint, devicePixelRatio);
    // The placeholder is stored as well, so a missing symbol does not search the disk again at
    // each paint while its entry stays in the cache.
    QPixmapCache::insert(key, result);
    return result;
}

QIcon SymbolIcons::icon(std::string_view name, const QColor& tint, SymbolVariant variant) {
    // QIcon takes ownership of the engine, and the engine keeps its own copy of the name, so the
    // caller's view may end after this call.
    return QIcon(new SymbolIconEngine(qtSymbolText(name), tint, variant));
}

QPixmap SymbolIcons::placeholder(int size, const QColor& tint, qreal devicePixelRatio) {
    QImage image = transparentImage(devicePixels(size, devicePixelRatio));
    const qreal pixels = image.width();
    const qreal line = std::max<qreal>(1.0, pixels / 12);
    // Inset by a whole line because the pen is centred on the box's edge: at 24 pixels the line is
    // 2, the box runs from 2 to 22 and its stroke from 1 to 23, inside the image.
    const QRectF box(line, line, pixels - 2 * line, pixels - 2 * line);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Black serves only as coverage; tinted() replaces the colour.
    painter.setPen(QPen(Qt::black, line));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    painter.end();
    return tinted(std::move(image), tint, devicePixelRatio);
}

// Goes past the pixmap cache and parses the SVG at each call, so it costs more than a cached draw.
bool SymbolIcons::hasArtwork(std::string_view name, SymbolVariant variant) {
    const auto artwork = artworkFor(name, variant);
    if (!artwork) {
        return false;
    }
    const QString path = artworkFilePath(*artwork);
    return !path.isEmpty() && QSvgRenderer(path).isValid();
}

} // namespace zentik

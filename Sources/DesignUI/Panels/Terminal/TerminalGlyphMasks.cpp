#include "DesignUI/Panels/Terminal/TerminalGlyphMasks.hpp"

#include <QPainter>

#include <cstdlib>

namespace zentik {

namespace {

// Past this many masks of other characters they are all dropped and drawn again as they come: a screen
// shows far fewer, and a stream of rare characters must not grow the memory without end.
constexpr std::size_t kMaximumOtherMasks = 4096;

constexpr std::string_view faceLoadingGlyph = "M";

// How far apart a pixel's colour channels may lie and the glyph still count as drawn in the one colour
// it was given.
constexpr int kGreyTolerance = 8;

QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

bool hasColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (std::abs(qRed(pixel) - qGreen(pixel)) > kGreyTolerance ||
                std::abs(qGreen(pixel) - qBlue(pixel)) > kGreyTolerance) {
                return true;
            }
        }
    }
    return false;
}

// Each pixel's alpha in all four of its bytes.
QImage coverageOf(const QImage& image) {
    QImage coverage(image.size(), QImage::Format_ARGB32);
    coverage.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* covered = reinterpret_cast<QRgb*>(coverage.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            covered[x] = static_cast<QRgb>(qAlpha(line[x])) * 0x01010101U;
        }
    }
    return coverage;
}

} // namespace

void TerminalGlyphMasks::setFont(const QFont& font, QSize cellSize, int ascent, qreal devicePixelRatio) {
    for (int face = 0; face < 4; ++face) {
        fonts_[face] = font;
        fonts_[face].setBold((face & static_cast<int>(TerminalFace::bold)) != 0);
        fonts_[face].setItalic((face & static_cast<int>(TerminalFace::italic)) != 0);
    }
    cellSize_ = cellSize;
    ascent_ = ascent;
    devicePixelRatio_ = devicePixelRatio;
    ascii_.fill(std::nullopt);
    others_.clear();
    // One glyph of each face drawn now, on the view's first paint: loading a face for drawing takes tens of
    // milliseconds, which would stall the output in the middle of a stream. Each further glyph costs a few
    // microseconds when output first shows it, so the others wait for that.
    for (int face = 0; face < 4; ++face) {
        mask(faceLoadingGlyph, 1, static_cast<TerminalFace>(face));
    }
}

const TerminalGlyphMask& TerminalGlyphMasks::mask(std::string_view text, int width, TerminalFace face) {
    const auto character = static_cast<unsigned char>(text.front());
    if (text.size() == 1 && character < 128 && width == 1) {
        std::optional<TerminalGlyphMask>& slot = ascii_[static_cast<std::size_t>(face) * 128 + character];
        if (!slot) {
            slot = draw(text, width, face);
        }
        return *slot;
    }
    std::string key;
    key.reserve(text.size() + 1);
    key.push_back(static_cast<char>(static_cast<int>(face) * 2 + width));
    key.append(text);
    if (const auto found = others_.find(key); found != others_.end()) {
        return found->second;
    }
    if (others_.size() >= kMaximumOtherMasks) {
        others_.clear();
    }
    return others_.emplace(std::move(key), draw(text, width, face)).first->second;
}

TerminalGlyphMask TerminalGlyphMasks::draw(std::string_view text, int width, TerminalFace face) const {
    QImage image(cellSize_.width() * width, cellSize_.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio_);
    {
        QPainter painter(&image);
        painter.setFont(fonts_[static_cast<std::size_t>(face)]);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(0, ascent_ / devicePixelRatio_),
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    const QRect ink = inkOf(image);
    if (hasColour(image)) {
        return {std::move(image), true, ink};
    }
    return {coverageOf(image), false, ink};
}

} // namespace zentik

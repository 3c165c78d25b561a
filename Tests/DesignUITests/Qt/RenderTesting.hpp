#pragma once

#include "DesignUI/Canvas/ImageCache.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

namespace zentik::test_support {

// A document for render commands: a page "page" holding the text nodes "hug" (hugging its width) and
// "fixed" (a fixed width of 60 and a fixed height, so that it is cut at its box).
inline DesignDocument textDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page"));
    test_support::attach(document, NodeID("page"), test_support::makeNode("hug", NodeType::text));
    DesignNode fixed = test_support::makeNode("fixed", NodeType::text);
    fixed.authored.layout.width = Dimension::fixed(60);
    fixed.authored.layout.height = Dimension::fixed(100);
    test_support::attach(document, NodeID("page"), std::move(fixed));
    return document;
}

// Draws commands the way the canvas does, on a transparent image of `size` points at `deviceScale` pixels per
// point: each command scaled by `renderScale`, then drawn with the preview.
struct RenderSetup {
    explicit RenderSetup(std::unique_ptr<RemoteImageFetcher> fetcher = nullptr,
                         RenderCacheBudgets budgets = {})
        : caches(
              std::move(fetcher), [this] { ++remoteImagesLoaded; }, budgets) {}

    DesignDocument document = textDocument();
    std::optional<std::filesystem::path> workspaceRoot;
    int remoteImagesLoaded = 0;
    RenderCaches caches;

    QImage render(const std::vector<RenderCommand>& commands, QSize size, double deviceScale = 1,
                  double renderScale = 1,
                  std::optional<EditorResolvedAnimationPreview> preview = std::nullopt) {
        QImage image(size * deviceScale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(deviceScale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const DrawContext context{document, workspaceRoot, deviceScale, preview, renderScale, caches};
        for (const RenderCommand& command : commands) {
            RenderCommandView::draw(painter, scaled(command, renderScale), context);
        }
        painter.end();
        return image;
    }
};

// The pixel's colour without premultiplication.
inline QColor pixelAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

inline bool isClear(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The image as PNG file bytes.
inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The placeholder's fill, and plain colours images are made of.
inline const QColor placeholderFill{0xE2, 0xE8, 0xF0};
inline const QColor red{0xFF, 0, 0};
inline const QColor blue{0, 0, 0xFF};

// Whether two colours differ by at most `tolerance` in every channel.
inline bool isNear(const QColor& actual, const QColor& expected, int tolerance = 2) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

} // namespace zentik::test_support

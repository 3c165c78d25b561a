#include "DesignUI/Canvas/PresentationSlideStage.hpp"

#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Controls/RowBandFill.hpp"

#include <QPainter>

#include <cmath>

namespace zentik {

namespace {

// The slide's shadow: black at 0.45, blurred 28 points, 16 points down.
constexpr double shadowBlur = 28;
constexpr double shadowOffsetY = 16;
constexpr double shadowOpacity = 0.45;
// How far three box passes spread a blur of 28 points.
constexpr double shadowSpread = shadowBlur * 1.5 + 1;
// A blur this wide shows no detail finer than a few pixels, so the shadow is cast from the slide at a
// quarter of its resolution, sixteen times less work on every animated frame.
constexpr double shadowResolution = 0.25;

// Whole pixels that hold the extent at the ratio, at least 1 and never beyond what a window can show.
int pixelExtent(double points, double devicePixelRatio) {
    const double pixels = std::ceil(points * devicePixelRatio);
    return pixels > 1 ? static_cast<int>(std::min(pixels, 32'767.0)) : 1;
}

// Whether every pixel of the premultiplied image is opaque.
bool isOpaque(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb common = ~QRgb{0};
        for (int x = 0; x < width; ++x) {
            common &= row[x];
        }
        if (qAlpha(common) != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

PresentationSlideStage::PresentationSlideStage(DesignDocument document,
                                               std::optional<std::filesystem::path> workspaceRoot,
                                               std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), workspaceRoot_(std::move(workspaceRoot)),
      caches_(std::move(fetcher), [this] {
          forgetPixels();
          update();
      }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PresentationSlideStage::setDocument(DesignDocument document) {
    document_ = std::move(document);
    textSprites_.clear();
    forgetPixels();
    update();
}

void PresentationSlideStage::setSlide(std::vector<PresentationRenderCommand> commands, Size pageSize,
                                      double fitScale) {
    if (commands == commands_ && pageSize == pageSize_ && fitScale == fitScale_) {
        return;
    }
    if (pageSize != pageSize_ || fitScale != fitScale_) {
        textSprites_.clear();
    }
    commands_ = std::move(commands);
    pageSize_ = pageSize;
    fitScale_ = fitScale;
    forgetPixels();
    update();
}

void PresentationSlideStage::placeSlide(const QRectF& slideFrame) {
    slideSize_ = slideFrame.size();
    setGeometry(slideFrame.adjusted(-shadowReach, -shadowReach, shadowReach, shadowReach).toAlignedRect());
}

QRectF PresentationSlideStage::slideFrame() const {
    return {QPointF(shadowReach, shadowReach), slideSize_};
}

void PresentationSlideStage::forgetPixels() {
    slidePixels_ = QImage();
}

void PresentationSlideStage::paintEvent(QPaintEvent* /*event*/) {
    if (slideSize_.isEmpty()) {
        return;
    }
    const double ratio = devicePixelRatioF();
    const QSize pixelSize(pixelExtent(slideSize_.width(), ratio), pixelExtent(slideSize_.height(), ratio));
    if (slidePixels_.size() != pixelSize || slidePixels_.devicePixelRatio() != ratio) {
        slidePixels_ = renderSlide(pixelSize, ratio);
        slideOpaque_ = isOpaque(slidePixels_);
    }
    const QRectF frame = slideFrame();
    const QRectF slideArea(frame.topLeft(), QSizeF(pixelSize) / ratio);
    const QRectF shadowArea =
        frame.adjusted(-shadowSpread, -shadowSpread, shadowSpread, shadowSpread).translated(0, shadowOffsetY);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& shadow = shadowOf(slidePixels_, slideOpaque_, ratio);
    // Both cover hundreds of rows, which Qt would blend in its thread pool and wait for.
    drawImageInRowBands(painter, shadowArea, [&] { painter.drawImage(shadowArea, shadow); });
    drawImageInRowBands(painter, slideArea, [&] { painter.drawImage(slideArea, slidePixels_); });
}

// The page's box scaled about its centre and centred in the frame is the page scaled from the frame's
// corner; the nodes are drawn in page units, so text and images are rasterised at the scaled size.
QImage PresentationSlideStage::renderSlide(QSize pixelSize, double devicePixelRatio) {
    QImage slide(pixelSize, QImage::Format_ARGB32_Premultiplied);
    slide.setDevicePixelRatio(devicePixelRatio);
    slide.fill(Qt::transparent);
    if (textSpritesRatio_ != devicePixelRatio || textSpritesSize_ != pixelSize) {
        textSprites_.clear();
        textSpritesRatio_ = devicePixelRatio;
        textSpritesSize_ = pixelSize;
    }
    textSprites_.resize(commands_.size());
    QPainter painter(&slide);
    const QTransform pageToSlide = QTransform::fromScale(fitScale_, fitScale_);
    DrawContext context{document_,    workspaceRoot_,    fitScale_ * devicePixelRatio,
                        std::nullopt, /*renderScale=*/1, caches_};
    const QRectF slideInPagePoints(QPointF(0, 0), QSizeF(pixelSize) / devicePixelRatio / fitScale_);
    for (std::size_t position = 0; position < commands_.size(); ++position) {
        const PresentationRenderCommand& item = commands_[position];
        if (const auto* text = std::get_if<RenderText>(&item.command); text && !item.animationPreview) {
            const TextSprite& sprite = textSprite(position, item, *text, context, slideInPagePoints);
            painter.resetTransform();
            painter.drawImage(QRectF(QPointF(sprite.origin) / devicePixelRatio,
                                     QSizeF(sprite.pixels.size()) / devicePixelRatio),
                              sprite.pixels);
            continue;
        }
        painter.setTransform(pageToSlide);
        context.animationPreview = item.animationPreview;
        RenderCommandView::draw(painter, item.command, context);
    }
    return slide;
}

// The pixels the text leaves on the slide, made for what of the slide can show, as drawing it there makes
// them: only where it inks, however far below or beside its box it may reach.
const PresentationSlideStage::TextSprite&
PresentationSlideStage::textSprite(std::size_t position, const PresentationRenderCommand& item,
                                   const RenderText& text, const DrawContext& context,
                                   const QRectF& slideInPagePoints) {
    std::optional<TextSprite>& kept = textSprites_[position];
    if (kept && kept->item == item) {
        return *kept;
    }
    TextSpriteImage pixels = RenderCommandView::textSprite(text, context, slideInPagePoints);
    kept = TextSprite{item, std::move(pixels.image), pixels.origin};
    return *kept;
}

// Reused while the slide's alpha, all the shadow follows, is that it was cast from: its pixels are the same,
// or both are opaque and of one size.
const QImage& PresentationSlideStage::shadowOf(const QImage& slide, bool opaque, double devicePixelRatio) {
    const bool sameAlpha =
        opaque ? shadowSourceOpaque_ && slide.size() == shadowSource_.size() : slide == shadowSource_;
    if (!shadow_.isNull() && sameAlpha && slide.devicePixelRatio() == shadowSource_.devicePixelRatio()) {
        return shadow_;
    }
    const QSizeF slideSize = QSizeF(slide.size()) / devicePixelRatio;
    const double ratio = devicePixelRatio * shadowResolution;
    QImage caster(pixelExtent(slideSize.width() + 2 * shadowSpread, ratio),
                  pixelExtent(slideSize.height() + 2 * shadowSpread, ratio),
                  QImage::Format_ARGB32_Premultiplied);
    caster.fill(Qt::transparent);
    {
        QPainter painter(&caster);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(shadowSpread * ratio, shadowSpread * ratio, slideSize.width() * ratio,
                                 slideSize.height() * ratio),
                          slide);
    }
    QColor tint(Qt::black);
    tint.setAlphaF(static_cast<float>(shadowOpacity));
    shadow_ = castShadow(caster, shadowBlur, ratio, tint);
    shadowSource_ = slide;
    shadowSourceOpaque_ = opaque;
    return shadow_;
}

} // namespace zentik

/*
 * Paints one prototype screen on a shadowed card and lays real button widgets over its hotspots.
 * The owner hands over the screen and its scale first and places the card second, since placing is
 * what rebuilds the buttons from the stored screen. Painting and button placement both start from
 * the same page frame, which keeps them aligned.
 */
#include "DesignUI/Canvas/PrototypePreviewStage.hpp"

#include "DesignUI/Canvas/DrawContext.hpp"
#include "DesignUI/Canvas/PlayerFit.hpp"
#include "DesignUI/Canvas/PrototypeHotspotButton.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

constexpr double cardRadius = 18;
constexpr double pageRadius = 14;

// The card's shadow: black at 0.24, blurred 28 points, 18 points down.
RoundedShadowLook cardShadowLook() {
    return {cardRadius, 28, QPointF(0, 18), QColor::fromRgbF(0, 0, 0, 0.24F)};
}

} // namespace

// The callback given to the caches captures this widget and asks it to repaint; the caches are a
// member, so they go when the widget goes.
PrototypePreviewStage::PrototypePreviewStage(DesignDocument document,
                                             std::optional<std::filesystem::path> workspaceRoot,
                                             std::function<void(const NodeID&)> onTap,
                                             std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), workspaceRoot_(std::move(workspaceRoot)),
      onTap_(std::move(onTap)), caches_(std::move(fetcher), [this] { update(); }) {}

void PrototypePreviewStage::setDocument(DesignDocument document) {
    document_ = std::move(document);
    update();
}

// The buttons of the previous screen stay until placeCard runs, so a call here needs one there
// after it.
void PrototypePreviewStage::setScreen(PrototypeScreen screen, double fitScale, QColor cardColor) {
    screen_ = std::move(screen);
    fitScale_ = fitScale;
    cardColor_ = cardColor;
    update();
}

void PrototypePreviewStage::placeCard(const QRectF& cardFrame) {
    cardSize_ = cardFrame.size();
    // Rounding goes outwards, so the widget never cuts into the shadow's margin. A 320 x 220 card
    // at (100, 50) gives a 448 x 348 widget at (36, -14).
    setGeometry(cardFrame.adjusted(-shadowReach, -shadowReach, shadowReach, shadowReach).toAlignedRect());
    rebuildHotspots();
}

QRectF PrototypePreviewStage::cardFrame() const {
    return {QPointF(shadowReach, shadowReach), cardSize_};
}

// The card starts at (64, 64) in this widget, so the page starts at (74, 74).
QRectF PrototypePreviewStage::pageFrame() const {
    return cardFrame().adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
}

// Above every command, in list order, each at least 8 x 8 about its centre.
void PrototypePreviewStage::rebuildHotspots() {
    // The buttons are children and would otherwise live as long as the stage, leaving old links
    // clickable over the new screen.
    for (QWidget* hotspot : hotspots_) {
        delete hotspot;
    }
    hotspots_.clear();
    const QPointF origin = pageFrame().topLeft();
    for (const PrototypeHotspot& hotspot : screen_.hotspots) {
        auto* button = new PrototypeHotspotButton(hotspot, onTap_, this);
        const Rect frame = hotspotButtonFrame(hotspot.frame, fitScale_);
        button->setGeometry(
            QRectF(origin.x() + frame.x, origin.y() + frame.y, frame.width, frame.height).toRect());
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
        hotspots_.push_back(button);
    }
}

void PrototypePreviewStage::paintEvent(QPaintEvent* /*event*/) {
    // Until the first placement the size is the default invalid one, which counts as empty.
    if (cardSize_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card = cardFrame();
    cardShadow_.paint(painter, card, cardShadowLook());
    QPainterPath cardShape;
    cardShape.addRoundedRect(card, cardRadius, cardRadius);
    painter.fillPath(cardShape, cardColor_);

    const QRectF page = pageFrame();
    QPainterPath pageShape;
    pageShape.addRoundedRect(page, pageRadius, pageRadius);
    // The clip comes before the translation because its path is in widget points; afterwards the
    // origin is the page's corner, where the commands start.
    painter.setClipPath(pageShape);
    painter.translate(page.topLeft());
    // Every length of the page follows the fit, strokes, radii and shadows included, so the preview shows
    // the design as it is, only smaller.
    DrawContext context{document_, workspaceRoot_, devicePixelRatioF(), std::nullopt, fitScale_, caches_};
    for (const RenderCommand& command : screen_.commands) {
        // The stored commands keep their full size and are scaled at each paint, later ones
        // drawing over earlier ones.
        RenderCommandView::draw(painter, scaled(command, fitScale_), context);
    }
}

} // namespace zentik

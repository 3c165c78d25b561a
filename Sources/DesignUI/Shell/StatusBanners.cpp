#include "DesignUI/Shell/StatusBanners.hpp"

#include "DesignUI/Canvas/RoundedRectShadow.hpp"
#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Services/FileRevealer.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/EditorExportFlow.hpp"
#include "DesignUI/Shell/EditorPlayers.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QTransform>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace zentik {

namespace {

constexpr int messageLineLimit = 2;
// The round ends of a capsule, up to the radius at which the content's corners still lie inside it.
constexpr qreal largestCornerRadius = 30;

QColor materialFill(bool isDark) {
    return isDark ? QColor(44, 44, 46, 235) : QColor(248, 248, 248, 235);
}
QColor outlineColor(bool isDark) {
    return isDark ? QColor::fromRgbF(1, 1, 1, 0.115f) : QColor::fromRgbF(0, 0, 0, 0.09f);
}
float shadowOpacity(bool isDark) {
    return isDark ? 0.24f : 0.12f;
}

QPainterPath capsulePath(const QRectF& rect) {
    QPainterPath path;
    const qreal radius = std::min(rect.height() / 2, largestCornerRadius);
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A blur of `shadowBlur` points approximated by nested capsules whose opacities add up to the shadow's, the
// outermost first.
std::vector<QPainterPath> shadowRings(const QRectF& capsule) {
    const QRectF shadow = capsule.translated(0, BannerCapsule::shadowOffsetY);
    const int steps = BannerCapsule::shadowBlur;
    std::vector<QPainterPath> rings;
    for (int step = steps; step >= 1; --step) {
        const qreal spread = step - steps / 2.0;
        rings.push_back(capsulePath(shadow.adjusted(-spread, -spread, spread, spread)));
    }
    return rings;
}

// Rows painted through a painter of their own: few enough that Qt blends the rings on the calling thread,
// and a painter's device bounds what it rasterizes, where a clip to the rows would still rasterize every
// ring whole. Whole device rows apart, the bands' pixels are those of painting the image at once. The rings'
// outlines are made once for all the bands.
constexpr int shadowBandRows = 16;

void paintShadowInRowBands(QImage& image, const QRectF& capsule, bool isDark) {
    const double ratio = image.devicePixelRatio();
    const std::vector<QPainterPath> rings = shadowRings(capsule);
    const QColor ringColor = QColor::fromRgbF(0, 0, 0, shadowOpacity(isDark) / BannerCapsule::shadowBlur);
    for (int top = 0; top < image.height(); top += shadowBandRows) {
        QImage band(image.scanLine(top), image.width(), std::min(shadowBandRows, image.height() - top),
                    image.bytesPerLine(), image.format());
        QPainter painter(&band);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(QTransform(ratio, 0, 0, ratio, 0, -top));
        for (const QPainterPath& ring : rings) {
            painter.fillPath(ring, ringColor);
        }
    }
}

// The shadow of `capsule` on an image of `pixels`. Between the rings' round ends every column and row is the
// same, so the rings are painted around a capsule smaller by whole pixels and the image's middle column and
// row repeated: a banner's rings cost many times the drawing of its image.
QImage ringsImage(const QRect& capsule, QSize pixels, double devicePixelRatio, bool isDark) {
    // The rings reach a blur and their corners' radius in from the capsule's edges; a pixel more on each
    // side. Shorter capsules have rounder ends, whose radius follows their height: they keep it.
    const qreal ends = 2 * (BannerCapsule::shadowBlur + largestCornerRadius + 1);
    const auto repeated = [&](int length) {
        return std::max(static_cast<int>(std::floor((length - ends) * devicePixelRatio)), 0);
    };
    const QSize cut(repeated(capsule.width()), repeated(capsule.height()));
    QImage small(pixels - cut, QImage::Format_ARGB32_Premultiplied);
    small.setDevicePixelRatio(devicePixelRatio);
    small.fill(Qt::transparent);
    paintShadowInRowBands(
        small,
        QRectF(capsule).adjusted(0, 0, -cut.width() / devicePixelRatio, -cut.height() / devicePixelRatio),
        isDark);
    if (cut.isNull()) {
        return small;
    }
    QImage whole = stretchedAtMiddle(small, pixels);
    whole.setDevicePixelRatio(devicePixelRatio);
    return whole;
}

// The window's canvas column, which banners float over; null in a window without one. Banner layers are
// children of the root view, which holds the column deeper down.
const QLatin1String canvasColumnName("centerColumn");

QWidget* canvasColumn(const QWidget& layer) {
    const QWidget* rootView = layer.parentWidget();
    return rootView != nullptr ? rootView->findChild<QWidget*>(canvasColumnName) : nullptr;
}

// Where a banner at `geometry` starts coming in from and ends going out to: just above the layer's top.
QRect aboveLayer(const QRect& geometry) {
    return geometry.translated(0, -(geometry.bottom() + 1));
}

// Whether the banner's window is on screen. Until then what it shows is part of its first frame, not an
// entrance; a transition there would only have that frame render the banner off screen and blend it.
bool windowIsOnScreen(const QWidget& banner) {
    const QWindow* handle = banner.window()->windowHandle();
    return handle != nullptr && handle->isExposed();
}

QGraphicsOpacityEffect& fadeEffect(QWidget& banner) {
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(banner.graphicsEffect())) {
        return *fade;
    }
    auto* fade = new QGraphicsOpacityEffect(&banner);
    banner.setGraphicsEffect(fade);
    return *fade;
}

} // namespace

BannerCapsule::BannerCapsule(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

BannerCapsule::~BannerCapsule() = default;

void BannerCapsule::setDark(bool isDark) {
    isDark_ = isDark;
    update();
}

QMargins BannerCapsule::shadowMargins() {
    return {shadowBlur, shadowBlur, shadowBlur, shadowBlur + shadowOffsetY};
}

QMargins BannerCapsule::contentInsets() {
    return {12, 8, 10, 8};
}

QRect BannerCapsule::capsuleRect() const {
    return rect().marginsRemoved(shadowMargins());
}

void BannerCapsule::setContent(std::unique_ptr<BannerItem> content) {
    content_ = std::move(content);
    // Placed once the banner has its geometry: at its size before that, the texts would wrap for nothing.
    isContentPlaced_ = false;
}

void BannerCapsule::placeContent() {
    const QRect room = capsuleRect().marginsRemoved(contentInsets());
    content_->place(QRect(room.topLeft(), QSize(room.width(), content_->heightForWidth(room.width()))));
    isContentPlaced_ = true;
}

void BannerCapsule::placeContentIfReplaced() {
    if (content_ && !isContentPlaced_) {
        placeContent();
    }
}

QSize BannerCapsule::sizeForCapsuleWidth(int widest) const {
    const QMargins insets = contentInsets();
    const QMargins shadow = shadowMargins();
    // Where the room is narrower than the content's least width, the banner reaches past the room rather
    // than laying its pieces over one another.
    const int contentWidth =
        content_ ? std::max(std::min(content_->idealWidth(), widest - insets.left() - insets.right()),
                            content_->leastWidth())
                 : 0;
    const int contentHeight = content_ ? content_->heightForWidth(contentWidth) : 0;
    return {contentWidth + insets.left() + insets.right() + shadow.left() + shadow.right(),
            contentHeight + insets.top() + insets.bottom() + shadow.top() + shadow.bottom()};
}

QRect BannerCapsule::geometryInLayer(int capsuleTop) const {
    const auto [left, width] = parentWidget() ? roomInLayer(*parentWidget()) : std::pair{0, 0};
    const QSize size = sizeForCapsuleWidth(std::min(widestCapsule, width - 2 * sideMargin));
    return {left + (width - size.width()) / 2, capsuleTop - shadowMargins().top(), size.width(),
            size.height()};
}

std::pair<int, int> BannerCapsule::roomInLayer(const QWidget& layer) {
    const QWidget* column = canvasColumn(layer);
    if (column == nullptr || column->isHidden()) {
        return {0, layer.width()};
    }
    const int left = layer.mapFrom(layer.parentWidget(), column->mapTo(layer.parentWidget(), QPoint())).x();
    const int right = left + column->width();
    const int centre = layer.width() / 2;
    const int aboutCentre = 2 * std::min(centre - left, right - centre);
    if (aboutCentre < column->width() / 2) {
        return {left, column->width()};
    }
    return {centre - aboutCentre / 2, aboutCentre};
}

void BannerCapsule::watchRoom(QWidget& layer, QObject& filter) {
    layer.installEventFilter(&filter);
    if (QWidget* column = canvasColumn(layer)) {
        column->installEventFilter(&filter);
    }
}

bool BannerCapsule::changesRoom(const QWidget& layer, const QObject* watched, const QEvent* event) {
    // Checked before any look at the window's widgets: the filter also sees the events of their teardown.
    if (event->type() != QEvent::Resize && event->type() != QEvent::Move) {
        return false;
    }
    return watched == &layer ? event->type() == QEvent::Resize : watched->objectName() == canvasColumnName;
}

void BannerCapsule::present(const QRect& geometry) {
    if (!windowIsOnScreen(*this)) {
        showInPlace(geometry);
        return;
    }
    const bool entering = isHidden();
    if (entering) {
        setGeometry(aboveLayer(geometry));
        fadeEffect(*this).setOpacity(0);
        show();
    } else if (!isLeaving_ && (transition_ ? transitionEnd_ : this->geometry()) == geometry) {
        placeContentIfReplaced();
        return;
    }
    isLeaving_ = false;
    animateTo(geometry, 1, false);
    placeContentIfReplaced();
    if (entering) {
        // After the start: a layer shown for the first time reports its size, which must not cut the
        // entry short.
        maskLayer();
    }
}

void BannerCapsule::withdraw() {
    if (isHidden() || isLeaving_) {
        return;
    }
    if (!windowIsOnScreen(*this)) {
        stopTransition();
        hide();
        maskLayer();
        return;
    }
    isLeaving_ = true;
    animateTo(aboveLayer(geometry()), 0, true);
}

void BannerCapsule::placeAt(const QRect& geometry) {
    if (isLeaving_) {
        placeContentIfReplaced();
        return;
    }
    if (isHidden()) {
        present(geometry);
        return;
    }
    if (transition_ && transitionEnd_ == geometry) {
        placeContentIfReplaced();
        return;
    }
    showInPlace(geometry);
}

void BannerCapsule::showInPlace(const QRect& geometry) {
    stopTransition();
    isLeaving_ = false;
    setGraphicsEffect(nullptr);
    setGeometry(geometry);
    show();
    placeContentIfReplaced();
    maskLayer();
}

void BannerCapsule::stopTransition() {
    if (transition_) {
        transition_->stop();
        transition_ = nullptr;
    }
}

void BannerCapsule::animateTo(const QRect& geometry, qreal opacity, bool hidesAtEnd) {
    stopTransition();
    auto* group = new QParallelAnimationGroup(this);
    auto* slide = new QPropertyAnimation(this, "geometry", group);
    slide->setEndValue(geometry);
    auto* fade = new QPropertyAnimation(&fadeEffect(*this), "opacity", group);
    fade->setEndValue(opacity);
    for (QPropertyAnimation* animation : {slide, fade}) {
        animation->setDuration(transitionMilliseconds);
        animation->setEasingCurve(hidesAtEnd ? QEasingCurve::InCubic : QEasingCurve::OutCubic);
    }
    connect(group, &QAbstractAnimation::finished, this, [this, hidesAtEnd] {
        // The effect renders the banner off screen; once still, it draws directly again.
        setGraphicsEffect(nullptr);
        if (hidesAtEnd) {
            isLeaving_ = false;
            hide();
            maskLayer();
        }
    });
    transition_ = group;
    transitionEnd_ = geometry;
    Motion::start(*group, QAbstractAnimation::DeleteWhenStopped);
}

// The layer takes the pointer only where its banners are, shadows included, and shows while it has one.
void BannerCapsule::maskLayer() const {
    QWidget* layer = parentWidget();
    if (!layer) {
        return;
    }
    QRegion region;
    for (const BannerCapsule* banner :
         layer->findChildren<BannerCapsule*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!banner->isHidden()) {
            region += banner->geometry();
        }
    }
    layer->setMask(region);
    layer->setVisible(!region.isEmpty());
}

void BannerCapsule::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_) {
        placeContent();
    }
    maskLayer();
}

void BannerCapsule::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    maskLayer();
}

void BannerCapsule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), keptShadow(devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    fillPathInRowBands(painter, capsulePath(capsule), materialFill(isDark_));
    painter.setPen(QPen(outlineColor(isDark_), 1));
    const QPainterPath outline = capsulePath(capsule.adjusted(0.5, 0.5, -0.5, -0.5));
    drawInRowBands(painter, capsule, [&] { painter.drawPath(outline); });
}

const QImage& BannerCapsule::keptShadow(double devicePixelRatio) {
    const QSize pixels = QSize(static_cast<int>(std::ceil(width() * devicePixelRatio)),
                               static_cast<int>(std::ceil(height() * devicePixelRatio)))
                             .expandedTo(QSize(1, 1));
    if (!shadow_.isNull() && shadow_.size() == pixels && shadow_.devicePixelRatio() == devicePixelRatio &&
        isShadowDark_ == isDark_) {
        return shadow_;
    }
    shadow_ = ringsImage(capsuleRect(), pixels, devicePixelRatio, isDark_);
    isShadowDark_ = isDark_;
    return shadow_;
}

EditorTransientBanner::EditorTransientBanner(std::string systemImageName, QWidget* parent)
    : BannerCapsule(parent), systemImageName_(std::move(systemImageName)), icon_(new QLabel(this)),
      message_(new QLabel(this)), action_(new QPushButton(this)), dismiss_(new QToolButton(this)) {
    message_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::DemiBold));
    action_->setFlat(true);
    action_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Bold));
    dismiss_->setAutoRaise(true);
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    dismiss_->setIconSize(QSize(10, 10));
    connect(action_, &QPushButton::clicked, this, [this] {
        if (onAction_) {
            onAction_();
        }
    });
    connect(dismiss_, &QToolButton::clicked, this, &EditorTransientBanner::dismissed);
    hide();
    if (parent) {
        watchRoom(*parent, *this);
    }
}

bool EditorTransientBanner::eventFilter(QObject* watched, QEvent* event) {
    if (parentWidget() && changesRoom(*parentWidget(), watched, event) && isPresented()) {
        placeAt(geometryInLayer(topInset));
    }
    return BannerCapsule::eventFilter(watched, event);
}

void EditorTransientBanner::showMessage(const std::string& systemImageName, const std::string& message,
                                        std::optional<QString> actionTitle, std::function<void()> onAction) {
    systemImageName_ = systemImageName;
    const QColor tint = palette().color(QPalette::WindowText);
    icon_->setPixmap(
        SymbolIcons::pixmap(systemImageName_, iconSize, tint, SymbolVariant::plain, devicePixelRatioF()));
    dismiss_->setIcon(SymbolIcons::icon("xmark", tint));
    // A borderless button shows its title in the window's tint.
    QPalette actionPalette = palette();
    actionPalette.setColor(QPalette::ButtonText, palette().color(QPalette::Highlight));
    action_->setPalette(actionPalette);
    onAction_ = actionTitle ? std::move(onAction) : nullptr;
    action_->setText(actionTitle.value_or(QString()));
    fitSmallButton(*action_, 4);
    action_->setVisible(actionTitle && onAction_);

    std::vector<std::unique_ptr<BannerItem>> row;
    row.push_back(std::make_unique<BannerWidgetItem>(*icon_));
    row.push_back(std::make_unique<BannerTextItem>(*message_, QString::fromStdString(message),
                                                   BannerTextItem::Format::plain, messageLineLimit));
    row.push_back(std::make_unique<BannerWidgetItem>(*action_));
    row.push_back(std::make_unique<BannerWidgetItem>(*dismiss_));
    setContent(std::make_unique<BannerRow>(10, std::move(row)));
}

void fitSmallButton(QPushButton& button, int padding) {
    const int titleWidth = static_cast<int>(
        std::ceil(QFontMetricsF(button.font())
                      .horizontalAdvance(button.text().replace(QStringLiteral("&&"), QStringLiteral("&")))));
    button.setFixedSize(titleWidth + 2 * padding, 22);
}

EditorTransientBanner* transientBanner(const QWidget& layer) {
    return layer.findChild<EditorTransientBanner*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace {

struct TransientMessage {
    std::string systemImageName;
    std::string text;
    std::optional<QString> actionTitle;
    std::function<void()> onAction;
};

// Shows the layer's banner, top-centred, while it has a message.
void showTransientLayer(QWidget& layer, const std::optional<TransientMessage>& message, bool isDark,
                        const std::function<void()>& onDismiss) {
    EditorTransientBanner* banner = transientBanner(layer);
    if (!message) {
        if (banner) {
            banner->withdraw();
        }
        return;
    }
    if (!banner) {
        banner = new EditorTransientBanner(message->systemImageName, &layer);
        QObject::connect(banner, &EditorTransientBanner::dismissed, &layer, onDismiss);
    }
    banner->setDark(isDark);
    banner->showMessage(message->systemImageName, message->text, message->actionTitle, message->onAction);
    banner->present(banner->geometryInLayer(BannerCapsule::topInset));
}

std::optional<TransientMessage> errorMessage(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return TransientMessage{"exclamationmark.triangle.fill", *text, std::nullopt, nullptr};
}

std::optional<TransientMessage> exportResult(const TransientBannerSources& sources) {
    const std::optional<EditorExportMessage>& message = sources.exportFlow.message();
    if (!message) {
        return std::nullopt;
    }
    TransientMessage shown{message->isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill",
                           message->text, std::nullopt, nullptr};
    if (message->exportedURL) {
        shown.actionTitle = QStringLiteral("Open");
        shown.onAction = [revealer = sources.fileRevealer, path = *message->exportedURL] {
            revealer->reveal(path);
        };
    }
    return shown;
}

} // namespace

void refreshTransientBanners(const TransientBannerSources& sources) {
    const bool isDark = sources.colorScheme.theme().isDark();
    EditorPlayers& players = sources.players;
    showTransientLayer(sources.presentationErrorLayer, errorMessage(players.presentationErrorMessage()),
                       isDark, [&players] { players.setPresentationErrorMessage(std::nullopt); });
    showTransientLayer(sources.prototypePreviewErrorLayer,
                       errorMessage(players.prototypePreviewErrorMessage()), isDark,
                       [&players] { players.setPrototypePreviewErrorMessage(std::nullopt); });
    EditorExportFlow& exportFlow = sources.exportFlow;
    showTransientLayer(sources.exportResultLayer, exportResult(sources), isDark,
                       [&exportFlow] { exportFlow.setMessage(std::nullopt); });
}

} // namespace zentik

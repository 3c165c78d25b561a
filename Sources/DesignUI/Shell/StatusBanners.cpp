#include "DesignUI/Shell/StatusBanners.hpp"

#include "DesignUI/Services/FileRevealer.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

constexpr int iconSize = 12;

QColor materialFill(bool isDark) {
    return isDark ? QColor(44, 44, 46, 235) : QColor(248, 248, 248, 235);
}
QColor outlineColor(bool isDark) {
    return isDark ? QColor::fromRgbF(1, 1, 1, 0.115f) : QColor::fromRgbF(0, 0, 0, 0.09f);
}
float shadowOpacity(bool isDark) {
    return isDark ? 0.24f : 0.12f;
}
QColor foreground(bool isDark) {
    return isDark ? QColor(Qt::white) : QColor(Qt::black);
}

QPainterPath capsulePath(const QRectF& rect) {
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A blur of `shadowBlur` points approximated by nested capsules whose opacities add up to the shadow's.
void paintShadow(QPainter& painter, const QRectF& capsule, bool isDark) {
    const QRectF shadow = capsule.translated(0, BannerCapsule::shadowOffsetY);
    const int steps = BannerCapsule::shadowBlur;
    for (int step = steps; step >= 1; --step) {
        const qreal spread = step - steps / 2.0;
        const QRectF ring = shadow.adjusted(-spread, -spread, spread, spread);
        painter.fillPath(capsulePath(ring), QColor::fromRgbF(0, 0, 0, shadowOpacity(isDark) / steps));
    }
}

void slideIn(QWidget& banner) {
    auto* fade = new QGraphicsOpacityEffect(&banner);
    banner.setGraphicsEffect(fade);
    auto* group = new QParallelAnimationGroup(&banner);
    auto* opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    auto* slide = new QPropertyAnimation(&banner, "pos", group);
    slide->setStartValue(banner.pos() - QPoint(0, banner.height()));
    slide->setEndValue(banner.pos());
    for (QPropertyAnimation* animation : {opacity, slide}) {
        animation->setDuration(200);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    Motion::start(*group, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

BannerCapsule::BannerCapsule(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void BannerCapsule::setDark(bool isDark) {
    isDark_ = isDark;
    update();
}

QMargins BannerCapsule::shadowMargins() {
    return {shadowBlur, shadowBlur, shadowBlur, shadowBlur + shadowOffsetY};
}

QSize BannerCapsule::neededSize() const {
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    if (layout() && layout()->hasHeightForWidth()) {
        size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(size.width())));
    }
    return size;
}

QRect BannerCapsule::capsuleRect() const {
    return rect().marginsRemoved(shadowMargins());
}

void BannerCapsule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    paintShadow(painter, capsule, isDark_);
    painter.fillPath(capsulePath(capsule), materialFill(isDark_));
    painter.setPen(QPen(outlineColor(isDark_), 1));
    painter.drawPath(capsulePath(capsule.adjusted(0.5, 0.5, -0.5, -0.5)));
}

EditorTransientBanner::EditorTransientBanner(std::string systemImageName, QWidget* parent)
    : BannerCapsule(parent), systemImageName_(std::move(systemImageName)), icon_(new QLabel(this)),
      message_(new QLabel(this)), action_(new QPushButton(this)), dismiss_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    const QMargins shadow = shadowMargins();
    row->setContentsMargins(shadow.left() + 12, shadow.top() + 8, shadow.right() + 10, shadow.bottom() + 8);
    row->setSpacing(10);
    message_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::DemiBold));
    message_->setWordWrap(true);
    message_->setMaximumWidth(420);
    message_->setMaximumHeight(2 * message_->fontMetrics().lineSpacing());
    action_->setFlat(true);
    action_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Bold));
    dismiss_->setAutoRaise(true);
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    dismiss_->setIconSize(QSize(10, 10));
    row->addWidget(icon_);
    row->addWidget(message_);
    row->addWidget(action_);
    row->addWidget(dismiss_);
    connect(action_, &QPushButton::clicked, this, [this] {
        if (onAction_) {
            onAction_();
        }
    });
    connect(dismiss_, &QToolButton::clicked, this, &EditorTransientBanner::dismissed);
    if (parent) {
        parent->installEventFilter(this);
    }
}

void EditorTransientBanner::placeInLayer() {
    QWidget* layer = parentWidget();
    const QSize size = neededSize();
    setGeometry((layer->width() - size.width()) / 2, topInset - shadowMargins().top(), size.width(),
                size.height());
    layer->setMask(geometry().marginsRemoved(shadowMargins()));
}

bool EditorTransientBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeInLayer();
    }
    return BannerCapsule::eventFilter(watched, event);
}

void EditorTransientBanner::showMessage(const std::string& systemImageName, const std::string& message,
                                        std::optional<QString> actionTitle, std::function<void()> onAction) {
    systemImageName_ = systemImageName;
    const QColor tint = foreground(isDark());
    icon_->setPixmap(
        SymbolIcons::pixmap(systemImageName_, iconSize, tint, SymbolVariant::plain, devicePixelRatioF()));
    dismiss_->setIcon(SymbolIcons::icon("xmark", tint));
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, tint);
    message_->setPalette(palette);
    message_->setText(QString::fromStdString(message));
    message_->setMinimumWidth(std::min(message_->fontMetrics().horizontalAdvance(message_->text()) + 2, 360));
    onAction_ = actionTitle ? std::move(onAction) : nullptr;
    action_->setText(actionTitle.value_or(QString()));
    action_->setVisible(actionTitle && onAction_);
    adjustSize();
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

// Shows the layer's banner, top-centred, while it has a message; the layer takes the pointer only where
// the banner is.
void showTransientLayer(QWidget& layer, const std::optional<TransientMessage>& message, bool isDark,
                        const std::function<void()>& onDismiss) {
    EditorTransientBanner* banner = transientBanner(layer);
    if (!message) {
        layer.hide();
        return;
    }
    const bool wasShown = layer.isVisible() && banner;
    if (!banner) {
        banner = new EditorTransientBanner(message->systemImageName, &layer);
        QObject::connect(banner, &EditorTransientBanner::dismissed, &layer, onDismiss);
    }
    banner->setDark(isDark);
    banner->showMessage(message->systemImageName, message->text, message->actionTitle, message->onAction);
    banner->placeInLayer();
    banner->show();
    layer.show();
    if (!wasShown) {
        slideIn(*banner);
    }
}

std::optional<TransientMessage> errorMessage(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    return TransientMessage{"exclamationmark.triangle.fill", *text, std::nullopt, nullptr};
}

std::optional<TransientMessage> exportResult(EditorRootView& rootView) {
    const std::optional<EditorExportMessage>& message = rootView.exportMessage();
    if (!message) {
        return std::nullopt;
    }
    TransientMessage shown{message->isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill",
                           message->text, std::nullopt, nullptr};
    if (message->exportedURL) {
        shown.actionTitle = QStringLiteral("Open");
        shown.onAction = [&rootView, path = *message->exportedURL] {
            rootView.services().fileRevealer->reveal(path);
        };
    }
    return shown;
}

void refreshTransientBanners(EditorRootView& rootView) {
    const bool isDark = rootView.theme().isDark();
    showTransientLayer(rootView.layer(EditorRootLayer::presentationError),
                       errorMessage(rootView.presentationErrorMessage()), isDark,
                       [&rootView] { rootView.setPresentationErrorMessage(std::nullopt); });
    showTransientLayer(rootView.layer(EditorRootLayer::prototypePreviewError),
                       errorMessage(rootView.prototypePreviewErrorMessage()), isDark,
                       [&rootView] { rootView.setPrototypePreviewErrorMessage(std::nullopt); });
    showTransientLayer(rootView.layer(EditorRootLayer::exportResult), exportResult(rootView), isDark,
                       [&rootView] { rootView.setExportMessage(std::nullopt); });
}

} // namespace

void installTransientBanners(EditorRootView& rootView) {
    QObject::connect(&rootView, &EditorRootView::windowStateChanged, &rootView,
                     [&rootView] { refreshTransientBanners(rootView); });
    QObject::connect(&rootView, &EditorRootView::themeChanged, &rootView,
                     [&rootView] { refreshTransientBanners(rootView); });
}

} // namespace zentik

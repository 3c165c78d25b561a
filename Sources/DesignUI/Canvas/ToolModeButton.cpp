/*
 * Turns a tool definition fixed at construction, and a look pushed in later, into one painted dock
 * button. setLook stores selection, stickiness and theme and requests a repaint; paintEvent then
 * draws from those members, back to front: fill, symbol, dot. Clicks just run the callbacks, so a
 * new look takes another setLook call.
 */
#include "DesignUI/Canvas/ToolModeButton.hpp"

#include "DesignUI/Canvas/ToolDockRules.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zentik {

namespace {

constexpr double toolButtonCornerRadius = 8;
constexpr double toolButtonSymbolBox = 18;
constexpr double toolButtonStickyDotSize = 5;
constexpr double toolButtonStickyDotInset = 6;

} // namespace

ToolModeButton::ToolModeButton(EditorToolDefinition definition, std::function<void()> action,
                               std::function<void()> onDoubleClick, QWidget* parent)
    : QAbstractButton(parent), definition_(std::move(definition)), onDoubleClick_(std::move(onDoubleClick)) {
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Reads the member, because the constructor's parameter was already moved from in the
    // initialiser list.
    setToolTip(QString::fromStdString(toolHelpText(definition_)));
    setAccessibleName(QString::fromStdString(toolAccessibleName(definition_)));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

void ToolModeButton::setLook(bool isSelected, bool isSticky, const DesignEditorTheme& theme) {
    if (isSelected == isSelected_ && isSticky == isSticky_ && theme == theme_) {
        return;
    }
    isSelected_ = isSelected;
    isSticky_ = isSticky;
    theme_ = theme;
    update();
}

std::optional<QColor> ToolModeButton::stickyDotColor() const {
    if (!isSticky_) {
        return std::nullopt;
    }
    // On the accent fill of a selected button an accent dot would vanish, so it turns white there.
    return isSelected_ ? QColor(Qt::white) : toQColor(theme_.accent());
}

void ToolModeButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected_) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(rect()), toolButtonCornerRadius, toolButtonCornerRadius);
        painter.fillPath(fill, toQColor(theme_.accent()));
    }
    const QColor tint = isSelected_ ? QColor(Qt::white) : toQColor(theme_.secondaryText());
    const int symbolSize = static_cast<int>(std::lround(toolSymbolPointSize(definition_.id)));
    const QPixmap symbol = SymbolIcons::pixmap(definition_.systemImageName, symbolSize, tint,
                                               SymbolVariant::plain, devicePixelRatioF());
    const QRectF box((side - toolButtonSymbolBox) / 2, (side - toolButtonSymbolBox) / 2, toolButtonSymbolBox,
                     toolButtonSymbolBox);
    // From device pixels back to points: a 32-pixel pixmap at ratio 2 shows 16 points wide, from
    // 10 to 26. The box supplies just the centre, at 18; the symbol is not scaled to it.
    const QSizeF shown = QSizeF(symbol.size()) / symbol.devicePixelRatio();
    painter.drawPixmap(QRectF(box.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), symbol,
                       QRectF(symbol.rect()));
    if (const std::optional<QColor> dot = stickyDotColor()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*dot);
        // Left and top are 36 - 6 - 5 = 25, so the dot ends at 30, 6 points short of the right and
        // bottom edges.
        painter.drawEllipse(QRectF(side - toolButtonStickyDotInset - toolButtonStickyDotSize,
                                   side - toolButtonStickyDotInset - toolButtonStickyDotSize,
                                   toolButtonStickyDotSize, toolButtonStickyDotSize));
    }
}

void ToolModeButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles this as another press, so the release that follows emits clicked
    // again, after onDoubleClick_ has run.
    QAbstractButton::mouseDoubleClickEvent(event);
    if (onDoubleClick_) {
        onDoubleClick_();
    }
}

} // namespace zentik

/*
 * Draws and runs a clickable capsule row. The constructor fixes the height and ties the click to
 * the stored callback, while the size hint and the painting lay the row out from the same
 * paddings, so a change to one constant moves both. The colours are worked out from the palette at
 * each paint, so none of them is stored.
 */
#include "DesignUI/Welcome/WelcomeActionButton.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace zentik {

namespace {

constexpr int actionHorizontalPadding = 14;
constexpr int actionSymbolFrameWidth = 22;
constexpr int actionSymbolSize = 17;
constexpr int actionSpacing = 12;

QFont actionTitleFont() {
    return welcome_look::systemFont(14, QFont::DemiBold);
}

// The quaternary level of the foreground at 0.65.
QColor actionCapsuleFill(const DesignEditorTheme& theme) {
    // Only the alpha is replaced: 0.1 times 0.65 leaves the text colour at 0.065 opacity.
    QColor fill = welcome_look::primaryText(theme);
    fill.setAlphaF(0.1f * 0.65f);
    return fill;
}

} // namespace

WelcomeActionButton::WelcomeActionButton(std::string systemName, QString title, std::function<void()> action,
                                         QWidget* parent)
    : QAbstractButton(parent), systemName_(std::move(systemName)), action_(std::move(action)) {
    setText(title);
    setAccessibleName(title);
    setFont(actionTitleFont());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rowHeight);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a row without an action ignores the click.
        if (action_) {
            action_();
        }
    });
}

QSize WelcomeActionButton::sizeHint() const {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // The fixed parts come to 14 * 2 + 22 + 12 = 62, so a title 150 wide asks for 212.
    return {actionHorizontalPadding * 2 + actionSymbolFrameWidth + actionSpacing + textWidth, rowHeight};
}

void WelcomeActionButton::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect());
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(path, actionCapsuleFill(theme));

    const QPixmap symbol =
        SymbolIcons::pixmap(systemName_, actionSymbolSize, welcome_look::secondaryText(theme),
                            SymbolVariant::plain, devicePixelRatioF());
    // In a row 36 high the frame's integer centre is (24, 17), which puts the 17-square symbol's
    // corner at (16, 9).
    const QRect symbolFrame(actionHorizontalPadding, 0, actionSymbolFrameWidth, height());
    const QSize symbolBox(actionSymbolSize, actionSymbolSize);
    painter.drawPixmap(
        QRect(symbolFrame.center() - QPoint(actionSymbolSize / 2, actionSymbolSize / 2), symbolBox), symbol);

    painter.setPen(welcome_look::primaryText(theme));
    painter.setFont(font());
    const int textLeft = actionHorizontalPadding + actionSymbolFrameWidth + actionSpacing;
    painter.drawText(QRect(textLeft, 0, width() - textLeft - actionHorizontalPadding, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace zentik

/*
 * Implements a push button that paints its own plate, symbol and optional title. The constructor
 * fixes the size from sizeHint, and paintEvent places its parts with the same constants, so the
 * two must be changed together.
 */
#include "DesignUI/Canvas/PlayerButton.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

// The symbol-only button keeps the 28 x 28 frame of its symbol.
constexpr int symbolFrame = 28;
constexpr int titlePadding = 10;
constexpr int symbolTitleSpacing = 6;
constexpr double cornerRadius = 7;

QFont titleFont() {
    return EditorDesignSystem::Typography::interfaceFont(12, QFont::DemiBold);
}

} // namespace

PlayerButton::PlayerButton(std::string systemName, const QString& label, bool showsTitle,
                           PlayerButtonLook look, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), systemName_(std::move(systemName)), showsTitle_(showsTitle),
      look_(std::move(look)) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // sizeHint measures the text, so this has to come after setText.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

QSize PlayerButton::sizeHint() const {
    if (!showsTitle_) {
        return {symbolFrame, symbolFrame};
    }
    const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(text());
    // A title 30 wide gives 10 + 14 + 6 + 30 + 10 = 70 across.
    return {titlePadding + symbolSize + symbolTitleSpacing + titleWidth + titlePadding, symbolFrame};
}

void PlayerButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is painted, so plate, symbol and title fade alike.
    if (!isEnabled()) {
        painter.setOpacity(SymbolIcons::disabledOpacity);
    }
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(plate, isDown() ? look_.fill.darker(115) : look_.fill);

    const QPixmap symbol = SymbolIcons::pixmap(systemName_, symbolSize, look_.content, SymbolVariant::plain,
                                               devicePixelRatioF());
    // Without a title the symbol is centred: (28 - 14) / 2 = 7 from the left.
    const double symbolX = showsTitle_ ? titlePadding : (width() - symbolSize) / 2.0;
    // The pixmap is made for the screen's pixel ratio, so its full pixel rectangle is mapped onto
    // the symbol's size in points.
    painter.drawPixmap(QRectF(symbolX, (height() - symbolSize) / 2.0, symbolSize, symbolSize), symbol,
                       QRectF(symbol.rect()));
    if (showsTitle_) {
        painter.setFont(titleFont());
        painter.setPen(look_.content);
        // The box runs past the right edge, which does not move the title because it is aligned to
        // the left.
        const QRectF titleBox(symbolX + symbolSize + symbolTitleSpacing, 0, width(), height());
        painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

} // namespace zentik

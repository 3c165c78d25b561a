/*
 * A button that paints itself: a symbol in a fixed frame on the left and two elided lines of text
 * beside it, centred as a block. Clicks come through QAbstractButton's own signal, and colours are
 * derived from the palette at each paint, so a new scheme needs only a repaint.
 */
#include "DesignUI/Welcome/RecentProjectRow.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QPainter>

#include <utility>

namespace zentik {

namespace {

constexpr int rowHorizontalPadding = 10;
constexpr int rowSymbolFrameWidth = 28;
constexpr int rowSymbolSize = 20;
constexpr int rowSpacing = 10;
constexpr int rowLineSpacing = 2;

QFont rowTitleFont() {
    return welcome_look::systemFont(13, QFont::DemiBold);
}

} // namespace

RecentProjectRow::RecentProjectRow(ZentikRecentItem item, std::function<void()> onOpen, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)), onOpen_(std::move(onOpen)) {
    // Kept as the button's text too, which paintEvent and the accessible name read back.
    setText(QString::fromStdString(item_.title));
    setAccessibleName(text());
    setToolTip(QString::fromStdString(item_.url.native()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(rowHeight);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback may be empty; the row then ignores the click.
        if (onOpen_) {
            onOpen_();
        }
    });
}

const char* RecentProjectRow::symbolName() const noexcept {
    // Any kind other than workspace gets "doc".
    return item_.kind == ZentikRecentKind::workspace ? "folder" : "doc";
}

QSize RecentProjectRow::sizeHint() const {
    // The 120 is the room asked for the text, so the width is 20 + 28 + 10 + 120 = 178. The layout
    // may stretch it, as the horizontal policy is Expanding.
    return {rowHorizontalPadding * 2 + rowSymbolFrameWidth + rowSpacing + 120, rowHeight};
}

void RecentProjectRow::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPixmap symbol = SymbolIcons::pixmap(symbolName(), rowSymbolSize, toQColor(theme.accent()),
                                               SymbolVariant::plain, devicePixelRatioF());
    // Centres the symbol in its frame: 10 + (28 - 20) / 2 = 14 from the left, and with a height of
    // 48 also 14 from the top.
    const int symbolLeft = rowHorizontalPadding + (rowSymbolFrameWidth - rowSymbolSize) / 2;
    painter.drawPixmap(QRect(symbolLeft, (height() - rowSymbolSize) / 2, rowSymbolSize, rowSymbolSize),
                       symbol);

    const QFont title = rowTitleFont();
    const QFont subtitle = welcome_look::captionFont();
    const QFontMetrics titleMetrics(title);
    const QFontMetrics subtitleMetrics(subtitle);
    const int textLeft = rowHorizontalPadding + rowSymbolFrameWidth + rowSpacing;
    // The text begins at 10 + 28 + 10 = 48, so a row 300 wide leaves 300 - 48 - 10 = 242 for both
    // lines.
    const int textWidth = width() - textLeft - rowHorizontalPadding;
    const int blockHeight = titleMetrics.height() + rowLineSpacing + subtitleMetrics.height();
    // Centres the two lines together: with heights of 16 and 14 the block is 16 + 2 + 14 = 32, and
    // in a row of 48 it starts at 8.
    const int top = (height() - blockHeight) / 2;

    painter.setFont(title);
    painter.setPen(welcome_look::primaryText(theme));
    painter.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(subtitle);
    painter.setPen(welcome_look::secondaryText(theme));
    // Shortened in the middle, unlike the title, so that both the start and the end of a long
    // subtitle stay readable.
    painter.drawText(
        QRect(textLeft, top + titleMetrics.height() + rowLineSpacing, textWidth, subtitleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        subtitleMetrics.elidedText(QString::fromStdString(item_.subtitle), Qt::ElideMiddle, textWidth));
}

} // namespace zentik

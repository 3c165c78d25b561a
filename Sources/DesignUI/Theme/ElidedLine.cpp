#include "DesignUI/Theme/ElidedLine.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace zentik {

namespace {

constexpr int elidedLineAlignment = Qt::AlignLeft | Qt::AlignVCenter;

void drawWithPainterText(QPainter& painter, const QRect& frame, const QString& text) {
    const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, frame.width());
    painter.drawText(frame, elidedLineAlignment, shown);
}

// Texts the painter's own text drawing treats as they are: no line breaks, tabs or length variants (which it
// rewrites first), no trailing space (which eliding measures and a line does not), left to right.
bool drawsAsOneLayoutLine(const QPainter& painter, const QString& text) {
    if (text.isEmpty() || text.back().isSpace() || painter.layoutDirection() != Qt::LeftToRight) {
        return false;
    }
    return std::none_of(text.begin(), text.end(), [](QChar character) {
        const char16_t code = character.unicode();
        return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == QChar::LineSeparator ||
               code == QChar::ParagraphSeparator;
    });
}

} // namespace

void drawElidedLine(QPainter& painter, const QRect& frame, const QString& text) {
    if (!drawsAsOneLayoutLine(painter, text)) {
        drawWithPainterText(painter, frame, text);
        return;
    }
    // Laid out as QPainter::drawText lays out a line that does not wrap.
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const qreal width = line.naturalTextWidth();
    if (width > frame.width()) {
        drawWithPainterText(painter, frame, text);
        return;
    }
    const qreal height = line.ascent() + line.descent();
    const QPointF origin(frame.x(), frame.y() + (frame.height() - height) / 2);
    const bool clips = !QRectF(frame).contains(QRectF(origin, QSizeF(width, height)));
    if (clips) {
        painter.save();
        painter.setClipRect(QRectF(frame), Qt::IntersectClip);
    }
    line.draw(&painter, origin);
    if (clips) {
        painter.restore();
    }
}

} // namespace zentik

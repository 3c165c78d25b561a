#include "DesignUI/Theme/ElidedLine.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace zentik {

namespace {

constexpr int elidedLineFlags = Qt::AlignLeft | Qt::AlignVCenter;

void drawWithPainterText(QPainter& painter, const QRect& frame, int flags, int room, const QString& text) {
    const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, room);
    painter.drawText(frame, flags, shown);
}

// Texts the painter's own text drawing treats as they are: no line breaks, tabs or length variants (which it
// rewrites first), no trailing space (which eliding measures and a line does not).
bool drawsAsOneLayoutLine(const QString& text) {
    if (text.isEmpty() || text.back().isSpace()) {
        return false;
    }
    return std::none_of(text.begin(), text.end(), [](QChar character) {
        const char16_t code = character.unicode();
        return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == QChar::LineSeparator ||
               code == QChar::ParagraphSeparator;
    });
}

// The flags under which the painter's text drawing places one line as the kept one is placed here.
bool placesAsOneLine(int flags) {
    constexpr int placedHere = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    return (flags & Qt::AlignVCenter) != 0 && (flags & ~placedHere) == 0;
}

// Font metrics measure a text with right-to-left runs in its own direction, which may differ from the width
// of the line laid out left to right.
bool hasRightToLeftRuns(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar character) {
        const QChar::Direction direction = character.direction();
        return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE ||
               direction == QChar::DirRLO || direction == QChar::DirRLI || direction == QChar::DirAN;
    });
}

// Laid out as QPainter::drawText lays out a line that does not wrap, left to right.
std::unique_ptr<QTextLayout> layOutLine(const QString& text, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

} // namespace

void drawElidedLine(QPainter& painter, const QRect& frame, const QString& text) {
    ShapedLine(text, painter.font()).draw(painter, frame, elidedLineFlags, frame.width());
}

ShapedLine::ShapedLine(const QString& text, const QFont& font) : text_(text), font_(font) {
    if (drawsAsOneLayoutLine(text_)) {
        layout_ = layOutLine(text_, font_);
    }
    width_ = layout_ && !hasRightToLeftRuns(text_) ? layout_->lineAt(0).naturalTextWidth()
                                                   : QFontMetricsF(font_).horizontalAdvance(text_);
}

ShapedLine::~ShapedLine() = default;
ShapedLine::ShapedLine(ShapedLine&&) noexcept = default;
ShapedLine& ShapedLine::operator=(ShapedLine&&) noexcept = default;

void ShapedLine::draw(QPainter& painter, const QRect& frame, int flags, int room) const {
    if (!layout_ || width_ > room || painter.layoutDirection() != Qt::LeftToRight ||
        !placesAsOneLine(flags)) {
        drawWithPainterText(painter, frame, flags, room, text_);
        return;
    }
    const QTextLine line = layout_->lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const bool centred = (flags & Qt::AlignHCenter) != 0;
    const qreal top = frame.y() + (frame.height() - height) / 2;
    // As the painter's text drawing does: the bounds from the line's width, the origin from its advance.
    const qreal naturalWidth = line.naturalTextWidth();
    const qreal boundsLeft = frame.x() + (centred ? (frame.width() - naturalWidth) / 2 : 0);
    const qreal left = frame.x() + (centred ? (frame.width() - line.horizontalAdvance()) / 2 : 0);
    const bool clips =
        !QRectF(frame).contains(QRectF(QPointF(boundsLeft, top), QSizeF(naturalWidth, height)));
    if (clips) {
        painter.save();
        painter.setClipRect(QRectF(frame), Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(left, top));
    if (clips) {
        painter.restore();
    }
}

} // namespace zentik

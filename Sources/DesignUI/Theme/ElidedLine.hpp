#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QRect;
class QTextLayout;

namespace zentik {

// Draws `text` on one line at the left of `frame`, centred vertically, ending in an ellipsis where the whole
// does not fit: the pixels of drawing QFontMetrics::elidedText with QPainter::drawText, in the painter's
// font. A text that fits is shaped once, where eliding and then drawing shaped it twice.
void drawElidedLine(QPainter& painter, const QRect& frame, const QString& text);

// One line of text shaped once in a font and kept: a control that measures its title and paints it again
// and again shapes it once. Drawn, it has the pixels of QPainter::drawText of the text elided to a room with
// QFontMetrics::elidedText.
class ShapedLine {
  public:
    ShapedLine(const QString& text, const QFont& font);
    ~ShapedLine();
    ShapedLine(ShapedLine&&) noexcept;
    ShapedLine& operator=(ShapedLine&&) noexcept;

    const QString& text() const noexcept { return text_; }
    const QFont& font() const noexcept { return font_; }
    // The advance of the whole text, as QFontMetricsF::horizontalAdvance measures it.
    qreal width() const noexcept { return width_; }

    // In `frame`, centred vertically, elided where wider than `room`; `flags` are QPainter::drawText's, with
    // Qt::AlignLeft or Qt::AlignHCenter across. In the painter's font, which is the line's own.
    void draw(QPainter& painter, const QRect& frame, int flags, int room) const;

  private:
    QString text_;
    QFont font_;
    // Null for a text that drawing lays out other than as one line (see drawsAsOneLayoutLine).
    std::unique_ptr<QTextLayout> layout_;
    qreal width_ = 0;
};

} // namespace zentik

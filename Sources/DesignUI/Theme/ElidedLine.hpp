#pragma once

class QPainter;
class QRect;
class QString;

namespace zentik {

// Draws `text` on one line at the left of `frame`, centred vertically, ending in an ellipsis where the whole
// does not fit: the pixels of drawing QFontMetrics::elidedText with QPainter::drawText, in the painter's
// font. A text that fits is shaped once, where eliding and then drawing shaped it twice.
void drawElidedLine(QPainter& painter, const QRect& frame, const QString& text);

} // namespace zentik

#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace zentik {

// How the shadow of a rounded rectangle looks: the rectangle's corner radius, the blur (as castShadow takes
// it), how far the shadow falls from the rectangle and its colour.
struct RoundedShadowLook {
    double cornerRadius = 0;
    double blur = 0;
    QPointF offset;
    QColor tint;

    friend bool operator==(const RoundedShadowLook&, const RoundedShadowLook&) = default;
};

// `small` grown to `size` by repeating its middle column and its middle row. Between the round corners of a
// wide or tall shadow every column and row is the same, so a smaller one can be drawn and grown.
QImage stretchedAtMiddle(const QImage& small, QSize size);

// The shadow of a rounded rectangle, blurred once and kept while the rectangle's size, the look and the
// device pixel ratio stay: a blur costs many times the drawing of its image.
class RoundedRectShadow {
  public:
    // The area the shadow of `shape` covers, the offset included.
    static QRectF area(const QRectF& shape, const RoundedShadowLook& look);

    void paint(QPainter& painter, const QRectF& shape, const RoundedShadowLook& look);

    // The image the last paint drew; null before the first.
    const QImage& image() const noexcept { return image_; }

  private:
    const QImage& imageFor(QSizeF size, const RoundedShadowLook& look, double devicePixelRatio);

    QSizeF size_;
    RoundedShadowLook look_;
    QImage image_;
};

} // namespace zentik

#pragma once

#include <QColor>
#include <QPointF>

#include <optional>
#include <string_view>

class QPainter;

namespace zentik {

// How far a pin's face, its ring, glow and shadow included, reaches beyond the pin's circle.
inline constexpr double commentPinFaceOutset = 40;

// The face of a comment's or the draft's pin, at screen size: a filled circle with a soft shadow, a white
// symbol in it, a white outline; a selected pin adds an accent ring 5 points out and an accent glow.
struct CommentPinFace {
    QColor color;
    std::string_view symbol;
    double diameter = 22;
    // The selection ring's width and colour; none for a pin that is not selected.
    std::optional<double> selectionRingWidth;
    QColor accent;

    void paint(QPainter& painter, QPointF center) const;
};

} // namespace zentik

#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace zentik {

// The look of a number badge on the canvas, in view pixels: semibold white monospaced text on a rounded
// accent plate, optionally ringed by a faint white outline.
struct LabelBadgeLook {
    int fontPixelSize = 10;
    double horizontalPadding = 4;
    double verticalPadding = 2;
    double cornerRadius = 4;
    double fillOpacity = 0.9;
    // The outline's white opacity and width; none draws no outline.
    std::optional<double> outlineOpacity;
    double outlineWidth = 0;
};

// One badge centred at `centre`.
struct LabelBadge {
    QString text;
    QPointF centre;
    LabelBadgeLook look;

    // The plate the badge fills: the text's box grown by the padding, centred.
    QRectF plate() const;
    void paint(QPainter& painter, const QColor& accent) const;
};

} // namespace zentik

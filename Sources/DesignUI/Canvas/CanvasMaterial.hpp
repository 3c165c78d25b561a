#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QColor>

class QPainter;
class QRectF;

namespace zentik {

// The translucent surface the canvas's floating controls lie on: widgets cannot blur what lies behind them,
// so the column's surface shows through over the canvas backdrop, outlined by a hairline.
QColor canvasMaterialColor(const DesignEditorTheme& theme);

// Fills the rounded rectangle with the material and strokes its hairline border inside it.
void paintCanvasMaterial(QPainter& painter, const QRectF& rect, double cornerRadius,
                         const DesignEditorTheme& theme);

} // namespace zentik

#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace zentik::test_support {

// A colour held by the test in place of a session, with every write recorded in order.
struct RecordedColor {
    ColorValue value;
    std::vector<std::string> writes;

    InspectorBinding<ColorValue> binding() {
        return {[this] { return value; },
                [this](const ColorValue& color) {
                    value = color;
                    writes.push_back(color.rawValue());
                }};
    }
};

// The widget's own pixels over transparency, without the window background a grab puts behind them.
inline QImage pixelsOf(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixel as #AARRGGBB, which compares and prints plainly.
inline QRgb pixelAt(QWidget& widget, QPoint point) {
    return pixelsOf(widget).pixel(point);
}

} // namespace zentik::test_support

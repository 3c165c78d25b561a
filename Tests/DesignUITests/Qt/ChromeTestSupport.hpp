#pragma once

#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace zentik::test_support {

// Each channel within `tolerance` units of 255; opacity is not compared.
inline bool colorsMatch(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The widget drawn by itself with its children over an opaque backdrop, as a parent of that colour would
// show it.
inline QImage renderedOver(QWidget& widget, const QColor& backdrop) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(backdrop);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The button among the widget's descendants whose tooltip is `label`, or none.
inline QAbstractButton* buttonLabelled(const QWidget& widget, const QString& label) {
    for (QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (button->toolTip() == label) {
            return button;
        }
    }
    return nullptr;
}

} // namespace zentik::test_support

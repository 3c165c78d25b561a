/*
 * Wraps a check box's style in a proxy that lets the base style draw the indicator, then strokes a
 * translucent line over its border.
 */
#include "DesignUI/Theme/VisibleCheckBoxEdge.hpp"

#include <QCheckBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace zentik {

namespace {

constexpr double checkBoxEdgeOpacity = 0.45;

class CheckBoxEdgeStyle final : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorCheckBox) {
            return;
        }
        QColor edge = option->palette.color(QPalette::WindowText);
        edge.setAlphaF(static_cast<float>(checkBoxEdgeOpacity));
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(edge, 1));
        // A one-pixel pen reaches one pixel past the rectangle's right and bottom, hence the -1: a
        // 16-wide indicator keeps its stroke within 16.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

void drawVisibleCheckBoxEdge(QCheckBox& box) {
    auto* style = new CheckBoxEdgeStyle;
    // QWidget::setStyle does not take ownership, so the box is made the parent that deletes the
    // style.
    style->setParent(&box);
    box.setStyle(style);
}

} // namespace zentik

/*
 * Draws a rounded, filled background of fixed height and lays a single content widget on top of
 * it.
 */
#include "DesignUI/Inspector/InspectorFieldBox.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

InspectorFieldBox::InspectorFieldBox(QWidget* content, int horizontalPadding, QWidget* parent)
    : QWidget(parent), content_(content) {
    setFixedHeight(boxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding, 0);
    layout->setSpacing(0);
    // The layout makes the content a child of the box. Vertical centring leaves the content at its
    // own height instead of stretching it to the box's.
    layout->addWidget(content, 1, Qt::AlignVCenter);
}

void InspectorFieldBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The colour is looked up at each paint, so a palette change needs no stored colour updated.
    painter.fillPath(box, toQColor(semanticColor(SemanticColor::quaternaryFill, paletteTheme(palette()))));
}

} // namespace zentik

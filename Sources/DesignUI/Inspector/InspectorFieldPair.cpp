#include "DesignUI/Inspector/InspectorFieldPair.hpp"

#include <QHBoxLayout>

namespace zentik {

InspectorFieldPair::InspectorFieldPair(QWidget* leading, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // Equal halves of whatever width the column has: neither field's own width hint may widen the row.
    for (QWidget* field : {leading, trailing}) {
        field->setSizePolicy(QSizePolicy::Ignored, field->sizePolicy().verticalPolicy());
        layout->addWidget(field, 1);
    }
}

} // namespace zentik

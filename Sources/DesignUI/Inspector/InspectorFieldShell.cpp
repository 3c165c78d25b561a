/*
 * Joins a label column and a boxed content widget into one row, without adding behaviour of its
 * own.
 */
#include "DesignUI/Inspector/InspectorFieldShell.hpp"

#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldLabel.hpp"

#include <QHBoxLayout>

namespace zentik {

InspectorFieldShell::InspectorFieldShell(const QString& label, QWidget* content, int contentPadding,
                                         QWidget* parent)
    : QWidget(parent), label_(new InspectorFieldLabel(label, labelWidth, labelMinimumScale)),
      box_(new InspectorFieldBox(content, contentPadding)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    // The box alone has a stretch factor, so extra width goes to it and the label keeps its
    // column.
    row->addWidget(box_, 1, Qt::AlignVCenter);
}

} // namespace zentik

#include "DesignUI/Inspector/InspectorFieldRow.hpp"

#include "DesignUI/Inspector/InspectorCommittedField.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include <QHBoxLayout>

namespace zentik {

InspectorFieldRow::InspectorFieldRow(std::initializer_list<InspectorCommittedField*> fields, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (InspectorCommittedField* field : fields) {
        field->lineEdit().setMinimumWidth(narrowestText);
        // The fields share what the column gives them, never widening the column.
        field->setMinimumWidth(1);
        layout->addWidget(field, 1, Qt::AlignVCenter);
    }
}

} // namespace zentik

/*
 * Puts a list of committed fields into one wrapping layout.
 */
#include "DesignUI/Inspector/InspectorFieldRow.hpp"

#include "DesignUI/Inspector/InspectorCommittedField.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"

namespace zentik {

InspectorFieldRow::InspectorFieldRow(std::initializer_list<InspectorCommittedField*> fields, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new InspectorWrappingLayout(this, spacing);
    for (InspectorCommittedField* field : fields) {
        // The field's inner line edit is prepared before the field joins the layout, which places
        // the whole field, label included, as one item.
        keepWholeTextVisible(field->lineEdit());
        layout->addStretchedWidget(field, true);
    }
}

} // namespace zentik

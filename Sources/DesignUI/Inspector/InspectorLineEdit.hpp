#pragma once

#include "DesignUI/Inspector/BoundLineEdit.hpp"

namespace zentik {

// The text field inside an inspector field box: borderless and without a background of its own (the box is
// its background), one line in the `control` font, with the row's label as its placeholder while empty.
class InspectorLineEdit final : public BoundLineEdit {
    Q_OBJECT

  public:
    explicit InspectorLineEdit(const QString& label, QWidget* parent = nullptr);
};

} // namespace zentik

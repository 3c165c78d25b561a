#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Inspector/BoundLineEdit.hpp"

namespace zentik {

// The hex text field of the colour editors: framed, placeholder "Hex", small monospaced digits. Its owner
// writes on `typed`, so showing a value never counts as the person's edit.
class ColorHexField final : public BoundLineEdit {
    Q_OBJECT

  public:
    explicit ColorHexField(QWidget* parent = nullptr);

    // Takes the colour's text as stored and shows it, except while the person is typing here; leaving the
    // field shows it then. `subjectChanged` (another node or stop) shows it even over the typed text.
    void showColor(const ColorValue& color, bool subjectChanged = false);

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace zentik

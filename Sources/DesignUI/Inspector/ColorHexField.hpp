#pragma once

#include "DesignFoundation/ColorValue.hpp"

#include <QLineEdit>

namespace zentik {

// The hex text field of the colour editors: framed, placeholder "Hex", small monospaced digits. Its owner
// writes on `textEdited`, so showing a value never counts as the person's edit.
class ColorHexField final : public QLineEdit {
  public:
    explicit ColorHexField(QWidget* parent = nullptr);

    // Shows the colour's text as stored, except while the person is typing here (the field has focus).
    void showColor(const ColorValue& color);
};

} // namespace zentik

#pragma once

#include "DesignFoundation/ColorValue.hpp"

#include <QAbstractButton>

namespace zentik {

// One fixed colour of the colour panel: a 22 × 22 rounded square of the colour, outlined in the accent when
// it is the panel's current colour text, else faintly. Named for assistive technology by its text.
class ColorSwatchButton final : public QAbstractButton {
  public:
    explicit ColorSwatchButton(ColorValue color, QWidget* parent = nullptr);

    const ColorValue& color() const noexcept { return color_; }
    bool isMarked() const noexcept { return marked_; }
    void setMarked(bool marked);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ColorValue color_;
    bool marked_ = false;
};

} // namespace zentik

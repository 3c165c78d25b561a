#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QAbstractButton>

#include <optional>

namespace zentik {

class PaintPreviewSwatch;

// A plain button, without bezel or background, whose whole face is a paint swatch: the paint row's swatch
// button and the shadow's colour well.
class PaintSwatchButton final : public QAbstractButton {
  public:
    PaintSwatchButton(int width, int height, QWidget* parent = nullptr);

    PaintPreviewSwatch& swatch() const noexcept { return *swatch_; }
    void setPaint(std::optional<Paint> paint);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PaintPreviewSwatch* swatch_;
};

} // namespace zentik

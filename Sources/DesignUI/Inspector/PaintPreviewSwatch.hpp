#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QBrush>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace zentik {

// The fill style of a paint over `box`: colours read as the inspector reads colour texts (unreadable ones
// transparent); gradient points are unit points of the box; stops keep their stored order, their locations
// limited to 0...1 as the painter needs them; a radial gradient ends radius × 100 pixels from its centre, at
// least 1, whatever the size of the box. A gradient without stops is transparent.
QBrush editorPaint(const Paint& paint, const QRectF& box);

// A small rounded swatch that draws any paint: the paint row's swatch button face and the gradient ramp.
// It writes nothing; its size is its fixed size.
class PaintPreviewSwatch final : public QWidget {
  public:
    PaintPreviewSwatch(std::optional<Paint> paint, int width, int height, QWidget* parent = nullptr);

    const std::optional<Paint>& paint() const noexcept { return paint_; }
    void setPaint(std::optional<Paint> paint);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Paint> paint_;
};

} // namespace zentik

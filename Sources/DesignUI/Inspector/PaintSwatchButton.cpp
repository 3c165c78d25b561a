#include "DesignUI/Inspector/PaintSwatchButton.hpp"

#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"

#include <utility>

namespace zentik {

PaintSwatchButton::PaintSwatchButton(int width, int height, QWidget* parent)
    : QAbstractButton(parent), swatch_(new PaintPreviewSwatch(std::nullopt, width, height, this)) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    // Clicks land on the button whichever part of the face they hit.
    swatch_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintSwatchButton::setPaint(std::optional<Paint> paint) {
    swatch_->setPaint(std::move(paint));
}

void PaintSwatchButton::paintEvent(QPaintEvent* /*event*/) {}

} // namespace zentik

/*
 * Shows a gradient as a swatch with stop handles below it, and turns a click on a handle into a
 * call of onSelectStop_ with that handle's position. setGradient matches the number of handles to
 * the stops, hands each one its stop and then lets placeChildren set the geometry. A resize runs
 * placeChildren alone, which reads the locations back from the handles.
 */
#include "DesignUI/Inspector/GradientRampEditor.hpp"

#include "DesignUI/Inspector/GradientStopEditing.hpp"
#include "DesignUI/Inspector/GradientStopHandle.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"

#include <cmath>
#include <utility>

namespace zentik {

namespace {

constexpr int swatchTop = 6;
constexpr int swatchHeight = 26;
constexpr int handleCenterY = 40;

} // namespace

GradientRampEditor::GradientRampEditor(std::function<void(std::size_t)> onSelectStop, QWidget* parent)
    : QWidget(parent), onSelectStop_(std::move(onSelectStop)),
      swatch_(new PaintPreviewSwatch(std::nullopt, 1, swatchHeight, this)) {
    setFixedHeight(rampHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradientRampEditor::setGradient(const Paint& paint, const std::vector<GradientStop>& stops,
                                     std::size_t selectedIndex) {
    swatch_->setPaint(paint);
    while (handles_.size() > stops.size()) {
        delete handles_.back();
        handles_.pop_back();
    }
    while (handles_.size() < stops.size()) {
        auto* handle = new GradientStopHandle(this);
        // Handles are added and deleted at the back alone, so the position captured here stays the
        // handle's index in handles_ for as long as it lives.
        const std::size_t position = handles_.size();
        connect(handle, &GradientStopHandle::clicked, this, [this, position] { onSelectStop_(position); });
        // Qt keeps a child hidden when it is created after its parent was shown, so a stop added
        // later needs this call.
        handle->show();
        handles_.push_back(handle);
    }
    const std::optional<std::size_t> selected = selectedStopPosition(stops, selectedIndex);
    for (std::size_t position = 0; position < stops.size(); ++position) {
        handles_[position]->setStop(stops[position], selected == position);
    }
    placeChildren();
}

void GradientRampEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void GradientRampEditor::placeChildren() {
    const int rampWidth = width();
    swatch_->setFixedSize(rampWidth > 0 ? rampWidth : 1, swatchHeight);
    swatch_->move(0, swatchTop);
    for (GradientStopHandle* handle : handles_) {
        const double centerX = stopHandleCenterX(rampWidth, handle->stop().location);
        // On a ramp 200 wide a stop at 0.25 is centred at 50, so its 16 wide handle starts at 42;
        // its top is 40 - 12 = 28.
        const auto left = static_cast<int>(std::lround(centerX - GradientStopHandle::width / 2.0));
        handle->move(left, handleCenterY - GradientStopHandle::height / 2);
    }
}

} // namespace zentik

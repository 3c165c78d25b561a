/*
 * Couples a labelled QSlider to a binding of a value in 0...1. The person's moves travel from the
 * slider's position to the binding, and refresh carries the binding's value back to the slider.
 * The slider does not follow the binding by itself, so refresh has to be called after a change
 * from elsewhere.
 */
#include "DesignUI/Inspector/ColorSlider.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <utility>

namespace zentik {

namespace {

constexpr int sliderLabelPixelSize = 10;
constexpr int sliderLabelWidth = 10;
constexpr int sliderLabelSpacing = 4;

int sliderPosition(double value) {
    // Limits the value, then rounds to the nearest step: 0.33333 gives 3333, and 1.2 gives 10000.
    return static_cast<int>(std::round(unitInterval(value) * ColorSlider::steps));
}

} // namespace

ColorSlider::ColorSlider(const QString& label, InspectorBinding<double> value, SRGBColor tint,
                         QWidget* parent)
    : QWidget(parent), value_(std::move(value)), label_(new QLabel(label, this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sliderLabelSpacing);
    label_->setFont(EditorDesignSystem::Typography::monospaced(sliderLabelPixelSize, QFont::DemiBold));
    label_->setFixedWidth(sliderLabelWidth);
    slider_->setRange(0, steps);
    slider_->setAccessibleName(label);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    setTint(tint);
    // actionTriggered comes for every move the person makes, before the value is set: the new place is the
    // slider position. A value set by refresh() triggers no action.
    connect(slider_, &QSlider::actionTriggered, this,
            [this](int /*action*/) { value_.set(static_cast<double>(slider_->sliderPosition()) / steps); });
    refresh();
}

void ColorSlider::refresh() {
    // Keeps the slider silent while it is set, also towards anything connected through slider().
    // The binding keeps its exact value even when the slider shows it rounded to a step.
    const QSignalBlocker blocker(slider_);
    slider_->setValue(sliderPosition(value_.get()));
}

void ColorSlider::setTint(SRGBColor tint) {
    // Changes a copy of the slider's own palette, so its other colours stay as they are.
    QPalette palette = slider_->palette();
    palette.setColor(QPalette::Highlight, toQColor(tint));
    slider_->setPalette(palette);
}

void ColorSlider::setLabelColor(SRGBColor color) {
    setWidgetTextColor(*label_, color);
}

} // namespace zentik

/*
 * Builds the controls for an animation's delay and duration and keeps them in step with two
 * bindings. The stepper, slider and presets write a binding directly, and the seconds field is
 * built on the duration binding. showSummary() is the way back: it sets the header text from the
 * record it is given, then has the delay controls and the field refresh themselves. refreshDelay()
 * reads both bindings, because the slider's range depends on the delay and the duration together.
 * holdsSliderRange_ freezes that range between press and release.
 */
#include "DesignUI/Inspector/AnimationTimingSection.hpp"

#include "DesignCommands/PropertyRules.hpp"

#include "DesignUI/Inspector/AnimationTimeText.hpp"
#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentik {

namespace {

constexpr int timingPadding = 10;
constexpr int timingSpacing = 10;
constexpr int timingDelaySpacing = 5;
constexpr int timingDurationSpacing = 6;
constexpr qreal timingCornerRadius = 7;
constexpr double timingFillOpacity = 0.07;
constexpr int timingTextPixelSize = 11;
constexpr int timingPresetPixelSize = 10;
constexpr int timingSecondsFieldWidth = 108;
constexpr int timingStepperIconSize = 10;

// A delay in whole slider steps; rounded, as 0.15 / 0.05 is 2.9999999999999996.
int sliderSteps(double seconds) {
    return static_cast<int>(std::lround(seconds / AnimationTimingSection::delayStep));
}

QLabel* timingLabel(const QString& text, QFont::Weight weight) {
    auto* label = new QLabel(text);
    label->setFont(EditorDesignSystem::Typography::interfaceFont(timingTextPixelSize, weight));
    return label;
}

} // namespace

// The seconds field is built from the member duration_, as the parameter of that name has already
// been moved from. This relies on duration_ being declared before seconds_, since members are
// initialized in declaration order.
AnimationTimingSection::AnimationTimingSection(InspectorBinding<double> delay,
                                               InspectorBinding<double> duration,
                                               std::vector<DurationPreset> durationPresets, QWidget* parent)
    : QWidget(parent), delay_(std::move(delay)), duration_(std::move(duration)),
      header_(timingLabel(QStringLiteral("Timing"), QFont::DemiBold)), summary_(new ElidingLabel),
      startsAfter_(timingLabel(QStringLiteral("Starts after"), QFont::Medium)),
      lastsFor_(timingLabel(QStringLiteral("Lasts for"), QFont::Medium)), stepperText_(new ElidingLabel),
      decrement_(new QToolButton), increment_(new QToolButton), slider_(new QSlider(Qt::Horizontal)),
      seconds_(new InspectorNumberField(QStringLiteral("Seconds"), duration_)) {
    summary_->setFont(EditorDesignSystem::Typography::monospaced(timingTextPixelSize));
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(header_);
    headerRow->addStretch(1);
    headerRow->addWidget(summary_);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(timingPadding, timingPadding, timingPadding, timingPadding);
    stack->setSpacing(timingSpacing);
    stack->addLayout(headerRow);
    stack->addWidget(makeDelayGroup());
    stack->addWidget(makeDurationGroup(durationPresets));
    applyColors();
}

QWidget* AnimationTimingSection::makeDelayGroup() {
    stepperText_->setFont(EditorDesignSystem::Typography::monospaced(timingTextPixelSize));
    for (QToolButton* button : {decrement_, increment_}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(timingStepperIconSize, timingStepperIconSize));
    }
    decrement_->setAccessibleName(QStringLiteral("Decrement"));
    increment_->setAccessibleName(QStringLiteral("Increment"));
    // The buttons go through stepDelay(), which applies the stepper's limits; the slider writes
    // its own position and is bounded by its range instead.
    connect(decrement_, &QToolButton::clicked, this, [this] { stepDelay(-delayStep); });
    connect(increment_, &QToolButton::clicked, this, [this] { stepDelay(delayStep); });
    auto* stepperRow = new QHBoxLayout;
    stepperRow->setContentsMargins(0, 0, 0, 0);
    stepperRow->addWidget(startsAfter_);
    stepperRow->addStretch(1);
    stepperRow->addWidget(stepperText_);
    stepperRow->addWidget(decrement_);
    stepperRow->addWidget(increment_);

    slider_->setSingleStep(1);
    slider_->setAccessibleName(QStringLiteral("Starts after"));
    // From here until release, refreshDelay() moves the handle but leaves the range alone.
    connect(slider_, &QSlider::sliderPressed, this, [this] { holdsSliderRange_ = true; });
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        // Cleared before the refresh, which would otherwise keep the old range. After a drag to
        // 1.5 s with a duration of 1 s, the range now becomes 2.5 s, or 50 steps.
        holdsSliderRange_ = false;
        refreshDelay();
    });
    // Every move of the person (a drag, a click on the track, a key) comes as an action with the new place
    // already set; a value shown by refreshDelay() triggers none.
    connect(slider_, &QSlider::actionTriggered, this, [this](int /*action*/) {
        // Reads sliderPosition() and not value(), because Qt emits actionTriggered before value()
        // follows the move. Step 30 writes a delay of 1.5 s.
        delay_.set(static_cast<double>(slider_->sliderPosition()) * delayStep);
    });

    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(timingDelaySpacing);
    column->addLayout(stepperRow);
    column->addWidget(slider_);
    return group;
}

QWidget* AnimationTimingSection::makeDurationGroup(const std::vector<DurationPreset>& presets) {
    seconds_->setLargestMagnitude(longestAnimationTime);
    // Beside its label and padding the box keeps room for "000.00", so 0.48 never scrolls to ".48".
    const int shellWidth = InspectorFieldShell::labelWidth + InspectorFieldShell::spacing +
                           2 * InspectorFieldBox::textPadding +
                           textFieldWidth(seconds_->lineEdit(), QStringLiteral("000.00"));
    // The fixed width is a minimum: a font that needs more room for the sample text widens the
    // field beyond it.
    seconds_->setFixedWidth(std::max(timingSecondsFieldWidth, shellWidth));
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->addWidget(lastsFor_);
    fieldRow->addStretch(1);
    fieldRow->addWidget(seconds_);

    // In a narrow column the presets wrap to another line instead of widening the inspector.
    auto* presetLine = new QWidget;
    auto* presetRow = new InspectorWrappingLayout(presetLine, timingDurationSpacing);
    presetRow->setContentsMargins(0, 0, 0, 0);
    for (const DurationPreset& preset : presets) {
        auto* button = new QPushButton(preset.title + QLatin1Char(' ') + secondsText(preset.value, 1));
        button->setFont(
            EditorDesignSystem::Typography::interfaceFont(timingPresetPixelSize, QFont::DemiBold));
        // Copied for the handler, because the preset list belongs to the constructor's argument
        // and is gone by the time a button is clicked.
        const double value = preset.value;
        connect(button, &QPushButton::clicked, this, [this, value] { duration_.set(value); });
        // Kept in the order of the presets, so presetButton(index) matches the index in the list
        // given to the constructor.
        presetButtons_.push_back(button);
        presetRow->addWidget(button);
    }

    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(timingDurationSpacing);
    column->addLayout(fieldRow);
    column->addWidget(presetLine);
    return group;
}

void AnimationTimingSection::showSummary(const EditorAnimationSummary& summary) {
    // This text comes from the record passed in, while the refreshes below read the bindings. The
    // bindings must therefore already give the same animation's values when this is called.
    summary_->setFullText(secondsText(summary.delay, 2) + QStringLiteral(" - ") +
                          secondsText(summary.duration, 2));
    refreshDelay();
    seconds_->refresh(false);
}

double AnimationTimingSection::sliderRangeEnd() const {
    // The inverse of sliderSteps(): a maximum of 40 steps stands for 2 s.
    return static_cast<double>(slider_->maximum()) * delayStep;
}

void AnimationTimingSection::stepDelay(double step) {
    const double stepped = delay_.get() + step;
    // Holds the result within 0 and longestStepperDelay: 0.03 less a step gives 0, and 9.98 plus a
    // step gives 10. A stored delay of 12 also lands on 10 when decremented. Values are not
    // snapped to the step grid, so 0.48 goes to 0.53. A result that is not a number fails the
    // first comparison and becomes 0.
    delay_.set(stepped > 0 ? (stepped < longestStepperDelay ? stepped : longestStepperDelay) : 0);
}

// Shows the bound delay without writing it. The buttons are disabled at the limits stepDelay()
// would hold them to.
void AnimationTimingSection::refreshDelay() {
    const double delay = delay_.get();
    stepperText_->setFullText(secondsText(delay, 2));
    decrement_->setEnabled(delay > 0);
    increment_->setEnabled(delay < longestStepperDelay);
    const QSignalBlocker blocker(slider_);
    if (!holdsSliderRange_) {
        // The range ends where the animation does, but not below shortestSliderRange: a delay and
        // duration of 0.5 s each end at 1 s, so the slider still offers 2 s, or 40 steps.
        const double end = delay + duration_.get();
        slider_->setRange(0, sliderSteps(end > shortestSliderRange ? std::min(end, longestAnimationTime)
                                                                   : shortestSliderRange));
    }
    // Comes after setRange(), because the slider clamps a value to its current range: a delay of 3
    // s needs step 60 and would stop at 40 under the old 2 s range. The handle shows the nearest
    // step, so 0.48 s sits at step 10, while the text and the binding keep 0.48.
    slider_->setValue(sliderSteps(delay));
}

void AnimationTimingSection::paintEvent(QPaintEvent* /*event*/) {
    SRGBColor fill = semanticColor(SemanticColor::secondary, paletteTheme(palette()));
    // Scales the color's own opacity instead of replacing it: 0.5 would become 0.035.
    fill.opacity *= timingFillOpacity;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), timingCornerRadius, timingCornerRadius);
    painter.fillPath(shape, toQColor(fill));
}

void AnimationTimingSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The background needs no work here, as paintEvent() reads the palette afresh; the label
    // colors and icons are stored in the child widgets and have to be set again.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void AnimationTimingSection::applyColors() {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    setWidgetTextColor(*header_, secondary);
    setWidgetTextColor(*summary_, secondary);
    const QColor symbolTint = toQColor(theme.strongForeground());
    // The tint is part of the icon, so a new palette needs new icons.
    decrement_->setIcon(SymbolIcons::icon("minus", symbolTint));
    increment_->setIcon(SymbolIcons::icon("plus", symbolTint));
}

} // namespace zentik

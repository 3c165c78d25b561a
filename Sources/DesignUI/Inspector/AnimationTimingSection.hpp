#pragma once

#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace zentik {

class InspectorNumberField;

// When the animation starts and how long it runs: a "Timing" header with "<delay>s - <duration>s"; the delay
// through a stepper (0.05 s steps within 0 ... 10) and a slider (0.05 s steps over 0 ... max(2, delay +
// duration), never past longestAnimationTime); the duration through the "Seconds" field, which refuses more
// than longestAnimationTime, and one button per preset. Every change writes its
// binding at once, a preset even when it equals the duration.
//
// The slider's range is held while the person drags it: each write of the delay would otherwise widen the
// range under the pointer, and a pointer held at the right end would keep raising the delay.
class AnimationTimingSection final : public QWidget {
    Q_OBJECT

  public:
    struct DurationPreset {
        QString title;
        double value = 0;
    };

    static constexpr double delayStep = 0.05;
    static constexpr double longestStepperDelay = 10;
    static constexpr double shortestSliderRange = 2;

    AnimationTimingSection(InspectorBinding<double> delay, InspectorBinding<double> duration,
                           std::vector<DurationPreset> durationPresets, QWidget* parent = nullptr);

    void showSummary(const EditorAnimationSummary& summary);

    ElidingLabel& summaryText() const noexcept { return *summary_; }
    ElidingLabel& stepperText() const noexcept { return *stepperText_; }
    QToolButton& decrementButton() const noexcept { return *decrement_; }
    QToolButton& incrementButton() const noexcept { return *increment_; }
    QSlider& delaySlider() const noexcept { return *slider_; }
    InspectorNumberField& secondsField() const noexcept { return *seconds_; }
    QPushButton& presetButton(std::size_t index) const { return *presetButtons_.at(index); }
    // The delay range the slider offers, in seconds.
    double sliderRangeEnd() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeDelayGroup();
    QWidget* makeDurationGroup(const std::vector<DurationPreset>& presets);
    void stepDelay(double step);
    void refreshDelay();
    void applyColors();

    InspectorBinding<double> delay_;
    InspectorBinding<double> duration_;
    QLabel* header_;
    ElidingLabel* summary_;
    QLabel* startsAfter_;
    QLabel* lastsFor_;
    ElidingLabel* stepperText_;
    QToolButton* decrement_;
    QToolButton* increment_;
    QSlider* slider_;
    InspectorNumberField* seconds_;
    std::vector<QPushButton*> presetButtons_;
    bool holdsSliderRange_ = false;
};

} // namespace zentik

#pragma once

#include "DesignUI/Inspector/AnimationEasingPreset.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace zentik {

class AdvancedBezierFields;
class BezierCurveEditor;
class EasingPresetGrid;

// The easing of the selected animation: a title row naming the matching preset, the curve editor, the
// preset grid and the "Advanced" fields, all showing the current easing, which is the unsaved curve of a
// handle drag (the draft) while there is one, else the stored easing. The editor stores nothing itself; it
// reports a chosen preset, a curve to preview (none ending the preview) and a curve to store.
//
// The draft is set by every preview of a drag and cleared by a commit, a preset, a committed field and by a
// change of the shown animation or of its stored easing (an undo in the middle of a drag, say); every clear
// also ends the preview. The first summary shown clears nothing.
class EasingInspectorSection final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int spacing = 12;

    struct Callbacks {
        std::function<void(AnimationEasingPreset)> onPreset;
        std::function<void(const std::optional<AnimationEasing>&)> onPreview;
        std::function<void(const AnimationEasing&)> onCommit;
    };

    explicit EasingInspectorSection(Callbacks callbacks, QWidget* parent = nullptr);

    // Shows the animation's easing; a summary of another animation or with another stored easing than the
    // one shown before drops the draft.
    void showSummary(const EditorAnimationSummary& summary);
    // Forgets the shown animation and the draft without reporting anything, as when the editor is made anew.
    void forgetSummary();

    AnimationEasing currentEasing() const;
    const std::optional<AnimationEasing>& draftEasing() const noexcept { return draft_; }

    QLabel& presetTitle() const noexcept { return *presetTitle_; }
    BezierCurveEditor& curveEditor() const noexcept { return *curve_; }
    EasingPresetGrid& presetGrid() const noexcept { return *grid_; }
    QToolButton& advancedToggle() const noexcept { return *advancedToggle_; }
    AdvancedBezierFields& advancedFields() const noexcept { return *fields_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void previewDraft(const AnimationEasing& easing);
    void clearDraft();
    void commit(const AnimationEasing& easing);
    void choosePreset(AnimationEasingPreset preset);
    void showCurrentEasing();
    void applyColors();

    Callbacks callbacks_;
    std::optional<EditorAnimationSummary> shown_;
    std::optional<AnimationEasing> draft_;
    QLabel* title_;
    QLabel* presetTitle_;
    BezierCurveEditor* curve_;
    EasingPresetGrid* grid_;
    QToolButton* advancedToggle_;
    AdvancedBezierFields* fields_;
};

} // namespace zentik

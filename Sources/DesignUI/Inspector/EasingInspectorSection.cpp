/*
 * Holds the title, curve editor, preset grid and number fields to one easing. User input arrives
 * through callbacks: a handle drag calls previewDraft(), a finished curve or field commit(), a
 * cell choosePreset(). Each of them changes draft_, reports outwards and ends in
 * showCurrentEasing(), which hands the result of currentEasing() to the child widgets. Stored
 * values come back only through showSummary(), so a commit shows once the owner has sent the new
 * summary.
 */
#include "DesignUI/Inspector/EasingInspectorSection.hpp"

#include "DesignUI/Inspector/AdvancedBezierFields.hpp"
#include "DesignUI/Inspector/BezierCurveEditor.hpp"
#include "DesignUI/Inspector/EasingPresetGrid.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

constexpr int easingTitlePixelSize = 11;
constexpr int easingDisclosureIconSize = 10;

} // namespace

EasingInspectorSection::EasingInspectorSection(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)), title_(new QLabel(QStringLiteral("Easing"))),
      presetTitle_(new QLabel),
      curve_(new BezierCurveEditor([this](const AnimationEasing& easing) { previewDraft(easing); },
                                   [this](const AnimationEasing& easing) { commit(easing); })),
      grid_(new EasingPresetGrid([this](AnimationEasingPreset preset) { choosePreset(preset); })),
      advancedToggle_(new QToolButton),
      fields_(new AdvancedBezierFields([this] { return currentEasing(); },
                                       [this](const AnimationEasing& easing) { commit(easing); })) {
    title_->setFont(EditorDesignSystem::Typography::interfaceFont(easingTitlePixelSize, QFont::DemiBold));
    presetTitle_->setFont(EditorDesignSystem::Typography::interfaceFont(easingTitlePixelSize, QFont::Medium));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    titleRow->addWidget(presetTitle_);

    advancedToggle_->setText(QStringLiteral("Advanced"));
    advancedToggle_->setCheckable(true);
    advancedToggle_->setAutoRaise(true);
    // A disclosure, not a toggle button: open or closed shows in its chevron alone.
    advancedToggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    advancedToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advancedToggle_->setFont(
        EditorDesignSystem::Typography::interfaceFont(easingTitlePixelSize, QFont::Medium));
    // The button already has its new checked state when this signal comes, so applyColors() picks
    // the matching chevron.
    connect(advancedToggle_, &QToolButton::toggled, this, [this](bool open) {
        fields_->setVisible(open);
        applyColors();
    });
    // The toggle starts unchecked without sending a signal, so the fields are hidden by hand to
    // agree with it.
    fields_->setVisible(false);

    // The child widgets were made without a parent; adding them to this widget's layout makes them
    // its children, which then die with it.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    stack->addLayout(titleRow);
    stack->addWidget(curve_);
    stack->addWidget(grid_);
    stack->addWidget(advancedToggle_, 0, Qt::AlignLeft);
    stack->addWidget(fields_);
    applyColors();
    showCurrentEasing();
}

void EasingInspectorSection::showSummary(const EditorAnimationSummary& summary) {
    // Both comparisons need the previous summary, so they come before shown_ is overwritten. A
    // summary with the same id and easing, sent for some other change in the middle of a drag,
    // leaves the draft alone.
    const bool otherAnimation = shown_ && shown_->id != summary.id;
    const bool changed = otherAnimation || (shown_ && !(shown_->timing.easing == summary.timing.easing));
    shown_ = summary;
    if (otherAnimation) {
        // A drag of another animation's curve must not be stored on this one.
        curve_->cancelDrag();
    }
    // Runs after shown_ is replaced, so a preview callback that asks for currentEasing() gets the
    // new animation's easing.
    if (changed && draft_) {
        clearDraft();
    }
    showCurrentEasing();
}

// Resets draft_ directly because clearDraft() would call onPreview. The widgets keep their last
// look until the next showSummary(), which then counts as the first one.
void EasingInspectorSection::forgetSummary() {
    shown_.reset();
    curve_->cancelDrag();
    draft_.reset();
}

// With neither a draft nor a shown animation the result is linear, so callers need no empty case.
AnimationEasing EasingInspectorSection::currentEasing() const {
    if (draft_) {
        return *draft_;
    }
    return shown_ ? shown_->timing.easing : AnimationEasing::linear();
}

void EasingInspectorSection::previewDraft(const AnimationEasing& easing) {
    draft_ = easing;
    showCurrentEasing();
    callbacks_.onPreview(easing);
}

void EasingInspectorSection::clearDraft() {
    draft_.reset();
    callbacks_.onPreview(std::nullopt);
}

// The preview ends before the curve is stored, and the refresh comes last so that a summary
// delivered from inside onCommit is what shows. The argument must not refer into draft_, whose
// value is destroyed before onCommit reads it.
void EasingInspectorSection::commit(const AnimationEasing& easing) {
    clearDraft();
    callbacks_.onCommit(easing);
    showCurrentEasing();
}

void EasingInspectorSection::choosePreset(AnimationEasingPreset preset) {
    clearDraft();
    callbacks_.onPreset(preset);
    showCurrentEasing();
}

void EasingInspectorSection::showCurrentEasing() {
    const AnimationEasing easing = currentEasing();
    const AnimationEasingPreset preset = matchingPreset(easing);
    // The namespace is spelled out because the member presetTitle() hides the free function of
    // that name.
    presetTitle_->setText(QString::fromUtf8(zentik::presetTitle(preset)));
    curve_->setEasing(easing);
    grid_->setSelected(preset);
    // No value is passed on here: the fields were given currentEasing() as their source, so draft_
    // and shown_ must be up to date before this call.
    for (std::size_t index = 0; index < 4; ++index) {
        fields_->field(index).refresh(false);
    }
}

void EasingInspectorSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void EasingInspectorSection::applyColors() {
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, paletteTheme(palette()));
    setWidgetTextColor(*title_, secondary);
    setWidgetTextColor(*presetTitle_, secondary);
    advancedToggle_->setIcon(SymbolIcons::icon(
        advancedToggle_->isChecked() ? "chevron.down" : "chevron.right", toQColor(secondary)));
    advancedToggle_->setIconSize(QSize(easingDisclosureIconSize, easingDisclosureIconSize));
}

} // namespace zentik

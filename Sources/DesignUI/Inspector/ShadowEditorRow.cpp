/*
 * Edits one optional shadow through a binding. A click, typed text or changed number builds a
 * whole new shadow from what `style_` holds at that moment, using the shadow rules, and passes it
 * to `write`. That sets the binding and calls `refresh`, which reads it back into the controls, so
 * they follow the bound value rather than the input. `refresh` touches every control without a
 * null check, so all of them must be built before its first call.
 */
#include "DesignUI/Inspector/ShadowEditorRow.hpp"

#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/EditorHexString.hpp"
#include "DesignUI/Inspector/InspectorFieldRow.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorWrappingLayout.hpp"
#include "DesignUI/Inspector/LineEditTextFit.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/VisibleCheckBoxEdge.hpp"

#include <QCheckBox>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

ColorValue shadowColorOrBlack(const std::optional<StyleEffect>& shadow) {
    return shadow ? shadow->color : ColorValue::black;
}

} // namespace

// The checkbox writes on `clicked`, which Qt does not send for `setChecked`; `refresh` can
// therefore set the box without causing another write.
ShadowEditorRow::ShadowEditorRow(InspectorBinding<std::optional<StyleEffect>> style,
                                 std::shared_ptr<ColorChooser> colorChooser, QWidget* parent)
    : InspectorBoundControl(parent), style_(std::move(style)), colorChooser_(std::move(colorChooser)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(spacing);
    toggle_ = new QCheckBox(QStringLiteral("Shadow"), this);
    toggle_->setFont(EditorDesignSystem::Typography::badge());
    drawVisibleCheckBoxEdge(*toggle_);
    // Off drops the shadow's values: on again starts from the default shadow.
    connect(toggle_, &QCheckBox::clicked, this,
            [this](bool on) { write(on ? std::optional<StyleEffect>(defaultShadow()) : std::nullopt); });
    stack->addWidget(toggle_, 0, Qt::AlignLeft);
    stack->addWidget(buildColorRow());
    stack->addWidget(buildOffsetRow());
    // Comes last because the two rows fill `numberFields_` between them: the colour row adds the
    // opacity field, the offset row the other three.
    refresh(true);
}

QWidget* ShadowEditorRow::buildColorRow() {
    colorRow_ = new QWidget(this);
    auto* layout = new InspectorWrappingLayout(colorRow_, fieldSpacing);
    colorWell_ = new PaintSwatchButton(colorWellWidth, colorWellHeight, colorRow_);
    connect(colorWell_, &PaintSwatchButton::clicked, this, [this] { chooseColor(); });
    hexField_ = new ColorHexField(colorRow_);
    hexField_->setPlaceholderText(QStringLiteral("Color"));
    // Writes as the text is typed, so the binding may hold an unfinished colour; `write` then
    // refreshes with an unchanged subject.
    connect(hexField_, &ColorHexField::typed, this,
            [this](const QString& text) { write(shadowWithHex(style_.get(), text.toStdString())); });
    InspectorNumberField* alpha = numberFieldFor("Alpha", ShadowNumber::opacity);
    keepWholeTextVisible(*hexField_);
    keepWholeTextVisible(alpha->lineEdit());
    layout->addStretchedWidget(colorWell_, false);
    layout->addStretchedWidget(hexField_, true);
    layout->addStretchedWidget(alpha, true);
    return colorRow_;
}

QWidget* ShadowEditorRow::buildOffsetRow() {
    offsetRow_ =
        new InspectorFieldRow({numberFieldFor("X", ShadowNumber::x), numberFieldFor("Y", ShadowNumber::y),
                               numberFieldFor("Blur", ShadowNumber::blur)},
                              this);
    return offsetRow_;
}

// The getter and setter read the binding on each call instead of keeping a copy, so an edit to one
// number builds on the latest values of the others. The field is stored under its enum value,
// where `refresh` and `numberField` find it; a new `ShadowNumber` needs a larger array.
InspectorNumberField* ShadowEditorRow::numberFieldFor(const char* label, ShadowNumber field) {
    auto* shown = new InspectorNumberField(
        QString::fromLatin1(label),
        {[this, field] { return shadowNumber(style_.get(), field); },
         [this, field](const double& value) { write(shadowWithNumber(style_.get(), field, value)); }});
    numberFields_[static_cast<std::size_t>(field)] = shown;
    return shown;
}

InspectorNumberField& ShadowEditorRow::numberField(ShadowNumber field) const {
    return *numberFields_.at(static_cast<std::size_t>(field));
}

QColor ShadowEditorRow::shownColor() const {
    return toQColor(displayColor(shadowColorOrBlack(style_.get())));
}

void ShadowEditorRow::chooseColor() {
    // Without a chosen colour nothing is written. The shadow is read again after the chooser
    // returns, so the new colour goes onto the shadow as it is then.
    const std::optional<QColor> chosen = colorChooser_->chooseColor(shownColor(), window());
    if (chosen) {
        write(shadowWithColor(style_.get(), editorHexString(*chosen)));
    }
}

// The visibility of both rows and the checkbox come from one read of the binding, so they agree.
// The number fields read it again through their own getters. `subjectChanged` is only passed on to
// the text controls: true on the first fill, false after the row's own writes.
void ShadowEditorRow::refresh(bool subjectChanged) {
    const std::optional<StyleEffect> shadow = style_.get();
    toggle_->setChecked(shadow.has_value());
    colorRow_->setVisible(shadow.has_value());
    offsetRow_->setVisible(shadow.has_value());
    colorWell_->setPaint(Paint::solid(shadowColorOrBlack(shadow)));
    // Without a shadow the hex field gets a default-constructed colour, while the well above falls
    // back to black.
    const ColorValue text = shadow ? shadow->color : ColorValue();
    hexField_->showColor(text, subjectChanged);
    for (InspectorNumberField* field : numberFields_) {
        field->refresh(subjectChanged);
    }
}

// The binding is set first, since `refresh` shows what it reads back from there.
void ShadowEditorRow::write(const std::optional<StyleEffect>& shadow) {
    style_.set(shadow);
    refresh(false);
}

} // namespace zentik

#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"
#include "DesignUI/Inspector/ShadowEditorRules.hpp"

#include <QColor>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;

namespace zentik {

class ColorChooser;
class ColorHexField;
class InspectorNumberField;
class PaintSwatchButton;

// The drop shadow of a node: the "Shadow" checkbox, and while there is a shadow its colour (a colour well
// that opens the colour dialog, the hex text, "Alpha") and its "X", "Y" and "Blur". Every change writes a
// whole shadow, or none, through the binding; the row keeps no state.
class ShadowEditorRow final : public InspectorBoundControl {
    Q_OBJECT

  public:
    static constexpr int spacing = 6;
    static constexpr int fieldSpacing = 8;
    static constexpr int colorWellWidth = 32;
    static constexpr int colorWellHeight = 28;

    ShadowEditorRow(InspectorBinding<std::optional<StyleEffect>> style,
                    std::shared_ptr<ColorChooser> colorChooser, QWidget* parent = nullptr);

    void refresh(bool subjectChanged) override;

    QCheckBox& toggle() const noexcept { return *toggle_; }
    PaintSwatchButton& colorWell() const noexcept { return *colorWell_; }
    // The colour the well shows: the shadow's colour as previews draw it, black without a shadow.
    QColor shownColor() const;
    ColorHexField& hexField() const noexcept { return *hexField_; }
    InspectorNumberField& numberField(ShadowNumber field) const;
    QWidget& colorRow() const noexcept { return *colorRow_; }
    QWidget& offsetRow() const noexcept { return *offsetRow_; }

  private:
    QWidget* buildColorRow();
    QWidget* buildOffsetRow();
    InspectorNumberField* numberFieldFor(const char* label, ShadowNumber field);
    void chooseColor();
    void write(const std::optional<StyleEffect>& shadow);

    InspectorBinding<std::optional<StyleEffect>> style_;
    std::shared_ptr<ColorChooser> colorChooser_;
    QCheckBox* toggle_ = nullptr;
    QWidget* colorRow_ = nullptr;
    PaintSwatchButton* colorWell_ = nullptr;
    ColorHexField* hexField_ = nullptr;
    QWidget* offsetRow_ = nullptr;
    std::array<InspectorNumberField*, 4> numberFields_{};
};

} // namespace zentik

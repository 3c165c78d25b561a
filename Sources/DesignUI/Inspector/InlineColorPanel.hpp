#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace zentik {

class ColorHexField;
class ColorSlider;
class ColorSwatchButton;

// The compact editor of one colour binding: 16 fixed swatches, sliders for red, green, blue and alpha, and
// the hex text. Swatches write their text, sliders the canonical text of the new channels, the hex field the
// trimmed text as typed (blank writes nothing). It keeps no state: refresh shows the binding again.
class InlineColorPanel final : public InspectorBoundControl {
  public:
    explicit InlineColorPanel(InspectorBinding<ColorValue> color, QWidget* parent = nullptr);

    void refresh(bool subjectChanged) override;

    static constexpr std::array<std::string_view, 16> swatchTexts{
        "#000000", "#344054", "#667085", "#FFFFFF", "#EF4444", "#F97316", "#F59E0B", "#84CC16",
        "#22C55E", "#14B8A6", "#06B6D4", "#3B82F6", "#6366F1", "#8B5CF6", "#D946EF", "#EC4899",
    };

    const std::vector<ColorSwatchButton*>& swatches() const noexcept { return swatches_; }
    ColorSlider& slider(ColorChannel channel) const;
    ColorHexField& hexField() const noexcept { return *hexField_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void write(const ColorValue& color);
    void writeChannel(ColorChannel channel, double value);
    void applyTheme(const DesignEditorTheme& theme);

    InspectorBinding<ColorValue> color_;
    DesignEditorTheme theme_;
    std::vector<ColorSwatchButton*> swatches_;
    std::array<ColorSlider*, 4> sliders_{};
    ColorHexField* hexField_ = nullptr;
};

} // namespace zentik

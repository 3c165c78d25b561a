#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"

#include <array>
#include <memory>

namespace zentik {

class ColorChooser;
class EditorSession;
class InspectorIntField;
class InspectorNumberField;
class InspectorOptionalNumberField;
class PaintEditorRow;
class ShadowEditorRow;

// "Appearance": the fill ("Text" for text nodes) and stroke paints, "Stroke W", "Radius" and "Opacity", the
// shadow, and for text nodes "Size" and "Weight". Every edit sends the node's whole current style with one
// field replaced as one undoable edit; nothing is clamped, and a refused edit is dropped.
class InspectorAppearanceSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    InspectorAppearanceSection(EditorSession& session, std::shared_ptr<ColorChooser> colorChooser,
                               QWidget* parent = nullptr);

    PaintEditorRow& fillRow() const noexcept { return *fill_; }
    PaintEditorRow& strokeRow() const noexcept { return *stroke_; }
    // "Stroke W", "Radius" and "Opacity".
    const std::array<InspectorNumberField*, 3>& numberFields() const noexcept { return numbers_; }
    ShadowEditorRow& shadowRow() const noexcept { return *shadow_; }
    QWidget& textRow() const noexcept { return *textRow_; }
    InspectorOptionalNumberField& fontSizeField() const noexcept { return *fontSize_; }
    InspectorIntField& fontWeightField() const noexcept { return *fontWeight_; }

  protected:
    void arrangeRows(const DesignNode& node) override;
    void resetLocalState() override;

  private:
    StyleProperties style() const;
    void writeStyle(const StyleProperties& style);
    // A binding to one field of the style: reads the shown node's, writes the whole style with it replaced.
    template <class Value> InspectorBinding<Value> styleBinding(Value StyleProperties::*field);
    InspectorBinding<double> styleNumberBinding(double StyleProperties::*field);
    InspectorBinding<std::optional<StyleEffect>> shadowBinding();

    EditorSession& session_;
    PaintEditorRow* fill_ = nullptr;
    PaintEditorRow* stroke_ = nullptr;
    std::array<InspectorNumberField*, 3> numbers_{};
    ShadowEditorRow* shadow_ = nullptr;
    QWidget* textRow_ = nullptr;
    InspectorOptionalNumberField* fontSize_ = nullptr;
    InspectorIntField* fontWeight_ = nullptr;
};

} // namespace zentik

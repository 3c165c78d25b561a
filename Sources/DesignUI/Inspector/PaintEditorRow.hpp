#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"
#include "DesignUI/Inspector/PaintEditorRowRules.hpp"

#include <array>
#include <optional>

class QAction;
class QLabel;
class QToolButton;

namespace zentik {

class ColorHexField;
class GradientPaintPanel;
class InlineColorPanel;
class PaintSwatchButton;

// One optional paint of a node's style: a header with the label, a swatch button that opens the colour
// panel, the paint-kind menu and, while there is a paint, a remove button; under it the colour panel when
// open, then the editor of the paint's kind (hex text, gradient editor) or "No paint". Every change goes
// through the paint binding; the selected stop and the panel's state are the row's own, kept while it
// stays on screen.
class PaintEditorRow final : public InspectorBoundControl {
    Q_OBJECT

  public:
    static constexpr int labelWidth = 50;
    static constexpr int spacing = 8;
    // The label column and the header's spacing, so editors line up with the swatch.
    static constexpr int editorIndent = labelWidth + spacing;
    static constexpr int swatchWidth = 32;
    static constexpr int swatchHeight = 28;

    PaintEditorRow(const QString& label, InspectorBinding<std::optional<Paint>> paint,
                   QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void refresh(bool subjectChanged) override;
    // Back to the first stop and the colour panel closed, as when the row comes on screen.
    void resetLocalState();

    const PaintRowState& localState() const noexcept { return state_; }
    QLabel& label() const noexcept { return *label_; }
    PaintSwatchButton& swatchButton() const noexcept { return *swatchButton_; }
    QToolButton& kindMenuButton() const noexcept { return *kindButton_; }
    QLabel& kindName() const noexcept { return *kindName_; }
    QAction& kindAction(PaintKindEntry entry) const;
    QToolButton& removeButton() const noexcept { return *removeButton_; }
    QWidget& colorPanelBox() const noexcept { return *colorPanelBox_; }
    InlineColorPanel& colorPanel() const noexcept { return *colorPanel_; }
    QWidget& hexRow() const noexcept { return *hexRow_; }
    ColorHexField& hexField() const noexcept { return *hexField_; }
    GradientPaintPanel& linearEditor() const noexcept { return *linearEditor_; }
    GradientPaintPanel& radialEditor() const noexcept { return *radialEditor_; }
    QLabel& noPaintLabel() const noexcept { return *noPaint_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildKindMenuButton(QWidget* parent);
    QWidget* buildHexRow();
    GradientPaintPanel* buildGradientEditor(GradientShape shape);
    QWidget* indented(QWidget* content);
    void apply(const PaintRowOutcome& outcome);
    void write(const std::optional<Paint>& paint);
    void applyLook();
    void tintKindSymbols();

    InspectorBinding<std::optional<Paint>> paint_;
    PaintRowState state_;
    QLabel* label_ = nullptr;
    PaintSwatchButton* swatchButton_ = nullptr;
    QToolButton* kindButton_ = nullptr;
    QLabel* kindName_ = nullptr;
    QLabel* chevron_ = nullptr;
    std::array<QAction*, 4> kindActions_{};
    QToolButton* removeButton_ = nullptr;
    QWidget* colorPanelBox_ = nullptr;
    InlineColorPanel* colorPanel_ = nullptr;
    QWidget* hexRow_ = nullptr;
    ColorHexField* hexField_ = nullptr;
    QLabel* hexCaption_ = nullptr;
    GradientPaintPanel* linearEditor_ = nullptr;
    GradientPaintPanel* radialEditor_ = nullptr;
    QLabel* noPaint_ = nullptr;
};

} // namespace zentik

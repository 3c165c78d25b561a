#pragma once

#include "DesignDocument/LayoutProperties.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"

#include <functional>
#include <optional>

namespace zentik {

class EditorSession;
class InspectorDimensionField;
class InspectorNumberField;
class InspectorSegmentedPicker;

// "Layout": the primary node's position, the size rule of each axis, its padding and gap, how it arranges its
// children (Align and Justify, for a row or column only), how it is pinned to its parent (the constraint
// pickers, for a node with a parent) and how it is positioned. Each edit sends the node's whole current
// layout with one thing changed, a constraint edit the two constraints; the session's refusals are dropped
// and the control shows the stored value again.
class InspectorLayoutSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    explicit InspectorLayoutSection(EditorSession& session, QWidget* parent = nullptr);

    InspectorNumberField& xField() const noexcept { return *x_; }
    InspectorNumberField& yField() const noexcept { return *y_; }
    InspectorDimensionField& widthField() const noexcept { return *width_; }
    InspectorDimensionField& heightField() const noexcept { return *height_; }
    InspectorNumberField& gapField() const noexcept { return *gap_; }
    InspectorNumberField& paddingField() const noexcept { return *padding_; }
    InspectorSegmentedPicker& alignItemsPicker() const noexcept { return *alignItems_; }
    InspectorSegmentedPicker& justifyContentPicker() const noexcept { return *justifyContent_; }
    InspectorSegmentedPicker& horizontalConstraintPicker() const noexcept { return *horizontalConstraint_; }
    InspectorSegmentedPicker& verticalConstraintPicker() const noexcept { return *verticalConstraint_; }
    InspectorSegmentedPicker& positioningPicker() const noexcept { return *positioning_; }

  protected:
    void arrangeRows(const DesignNode& node) override;

  private:
    // The primary node's stored layout; the default one while no node is selected.
    LayoutProperties layout() const;
    // Sends the stored layout with `change` made to it.
    void updateLayout(const std::function<void(LayoutProperties&)>& change);
    void updateConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical);

    InspectorNumberField* positionField(const QString& label, std::optional<double> LayoutProperties::*axis);
    InspectorDimensionField* dimensionField(const QString& label, Dimension LayoutProperties::*axis);

    EditorSession& session_;
    InspectorNumberField* x_;
    InspectorNumberField* y_;
    InspectorDimensionField* width_;
    InspectorDimensionField* height_;
    InspectorNumberField* gap_;
    InspectorNumberField* padding_;
    InspectorSegmentedPicker* alignItems_;
    InspectorSegmentedPicker* justifyContent_;
    InspectorSegmentedPicker* horizontalConstraint_;
    InspectorSegmentedPicker* verticalConstraint_;
    InspectorSegmentedPicker* positioning_;
};

} // namespace zentik

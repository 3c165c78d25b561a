#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace zentik {

class ColorHexField;
class GradientRampEditor;
class InspectorNumberField;
struct StopEdit;

// What the gradient editor asks its caller to store. `onSetDirection` is given for linear gradients only
// (the direction presets show then) and `onSetRadial` for radial ones.
struct GradientPaintActions {
    std::function<void(const std::vector<GradientStop>&)> onUpdateStops;
    std::function<void(Point startPoint, Point endPoint)> onSetDirection;
    std::function<void(Point center, double radius)> onSetRadial;
};

// The editor of a gradient paint: the ramp with its stop handles, the selected stop's row (number, colour
// text, location), Add and Remove, the direction presets of a linear gradient and the centre and size of a
// radial one. It owns no data: the caller keeps the selection index and
// the selected stop's colour, stores what the actions hand it and shows the new paint with setPaint. Every
// change of the stops is one whole list, sorted by location.
class GradientPaintPanel final : public InspectorBoundControl {
  public:
    GradientPaintPanel(InspectorBinding<std::size_t> selectedStopIndex,
                       InspectorBinding<ColorValue> activeStopColor, GradientPaintActions actions,
                       QWidget* parent = nullptr);

    // Shows the paint (as the caller has it) and reads the selection and the colour again.
    void setPaint(const Paint& paint);
    void refresh(bool subjectChanged) override;

    GradientRampEditor& ramp() const noexcept { return *ramp_; }
    QLabel& stopNumberLabel() const noexcept { return *stopLabel_; }
    ColorHexField& hexField() const noexcept { return *hexField_; }
    QPushButton& addButton() const noexcept { return *addButton_; }
    QPushButton& removeButton() const noexcept { return *removeButton_; }
    const std::vector<QPushButton*>& directionButtons() const noexcept { return directionButtons_; }
    InspectorNumberField& locationField() const noexcept { return *locationField_; }
    QWidget& radialRow() const noexcept { return *radialRow_; }
    // The radial row's "X", "Y" and "Size".
    const std::array<InspectorNumberField*, 3>& radialFields() const noexcept { return radialFields_; }

    static constexpr int leadingPadding = 58;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    std::vector<GradientStop> stops() const;
    void addStop();
    void removeStop();
    void writeStopColor(const QString& text);
    void store(const StopEdit& edit);
    void applyLook();
    QWidget* buildStopRow();
    QWidget* buildButtonRow();
    QWidget* buildRadialRow();
    std::optional<Paint::RadialGradient> radial() const;
    void setRadial(Point center, double radius);

    InspectorBinding<std::size_t> selectedStopIndex_;
    InspectorBinding<ColorValue> activeStopColor_;
    GradientPaintActions actions_;
    Paint paint_ = Paint::linearGradient({}, {0, 0}, {1, 1});
    GradientRampEditor* ramp_ = nullptr;
    QLabel* stopLabel_ = nullptr;
    ColorHexField* hexField_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    std::vector<QPushButton*> directionButtons_;
    InspectorNumberField* locationField_ = nullptr;
    QWidget* radialRow_ = nullptr;
    std::array<InspectorNumberField*, 3> radialFields_{};
};

} // namespace zentik

#pragma once

#include "DesignAnimation/AnimationEasing.hpp"

#include <QWidget>

#include <array>
#include <functional>

namespace zentik {

class InspectorNumberField;

// The control points of the shown easing as the four fields x1, y1 / x2, y2. A committed value is held
// within the curve's range (x 0 ... 1, y -1 ... 2) and committed at once as a custom curve.
class AdvancedBezierFields final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int topSpace = 6;
    static constexpr int spacing = 8;

    AdvancedBezierFields(std::function<AnimationEasing()> easing,
                         std::function<void(const AnimationEasing&)> onCommit, QWidget* parent = nullptr);

    // x1, y1, x2, y2.
    InspectorNumberField& field(std::size_t index) const { return *fields_.at(index); }

  private:
    std::function<AnimationEasing()> easing_;
    std::function<void(const AnimationEasing&)> onCommit_;
    std::array<InspectorNumberField*, 4> fields_{};
};

} // namespace zentik

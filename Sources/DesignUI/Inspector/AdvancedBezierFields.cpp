/*
 * Lays out four number fields in two rows over one easing that the widget never stores. Each field
 * reads its value through easing_ and writes through onCommit_, so the caller remains the single
 * owner of the curve.
 */
#include "DesignUI/Inspector/AdvancedBezierFields.hpp"

#include "DesignUI/Inspector/BezierCurveEditing.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

AdvancedBezierFields::AdvancedBezierFields(std::function<AnimationEasing()> easing,
                                           std::function<void(const AnimationEasing&)> onCommit,
                                           QWidget* parent)
    : QWidget(parent), easing_(std::move(easing)), onCommit_(std::move(onCommit)) {
    const std::array<QString, 4> labels{QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
                                        QStringLiteral("y2")};
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, topSpace, 0, 0);
    stack->setSpacing(spacing);
    // Rows start at index 0 and 2, which puts x1 and y1 on the first row and x2 and y2 on the
    // second.
    for (std::size_t rowStart = 0; rowStart < fields_.size(); rowStart += 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing);
        for (std::size_t index = rowStart; index < rowStart + 2; ++index) {
            fields_[index] = new InspectorNumberField(
                labels[index], {[this, index] { return bezierPointValue(bezierPoints(easing_()), index); },
                                [this, index](const double& value) {
                                    // The easing is read again at commit time, so the new value is
                                    // applied to the curve as it then stands, not to one captured
                                    // at construction.
                                    onCommit_(easingWithFieldValue(easing_(), index, value));
                                }});
            row->addWidget(fields_[index], 1);
        }
        stack->addLayout(row);
    }
}

} // namespace zentik

#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignUI/Inspector/BezierCurveEditing.hpp"

#include <QWidget>

#include <functional>
#include <optional>

namespace zentik {

// The easing curve with its two control-point handles, 142 high. A handle is taken as the pointer goes down
// on it and its centre follows the pointer: the press and every move preview the curve with the handle
// there, the release commits the curve of the release location (a click without movement previews, then
// commits). Each step starts from the easing shown at that moment, so a change from elsewhere in the middle
// of a drag is kept apart from the dragged handle.
class BezierCurveEditor final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int editorHeight = 142;
    static constexpr int handleDiameter = 14;
    static constexpr int sampleCount = 65;

    using EasingCallback = std::function<void(const AnimationEasing&)>;

    BezierCurveEditor(EasingCallback onPreview, EasingCallback onCommit, QWidget* parent = nullptr);

    void setEasing(const AnimationEasing& easing);
    // Lets go of a dragged handle without committing: its release then reports nothing.
    void cancelDrag() noexcept { dragged_.reset(); }
    const AnimationEasing& easing() const noexcept { return easing_; }

    Rect plotRect() const;
    // The centre of a handle as drawn.
    QPointF handleCentre(BezierHandleIndex handle) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    std::optional<BezierHandleIndex> handleAt(const QPointF& location) const;
    AnimationEasing easingWithDraggedHandle(const QPointF& location) const;
    void paintGuides(QPainter& painter, const Rect& plot, const QColor& secondary) const;
    void paintCurve(QPainter& painter, const Rect& plot, const QColor& accent) const;
    void paintHandle(QPainter& painter, const QPointF& centre, const QColor& accent) const;

    EasingCallback onPreview_;
    EasingCallback onCommit_;
    AnimationEasing easing_ = AnimationEasing::linear();
    std::optional<BezierHandleIndex> dragged_;
};

} // namespace zentik

#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

namespace zentik {

enum class PanelResizeSide { left, right };

// The drag strip at the inner edge of a side column. A press starts a drag at once, so a mere click
// reports a translation of 0 and then its end. Every movement reports the whole horizontal translation
// since the press, in global coordinates. While hovered or dragged an accent line marks the column's edge.
class PanelResizeHitArea final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int stripWidth = 12;
    static constexpr double indicatorOpacity = 0.85;

    PanelResizeHitArea(PanelResizeSide side, const DesignEditorTheme& theme,
                       std::function<void(double translation)> onChanged, std::function<void()> onEnded,
                       QWidget* parent = nullptr);

    PanelResizeSide side() const noexcept { return side_; }
    bool isHovering() const noexcept { return isHovering_; }
    bool isDragging() const noexcept { return pressX_.has_value(); }
    void setTheme(const DesignEditorTheme& theme);

    // The indicator as drawn now: x its opacity, y its width in points.
    QPointF indicator() const noexcept { return indicator_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void setHovering(bool isHovering);
    void showIndicator();

    PanelResizeSide side_;
    DesignEditorTheme theme_;
    std::function<void(double)> onChanged_;
    std::function<void()> onEnded_;
    bool isHovering_ = false;
    std::optional<double> pressX_;
    QPointF indicator_{0, 1};
    QVariantAnimation indicatorAnimation_;
};

} // namespace zentik

#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zentik {

// What a row asks of the timeline; the row only measures, the caller talks to the session.
struct AnimationClipRowActions {
    std::function<void()> onSelect;
    std::function<void(double delay)> onMove;
    std::function<void(double duration)> onResize;
    std::function<void(std::int64_t step)> onReorder;
};

// One animation on the timeline, 30 high: the animated layer's name, then its clip on the track, placed by
// its delay and sized by its duration. A drag on the clip's body selects it while it lasts and on release
// moves its start, or reorders it when mostly vertical; a drag from the resize handle at its trailing edge
// changes its duration and never moves it. A click elsewhere on the row selects the animation. Nothing moves
// while dragging: the clip shows the stored timing until the session stores the new one.
class AnimationClipRow final : public QWidget {
    Q_OBJECT

  public:
    AnimationClipRow(EditorAnimationSummary summary, AnimationClipRowActions actions,
                     const DesignEditorTheme& theme, QWidget* parent = nullptr);

    const EditorAnimationSummary& summary() const noexcept { return summary_; }
    bool isSelected() const noexcept { return isSelected_; }
    bool isTargetSelected() const noexcept { return isTargetSelected_; }

    void setSummary(const EditorAnimationSummary& summary);
    // T, the seconds the track stands for, and W, its width.
    void setScale(double totalDuration, double timelineWidth);
    void setHighlight(bool isSelected, bool isTargetSelected);
    void setTheme(const DesignEditorTheme& theme);

    // In the row's coordinates.
    QRectF nameRect() const;
    QRectF clipRect() const;
    QRectF handleRect() const;
    // Where a press takes the handle: wider than the drawn strip, so it can be caught.
    QRectF handleHitRect() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Press { none, body, handle, row };

    void paintClipContent(QPainter& painter, const QRectF& clip) const;
    void finishBodyDrag(QPointF translation);

    EditorAnimationSummary summary_;
    AnimationClipRowActions actions_;
    DesignEditorTheme theme_;
    double totalDuration_ = 1;
    double timelineWidth_ = 1;
    bool isSelected_ = false;
    bool isTargetSelected_ = false;
    Press press_ = Press::none;
    QPointF pressPosition_;
    QFont nameFont_;
    QFont titleFont_;
    QFont durationFont_;
};

} // namespace zentik

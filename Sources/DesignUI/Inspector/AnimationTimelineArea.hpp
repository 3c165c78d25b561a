#pragma once

#include "DesignUI/Inspector/AnimationClipRow.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace zentik {

class ContentUnavailablePlacard;
class SelectionState;

// The timeline below the panel's header: the seconds grid, one row per animation of the active page (or the
// empty state) and the play head over them. Rows beyond its height scroll; the grid and the play head span
// what is visible. Rows are kept by animation id: they are made or removed only when the animations listed
// change, so a playback tick that only moves the play head touches no row.
class AnimationTimelineArea final : public QWidget {
    Q_OBJECT

  public:
    // The actions of the row of one animation.
    using RowActionsFactory = std::function<AnimationClipRowActions(const AnimationID& id)>;

    AnimationTimelineArea(RowActionsFactory rowActions, const DesignEditorTheme& theme,
                          QWidget* parent = nullptr);

    // Reconciles the rows with the summaries, in their order; nothing when they are the rows' last copy.
    void showAnimations(const std::vector<EditorAnimationSummary>& summaries);
    // The preview's length D, which sets the grid and the time the track stands for.
    void showPreviewDuration(double previewDuration);
    void showHighlights(const std::optional<AnimationID>& selectedAnimationId,
                        const SelectionState& selection);
    // Moves the play head only.
    void showTime(double time);
    void setTheme(const DesignEditorTheme& theme);

    // W: the track's width at the area's current width.
    double timelineWidth() const;
    // One label of the seconds grid as it is drawn: its text and its box in the area.
    struct GridLabel {
        QString text;
        QRectF box;
    };
    std::vector<GridLabel> gridLabels() const;
    const std::vector<AnimationClipRow*>& rows() const noexcept { return rows_; }
    // Rows made since the area was made, for the checks that playback makes none.
    int rowsMade() const noexcept { return rowsMade_; }
    QWidget& playhead() const noexcept { return *playhead_; }
    ContentUnavailablePlacard& emptyState() const noexcept { return *emptyState_; }
    QScrollArea& scrollArea() const noexcept { return *scrollArea_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    AnimationClipRow* rowFor(const EditorAnimationSummary& summary);
    void applyScale();
    void placePlayhead();

    RowActionsFactory rowActions_;
    DesignEditorTheme theme_;
    std::vector<EditorAnimationSummary> shownSummaries_;
    std::vector<AnimationClipRow*> rows_;
    int rowsMade_ = 0;
    double previewDuration_ = 1;
    double time_ = 0;
    QScrollArea* scrollArea_;
    QWidget* rowsContainer_;
    QVBoxLayout* rowsColumn_;
    ContentUnavailablePlacard* emptyState_;
    QWidget* playhead_;
};

} // namespace zentik

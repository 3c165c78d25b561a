/*
 * Shows the animation rows in a scroll area above a painted time grid, with the play head over
 * both. The preview duration and the widget's width set the scale they share, so a change to
 * either has to reach the rows, the grid and the play head. showAnimations matches existing rows
 * to the new summaries and creates or drops only the difference. New rows start without a
 * highlight, so showHighlights has to follow whenever rows may have been added or given other
 * summaries.
 */
#include "DesignUI/Inspector/AnimationTimelineArea.hpp"

#include "DesignInteraction/SelectionState.hpp"
#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Inspector/TimelineGeometry.hpp"
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <utility>

namespace zentik {

namespace {

namespace geometry = timeline_geometry;

constexpr int timelineEmptyStateHeight = 104;
constexpr int timelineGridLabelPixelSize = 9;

// Used both to measure the labels and to paint them; the boxes from gridLabels fit only while the
// two fonts are the same.
QFont gridLabelFont() {
    return EditorDesignSystem::Typography::interfaceFont(timelineGridLabelPixelSize);
}

// The grid behind the rows shows through every layer above it.
void makeSeeThrough(QWidget& widget) {
    widget.setAutoFillBackground(false);
    widget.setAttribute(Qt::WA_NoSystemBackground);
}

} // namespace

AnimationTimelineArea::AnimationTimelineArea(RowActionsFactory rowActions, const DesignEditorTheme& theme,
                                             QWidget* parent)
    : QWidget(parent), rowActions_(std::move(rowActions)), theme_(theme), scrollArea_(new QScrollArea(this)),
      rowsContainer_(new QWidget), rowsColumn_(new QVBoxLayout(rowsContainer_)),
      emptyState_(new ContentUnavailablePlacard("sparkles", QStringLiteral("No animations"),
                                                QStringLiteral("Select a layer and add an effect."),
                                                timelineEmptyStateHeight)),
      playhead_(new QWidget(this)) {
    const auto padding = static_cast<int>(geometry::rowPadding);
    const auto verticalPadding = static_cast<int>(geometry::rowsVerticalPadding);
    rowsColumn_->setContentsMargins(padding, verticalPadding, padding, verticalPadding);
    rowsColumn_->setSpacing(static_cast<int>(geometry::rowSpacing));
    rowsColumn_->addWidget(emptyState_);
    // The empty state holds index 0 and the stretch stays last, which packs the rows at the top.
    // showAnimations relies on this order when it inserts rows.
    rowsColumn_->addStretch(1);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*scrollArea_);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(rowsContainer_);
    makeSeeThrough(*scrollArea_);
    makeSeeThrough(*scrollArea_->viewport());
    makeSeeThrough(*rowsContainer_);
    // The play head shows the time; clicks go to the clips beneath it.
    playhead_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The play head has no painting of its own: it is a plain widget filled with its palette's
    // Window colour, which setTheme sets to the accent.
    playhead_->setAutoFillBackground(true);
    setTheme(theme);
}

// Reuses rows by id. With rows A and B and new summaries B and C, row B is kept and updated, a row
// is made for C, and A is removed. A reused row keeps its widget state, including a press in
// progress.
void AnimationTimelineArea::showAnimations(const std::vector<EditorAnimationSummary>& summaries) {
    if (summaries == shownSummaries_) {
        return;
    }
    // A file may repeat an id: each summary takes the next unused row of its id.
    std::multimap<CanonicalText, AnimationClipRow*> unused;
    for (AnimationClipRow* row : rows_) {
        unused.emplace(row->summary().id, row);
        // This only takes the row out of the layout. It remains a child of the container, so it
        // can be inserted again at its new position.
        rowsColumn_->removeWidget(row);
    }
    std::vector<AnimationClipRow*> rows;
    rows.reserve(summaries.size());
    for (const EditorAnimationSummary& summary : summaries) {
        const auto found = unused.find(summary.id);
        if (found == unused.end()) {
            rows.push_back(rowFor(summary));
            continue;
        }
        found->second->setSummary(summary);
        rows.push_back(found->second);
        unused.erase(found);
    }
    for (const auto& [id, row] : unused) {
        // Deletion waits for the event loop, so the row is hidden first or it would linger on
        // screen outside the layout. Deferring also keeps a row alive if this runs from inside its
        // own mouse handler.
        row->hide();
        row->deleteLater();
    }
    // After the empty state, in the session's order, before the closing stretch.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rowsColumn_->insertWidget(static_cast<int>(index) + 1, rows[index]);
    }
    rows_ = std::move(rows);
    shownSummaries_ = summaries;
    emptyState_->setVisible(summaries.empty());
    // Fresh rows still have their initial scale of 1 and would place their clips wrongly without
    // this.
    applyScale();
}

AnimationClipRow* AnimationTimelineArea::rowFor(const EditorAnimationSummary& summary) {
    ++rowsMade_;
    auto* row = new AnimationClipRow(summary, rowActions_(AnimationID(summary.id)), theme_, rowsContainer_);
    // A child created under a parent that is already visible starts hidden.
    row->show();
    return row;
}

void AnimationTimelineArea::showPreviewDuration(double previewDuration) {
    if (previewDuration == previewDuration_) {
        return;
    }
    previewDuration_ = previewDuration;
    applyScale();
    placePlayhead();
    update();
}

// Both marks are worked out per row from its current summary. Rows that repeat the selected id are
// all marked as selected, and a row's target can be marked without its animation being selected.
void AnimationTimelineArea::showHighlights(const std::optional<AnimationID>& selectedAnimationId,
                                           const SelectionState& selection) {
    for (AnimationClipRow* row : rows_) {
        const EditorAnimationSummary& summary = row->summary();
        row->setHighlight(selectedAnimationId && selectedAnimationId->text() == summary.id,
                          selection.contains(summary.targetId));
    }
}

// The time is kept in seconds, not as a position, so placePlayhead can put it right again after
// the duration or the width changes.
void AnimationTimelineArea::showTime(double time) {
    time_ = time;
    placePlayhead();
}

void AnimationTimelineArea::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    QPalette palette = playhead_->palette();
    palette.setColor(QPalette::Window, toQColor(theme.accent()));
    playhead_->setPalette(palette);
    // Rows hold their own copy of the theme, so existing ones must be told; later rows receive
    // theme_ in rowFor.
    for (AnimationClipRow* row : rows_) {
        row->setTheme(theme);
    }
    update();
}

double AnimationTimelineArea::timelineWidth() const {
    return geometry::trackWidth(width());
}

void AnimationTimelineArea::applyScale() {
    const double totalDuration = geometry::trackDuration(previewDuration_);
    const double width = timelineWidth();
    for (AnimationClipRow* row : rows_) {
        row->setScale(totalDuration, width);
    }
}

// Rounds to the nearest pixel, so 120.6 becomes 121 where a plain cast would give 120. Raising it
// keeps it above the scroll area, its sibling.
void AnimationTimelineArea::placePlayhead() {
    const double x = geometry::playheadX(time_, geometry::trackDuration(previewDuration_), timelineWidth());
    playhead_->setGeometry(static_cast<int>(std::lround(x)), 0, static_cast<int>(geometry::playheadWidth),
                           height());
    playhead_->raise();
}

// Texts, widths and lefts run parallel to the grid lines, so one index addresses them all. A line
// without a left gets no label, though paintEvent still draws the line itself.
std::vector<AnimationTimelineArea::GridLabel> AnimationTimelineArea::gridLabels() const {
    const QFontMetricsF metrics(gridLabelFont());
    const std::vector<geometry::GridLine> lines = geometry::gridLines(previewDuration_, timelineWidth());
    std::vector<QString> texts;
    std::vector<double> widths;
    for (const geometry::GridLine& gridLine : lines) {
        texts.push_back(QString::fromStdString(geometry::gridLabelText(gridLine)));
        widths.push_back(metrics.horizontalAdvance(texts.back()));
    }
    const std::vector<std::optional<double>> lefts = geometry::gridLabelLefts(lines, widths, timelineWidth());
    std::vector<GridLabel> labels;
    for (std::size_t index = 0; index < lefts.size(); ++index) {
        if (!lefts[index]) {
            continue;
        }
        // Turns the label's centre into its top edge: a centre at 10 with a height of 12 gives 4.
        // The left is relative to the track, so trackOrigin is added to it below.
        const double top = geometry::gridLabelCentre(lines[index]).y - metrics.height() / 2;
        labels.push_back({texts[index], QRectF(geometry::trackOrigin + *lefts[index], top, widths[index],
                                               metrics.height())});
    }
    return labels;
}

void AnimationTimelineArea::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(QPen(toQColor(theme_.hairline()), 1));
    for (const geometry::GridLine& gridLine : geometry::gridLines(previewDuration_, timelineWidth())) {
        const double x = geometry::trackOrigin + gridLine.x;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    painter.setFont(gridLabelFont());
    painter.setPen(toQColor(theme_.secondaryText()));
    for (const GridLabel& label : gridLabels()) {
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
}

// The scroll area and play head are in no layout, so both are placed by hand here. The new width
// changes the scale for the rows, and the new height stretches the play head.
void AnimationTimelineArea::resizeEvent(QResizeEvent* /*event*/) {
    scrollArea_->setGeometry(rect());
    applyScale();
    placePlayhead();
}

} // namespace zentik

/*
 * Builds the animation strip's header and timeline and keeps both in step with the session.
 * Buttons, slider, menu and row callbacks call the session, and changes to the watched fields come
 * back through the bridge into showChanges(). That picks between showSession(), which refreshes
 * the timeline, the menu's count and playback, and the cheaper showPlayback(). Both paths end in
 * showPlayback(), which records the timeline state that the next change is compared with.
 * previewDuration_ serves both directions: slider steps become seconds, and seconds become steps,
 * through the track duration derived from it.
 */
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"

#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/AnimationClipRow.hpp"
#include "DesignUI/Inspector/AnimationTimeText.hpp"
#include "DesignUI/Inspector/AnimationTimelineArea.hpp"
#include "DesignUI/Inspector/FocusedWheelGuard.hpp"
#include "DesignUI/Inspector/TimelineGeometry.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

constexpr int timelineHeaderHorizontalPadding = 14;
constexpr int timelineHeaderVerticalPadding = 10;
constexpr int timelineHeaderSpacing = 10;
constexpr int timelineTimeWidth = 54;
constexpr int timelineTimePixelSize = 11;
constexpr int timelineButtonIconSize = 12;

const SessionFieldSet timelineWatchedFields{
    EditorSessionField::animations, EditorSessionField::animationTimeline, EditorSessionField::selection,
    EditorSessionField::activePageId, EditorSessionField::document};

// The same timeline but for the play head's time and whether it plays: what a playback tick changes.
bool differsOnlyInPlayback(AnimationTimelineState shown, const AnimationTimelineState& current) {
    // The record is taken by value, so its playback fields can be overwritten here without
    // touching the caller's copy. Whatever else operator== compares still makes the result false.
    shown.scrubTime = current.scrubTime;
    shown.isPlaying = current.isPlaying;
    return shown == current;
}

// The button shows an icon and no text, so the help string doubles as its accessible name. It is
// made without a parent; the header's layout adopts it.
QPushButton* timelineHeaderButton(const QString& help) {
    auto* button = new QPushButton;
    button->setIconSize(QSize(timelineButtonIconSize, timelineButtonIconSize));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

// Blends the separator over the panel's surface, so the divider widget and the line painted along
// the top edge get the same color.
QColor timelineDividerColor(const DesignEditorTheme& theme) {
    return composited(semanticColor(SemanticColor::separator, theme), toQColor(theme.rightColumnSurface()));
}

} // namespace

// The order matters: makeHeader() creates the label and buttons that setTheme() dereferences, and
// they are null until then. showSession() fills the panel once before the watch starts, so it
// doesn't depend on a first change to have content.
AnimationTimelinePanel::AnimationTimelinePanel(SessionBridge& bridge, const DesignEditorTheme& theme,
                                               QWidget* parent)
    : QWidget(parent), session_(bridge.session()), theme_(theme), divider_(new QFrame),
      timeline_(new AnimationTimelineArea([this](const AnimationID& id) { return rowActions(id); }, theme)) {
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    column->addWidget(divider_);
    column->addWidget(timeline_, 1);
    setTheme(theme);
    showSession();
    bridge.watch(timelineWatchedFields, this, &AnimationTimelinePanel::showChanges);
    FocusedWheelGuard::install(*this);
}

QWidget* AnimationTimelinePanel::makeHeader() {
    auto* header = new QWidget;
    play_ = timelineHeaderButton(QStringLiteral("Play"));
    restart_ = timelineHeaderButton(QStringLiteral("Restart"));
    time_ = new QLabel;
    time_->setFont(EditorDesignSystem::Typography::monospaced(timelineTimePixelSize, QFont::DemiBold));
    time_->setFixedWidth(timelineTimeWidth);
    time_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(0, sliderSteps);
    slider_->setAccessibleName(QStringLiteral("Time"));
    // The menu reads and writes the placement through this pair of callbacks, so the choice lives
    // in effectPlacement_ and not in the menu.
    addMenu_ = new AddAnimationEffectMenu(
        {[this] { return effectPlacement_; },
         [this](const AnimationEffectPlacement& placement) { effectPlacement_ = placement; }},
        [this](AnimationEffectKind kind, AnimationEffectPlacement placement) {
            runDroppingError("Adding an effect",
                             [&] { session_.addAnimationEffectToSelection(kind, placement); });
        });
    connect(play_, &QPushButton::clicked, this, [this] { session_.toggleAnimationPreviewPlayback(); });
    connect(restart_, &QPushButton::clicked, this, [this] { session_.restartAnimationPreview(); });
    // Refreshes set the slider with its signals blocked, so only the person's moves reach the session.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // The cast keeps the division from being done in integers, which would give 0 for every
        // step below the last. With a track duration of 4 s, step 2500 of 10000 sets the time to 1
        // s. previewDuration_ is read at the moment of the move, so a changed length applies
        // without reconnecting.
        session_.setAnimationPreviewTime(static_cast<double>(value) / sliderSteps *
                                         timeline_geometry::trackDuration(previewDuration_));
    });
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(timelineHeaderHorizontalPadding, timelineHeaderVerticalPadding,
                            timelineHeaderHorizontalPadding, timelineHeaderVerticalPadding);
    row->setSpacing(timelineHeaderSpacing);
    row->addWidget(play_);
    row->addWidget(restart_);
    row->addWidget(time_);
    row->addWidget(slider_, 1);
    row->addWidget(addMenu_);
    return header;
}

// Each callback captures its own copy of the id, because the reference passed in may not outlive
// this call while the row keeps the callbacks.
AnimationClipRowActions AnimationTimelinePanel::rowActions(const AnimationID& id) {
    // Each action selects its animation first: the session's timing and order operations act on the
    // selected one.
    return {
        .onSelect = [this, id] { session_.selectAnimation(id); },
        .onMove =
            [this, id](double delay) {
                runDroppingError("Moving the animation", [&] {
                    // Selecting and updating share one guarded call: if the selection throws, the
                    // update is skipped and cannot land on the animation selected before.
                    session_.selectAnimation(id);
                    session_.updateSelectedAnimationTiming(delay, std::nullopt);
                });
            },
        .onResize =
            [this, id](double duration) {
                runDroppingError("Changing the duration", [&] {
                    session_.selectAnimation(id);
                    session_.updateSelectedAnimationTiming(std::nullopt, duration);
                });
            },
        .onReorder =
            [this, id](std::int64_t step) {
                runDroppingError("Reordering the animation", [&] {
                    session_.selectAnimation(id);
                    session_.reorderSelectedAnimation(step);
                });
            },
    };
}

void AnimationTimelinePanel::showChanges(const SessionFieldSet& fields) {
    // A tick must have the timeline as its sole changed field and differ from the last shown state
    // in playback alone; a changed selectedAnimationId therefore takes the full path. Testing
    // shownTimeline_ before dereferencing it covers the time when nothing has been shown yet.
    const bool isTick = fields == SessionFieldSet{EditorSessionField::animationTimeline} && shownTimeline_ &&
                        differsOnlyInPlayback(*shownTimeline_, session_.animationTimeline());
    if (isTick) {
        showPlayback();
    } else {
        showSession();
    }
}

void AnimationTimelinePanel::showSession() {
    // Stored before showPlayback() runs, which divides by the track duration derived from it; a
    // stale length would put the slider at the wrong place.
    previewDuration_ = session_.animationPreviewDuration();
    timeline_->showPreviewDuration(previewDuration_);
    timeline_->showAnimations(session_.animationSummariesForActivePage());
    timeline_->showHighlights(session_.animationTimeline().selectedAnimationId, session_.selection());
    addMenu_->setSelectedCount(session_.selectedAnimatableNodeCount());
    showPlayback();
}

void AnimationTimelinePanel::showPlayback() {
    // Recorded on ticks as well as on full refreshes, so the next comparison starts from what the
    // panel shows now.
    shownTimeline_ = session_.animationTimeline();
    showPlayState(session_.isAnimationPreviewPlaying());
    const double time = session_.animationPreviewTime();
    const QString text = secondsText(time, 2);
    if (time_->text() != text) {
        time_->setText(text);
        // 54 wide, or as wide as a longer time needs: cut at the left, 86400.25s would read as 6400.25s.
        const auto needed = static_cast<int>(std::ceil(QFontMetricsF(time_->font()).horizontalAdvance(text)));
        time_->setFixedWidth(std::max(timelineTimeWidth, needed));
    }
    // At 1.5 s on a 4 s track the fraction is 0.375 and the slider goes to step 3750. A time past
    // the track's end is clamped to the last step.
    const double fraction = time / timeline_geometry::trackDuration(previewDuration_);
    {
        // Without the blocker, setValue() would send the rounded position back as a new time:
        // 1.23456 s on a 4 s track rounds to step 3086, which stands for 1.2344 s. The play head
        // below gets the unrounded time.
        const QSignalBlocker blocker(slider_);
        slider_->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * sliderSteps)));
    }
    timeline_->showTime(time);
}

void AnimationTimelinePanel::showPlayState(bool playing) {
    // An empty shownPlaying_ equals neither true nor false, so the first call sets the icon. Later
    // ticks with an unchanged state return here and build no icon.
    if (shownPlaying_ == playing) {
        return;
    }
    shownPlaying_ = playing;
    const QString help = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    play_->setToolTip(help);
    play_->setAccessibleName(help);
    play_->setIcon(SymbolIcons::icon(playing ? "pause.fill" : "play.fill", Qt::white));
}

void AnimationTimelinePanel::setTheme(const DesignEditorTheme& theme) {
    // Kept for paintEvent() and for the comparison in changeEvent(). The play icon is white under
    // any theme, so it is not rebuilt here, unlike the restart icon, which is tinted from the
    // theme.
    theme_ = theme;
    setWidgetTextColor(*time_, theme.secondaryText());
    play_->setStyleSheet(prominentButtonStyleSheet(theme));
    restart_->setIcon(SymbolIcons::icon("backward.end.fill", toQColor(theme.strongForeground())));
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, timelineDividerColor(theme));
    divider_->setPalette(line);
    timeline_->setTheme(theme);
    update();
}

void AnimationTimelinePanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme_.rightColumnSurface()));
    // The divider along the top edge, over the surface.
    painter.fillRect(QRect(0, 0, width(), 1), timelineDividerColor(theme_));
}

void AnimationTimelinePanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The current theme goes in for comparison, and the panel is restyled just when a theme comes
    // back.
    if (const std::optional<DesignEditorTheme> changed = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*changed);
    }
}

} // namespace zentik

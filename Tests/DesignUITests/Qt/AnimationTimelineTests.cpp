/*
 * Drives the animation timeline with synthetic mouse and key events and checks three things
 * against each other: the rows and play head on screen, the editor session, and the project file
 * on disk. The first fixture puts a panel 900 wide on a session that is already in the animate
 * workspace; some tests set the panel beside the inspector or let the window's stage create it.
 * Rows, slider and play head follow the session, so tests settle the event loop after a change
 * before they read widgets. Several positions are written as plain numbers: the track begins at
 * 132 in the timeline area and is 752 wide.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/AnimationTimeText.hpp"
#include "DesignUI/Inspector/AnimationTimelineArea.hpp"
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"
#include "DesignUI/Inspector/TimelineGeometry.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"

#include <QAction>
#include <QDebug>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

namespace geometry = timeline_geometry;

// One fixed theme for the window and the panel, so the pixel checks can ask it for the accent
// colour they look for.
const DesignEditorTheme timelineTheme{ColorScheme::dark};

// The timeline panel under a window of the editor's palette, 900 wide and as high as the stage's row, on a
// real session opened on the panel workspace in the animate workspace: the home page's fades of the title
// (page enter, from 0 s) and of the photo (on appear, from 0.2 s), both 0.4 s long.
class TimelineOnPanelWorkspace {
  public:
    // The session is opened and switched to the animate workspace before the panel is built on its
    // bridge. The host owns the layout and, through it, the panel.
    TimelineOnPanelWorkspace() {
        panel.open(workspace);
        session().switchWorkspace(EditorWorkspaceMode::animate);
        applyEditorTheme(host, timelineTheme);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        timeline = new AnimationTimelinePanel(panel.bridge(), timelineTheme);
        column->addWidget(timeline);
        host.resize(900, CanvasStage::timelineRowHeight);
    }

    EditorSession& session() { return panel.session(); }
    // False means that the window was not exposed in time; the event loop is settled either way,
    // so a caller has to check the result.
    bool show() {
        host.show();
        const bool exposed = QTest::qWaitForWindowExposed(&host);
        test_support::settle();
        return exposed;
    }

    // A third animation: a fade of the subtitle, the second of the page-enter ones. Leaves nothing selected.
    void addSubtitleFade() {
        // An effect is added to whatever layers are selected, so the subtitle is selected first.
        // Animation and layers are deselected afterwards, which lets a test see that its own
        // gesture made the selection.
        session().select(NodeID("subtitle"));
        session().addAnimationEffectToSelection(AnimationEffectKind::fade,
                                                AnimationEffectPlacement::sequence);
        session().selectAnimation(std::nullopt);
        session().select(std::vector<NodeID>{});
        test_support::settle();
    }

    // The summary of the animation of the layer, as the session reads it now.
    EditorAnimationSummary summary(const std::string& target) {
        // Takes the first animation that belongs to the layer. The result is a copy, so a test can
        // keep one from before a gesture and compare it with a later one.
        for (const EditorAnimationSummary& summary : session().animationSummariesForActivePage()) {
            if (summary.targetId == NodeID(target)) {
                return summary;
            }
        }
        // qFail records the failure but does not leave the calling test, which goes on with an
        // empty summary.
        QTest::qFail(("no animation of " + target).c_str(), __FILE__, __LINE__);
        return {};
    }
    // Null when the layer has no row, so a caller that dereferences the result at once relies on
    // the fixture having made one.
    AnimationClipRow* row(const std::string& target) const {
        for (AnimationClipRow* row : timeline->timeline().rows()) {
            if (row->summary().targetId == NodeID(target)) {
                return row;
            }
        }
        return nullptr;
    }
    // Keeps the order of the rows, which the tests on sorting and reordering compare.
    std::vector<std::string> shownTargets() const {
        std::vector<std::string> targets;
        for (const AnimationClipRow* row : timeline->timeline().rows()) {
            targets.push_back(row->summary().targetId.rawValue());
        }
        return targets;
    }
    // The time that the full width of the track stands for. The slider and the play head are both
    // placed by dividing the preview time by it.
    double totalDuration() { return geometry::trackDuration(session().animationPreviewDuration()); }
    double width() const { return timeline->timeline().timelineWidth(); }

    // Members are destroyed from the last to the first: the host goes before the session and takes
    // the panel with it, so the panel never outlives the bridge it was built on, and the workspace
    // goes last.
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    QWidget host;
    // Owned by the host through its layout; this pointer only gives access.
    AnimationTimelinePanel* timeline = nullptr;
};

enum class PressPlace { clip, handle, name };

// The centre of the asked part in the row's own coordinates, which is what the mouse events below
// expect.
QPoint pressPoint(const AnimationClipRow& row, PressPlace place) {
    switch (place) {
    case PressPlace::clip:
        return row.clipRect().center().toPoint();
    case PressPlace::handle:
        return row.handleRect().center().toPoint();
    case PressPlace::name:
        return row.nameRect().center().toPoint();
    }
    return {};
}

// A press, one move and a release `translation` away, on the row as the person's pointer sends them.
void dragOnRow(AnimationClipRow& row, PressPlace place, QPoint translation) {
    // Worked out once, before the press: the clip may move during the drag, and a point taken
    // later would move with it.
    const QPoint start = pressPoint(row, place);
    QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, start);
    // A translation of zero sends no move at all, so the same helper also makes a plain click.
    if (!translation.isNull()) {
        // Goes halfway first, so the row sees a drag under way: for (10, 30) the moves are at (5,
        // 15) and then (10, 30) from the start.
        QTest::mouseMove(&row, start + translation / 2);
        QTest::mouseMove(&row, start + translation);
    }
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, start + translation);
    test_support::settle();
}

// Gives the number of rows when the target is missing, which is one past the last valid place.
std::size_t placeOf(const std::vector<std::string>& targets, const std::string& target) {
    return static_cast<std::size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
}

// How far apart two colours are: the largest difference of their channels.
int colourDistance(QRgb one, QRgb other) {
    // For example (10, 20, 30) against (12, 60, 25) differs by 2, 40 and 5, which gives 40. Alpha
    // plays no part.
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))});
}

// The box of the first mark drawn in `ink` inside the button's frame, from the leading side: the columns up
// to the first one without ink. A pixel is ink where it lies nearer the ink than the button's fill, the
// colour most of the button shows.
QRect firstInkedMark(const QImage& picture, const QColor& ink) {
    // Counts how often each colour occurs; the most frequent one is taken as the fill. That holds
    // as long as the title and the frame cover less of the button than its plain surface, and it
    // needs a picture with at least one pixel.
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    const QRgb fill = std::max_element(counts.begin(), counts.end(), [](const auto& one, const auto& other) {
                          return one.second < other.second;
                      })->first;
    // Smoothed edges blend ink and fill, so a pixel goes to the colour it lies nearer to; one
    // exactly between them counts as fill.
    const auto inked = [&](int x, int y) {
        return colourDistance(picture.pixel(x, y), ink.rgb()) < colourDistance(picture.pixel(x, y), fill);
    };
    // Inside the frame and its rounded corners.
    const QRect inside = picture.rect().adjusted(4, 3, -4, -3);
    // Uniting a null rectangle with another gives the other, so the mark and each column can grow
    // from nothing.
    QRect mark;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        QRect column;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (inked(x, y)) {
                column |= QRect(x, y, 1, 1);
            }
        }
        // Empty columns before the mark are passed over; the first empty one after it ends the
        // search, which keeps the letters of the title out.
        if (column.isNull() && !mark.isNull()) {
            break;
        }
        mark |= column;
    }
    // Null when no ink was found. Its width is then 0, which the caller's lower bound turns away.
    return mark;
}

// Whether the button shows a plus before its title: its first mark about square, a bar of ink across its
// middle row and down its middle column, and no ink in its corners.
bool showsPlusFirst(QPushButton& button, const QColor& ink) {
    // Converted to one known format, so that pixels compare as plain red, green and blue whatever
    // the grab delivered.
    const QImage picture = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect mark = firstInkedMark(picture, ink);
    // A button without a plus would give its first letter here, often not square. The box is
    // logged because the caller's check can only report false.
    if (mark.width() < 7 || mark.width() > 14 || std::abs(mark.width() - mark.height()) > 1) {
        qWarning() << "first mark" << mark << "in a button of" << picture.size();
        return false;
    }
    // Stricter than the search for the box: a pixel must come within half the channel range of the
    // ink, so faint edges do not count as part of a bar.
    const auto inkAt = [&](int x, int y) { return colourDistance(picture.pixel(x, y), ink.rgb()) < 128; };
    // The centre of an even width is rounded down: a mark over columns 4 to 13 gives 8, while its
    // middle lies between 8 and 9. The loops below therefore also accept the next row or column.
    const QPoint centre = mark.center();
    // Leaves out the outermost pixel at both ends, where the bar may fade.
    for (int x = mark.left() + 1; x < mark.right(); ++x) {
        if (!inkAt(x, centre.y()) && !inkAt(x, centre.y() + 1)) {
            return false;
        }
    }
    for (int y = mark.top() + 1; y < mark.bottom(); ++y) {
        if (!inkAt(centre.x(), y) && !inkAt(centre.x() + 1, y)) {
            return false;
        }
    }
    // A third of the width: for a mark 10 wide the squares are 3 by 3, and the right-hand ones
    // over columns 4 to 13 begin at 13 - 3 + 1 = 11. Ink in a corner would mean a letter or a box,
    // not a plus.
    const int corner = mark.width() / 3;
    for (const QPoint origin : {mark.topLeft(), QPoint(mark.right() - corner + 1, mark.top()),
                                QPoint(mark.left(), mark.bottom() - corner + 1),
                                QPoint(mark.right() - corner + 1, mark.bottom() - corner + 1)}) {
        for (int y = origin.y(); y < origin.y() + corner; ++y) {
            for (int x = origin.x(); x < origin.x() + corner; ++x) {
                if (inkAt(x, y)) {
                    return false;
                }
            }
        }
    }
    return true;
}
} // namespace

class AnimationTimelineTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    void rowsShowTheActivePagesAnimationsInOrder() {
        TimelineOnPanelWorkspace fixture;
        QVERIFY(fixture.show());
        std::vector<std::string> sessionTargets;
        for (const EditorAnimationSummary& summary : fixture.session().animationSummariesForActivePage()) {
            sessionTargets.push_back(summary.targetId.rawValue());
        }
        QCOMPARE(sessionTargets.size(), std::size_t{2});
        // The session's own order is the measure, so the test does not fix which of the two comes
        // first.
        QVERIFY(fixture.shownTargets() == sessionTargets);
        QVERIFY(fixture.timeline->timeline().emptyState().isHidden());
        // 900 wide: a track of 752 standing for 1 s; the title's fade from 0 for 0.4 s.
        QCOMPARE(fixture.width(), 752.0);
        const AnimationClipRow& title = *fixture.row("title");
        // In the row's coordinates the track begins at 120, after the name, and 0.4 s of a 1 s
        // track is 0.4 * 752 = 300.8 wide.
        QCOMPARE(title.clipRect(), QRectF(120, 1, 0.4 * 752, 28));
        QCOMPARE(title.geometry().height(), 30);
        // The row lies 12 in from the area's edge, so the track's origin at 120 becomes 132. Later
        // tests build on that number.
        QCOMPARE(title.mapTo(&fixture.timeline->timeline(), QPoint(120, 0)).x(), 132);
        QCOMPARE(fixture.timeline->timeText().text(), QString("0.00s"));
        QCOMPARE(fixture.timeline->playButton().toolTip(), QString("Play"));
        QCOMPARE(fixture.timeline->restartButton().toolTip(), QString("Restart"));
        // No layer is selected yet, so there is nothing to add an effect to.
        QVERIFY(!fixture.timeline->addMenu().isEnabled());
    }

    void aPageWithoutAnimationsShowsTheEmptyState() {
        TimelineOnPanelWorkspace fixture;
        for (const char* id : {"fade-title", "fade-photo"}) {
            // Deleting works on the selected animation, so each one is selected first.
            fixture.session().selectAnimation(AnimationID(id));
            fixture.session().deleteSelectedAnimation();
        }
        QVERIFY(fixture.show());
        const ContentUnavailablePlacard& empty = fixture.timeline->timeline().emptyState();
        QVERIFY(empty.isVisibleTo(fixture.timeline));
        QCOMPARE(empty.title(), QString("No animations"));
        QCOMPARE(empty.description(), QString("Select a layer and add an effect."));
        QVERIFY(empty.height() >= 104);
        QVERIFY(fixture.timeline->timeline().rows().empty());
    }

    void gesturesOnAClipSelectThenRetimeOrReorder() {
        struct Case {
            // Names the case in a failure's message, since all cases run through the same checks.
            const char* name;
            std::string target;
            PressPlace place;
            QPoint translation;
            // What the target's animation holds afterwards; none: unchanged.
            std::optional<double> delay;
            std::optional<double> duration;
            // Whether the target ends one place later among the rows.
            bool movesDown;
            // Whether the gesture replaces the file, even when the value it stores is the one
            // already there.
            bool writesTheFile;
        };
        // The time that 5 pixels stand for on a track of 752 for 1 s, about 0.0066 s.
        const double step = 5.0 / 752;
        // A delay of -1 stands for the old delay plus one step, because the subtitle's old delay
        // is known only once the fixture has made the animation.
        const std::vector<Case> cases{
            {"30 down and 10 across reorders", "title", PressPlace::clip, {10, 30}, {}, {}, true, true},
            {"10 down and 5 across moves", "subtitle", PressPlace::clip, {5, 10}, -1, {}, false, true},
            {"left past the origin starts at 0",
             "subtitle",
             PressPlace::clip,
             {-600, 0},
             0.0,
             {},
             false,
             true},
            {"the handle far left is the shortest",
             "title",
             PressPlace::handle,
             {-500, 0},
             {},
             0.05,
             false,
             true},
            {"a click writes the same delay", "photo", PressPlace::clip, {0, 0}, 0.2, {}, false, true},
            {"a click on the name only selects", "photo", PressPlace::name, {0, 0}, 0.2, {}, false, false},
        };
        // Each case gets a fresh fixture, so a moved clip or a changed selection does not carry
        // over to the next.
        for (const Case& tested : cases) {
            TimelineOnPanelWorkspace fixture;
            fixture.addSubtitleFade();
            QVERIFY(fixture.show());
            const EditorAnimationSummary before = fixture.summary(tested.target);
            const std::vector<std::string> targetsBefore = fixture.shownTargets();
            // Taken after the third animation was added and before the gesture, so a difference
            // later can come only from the gesture.
            const std::optional<FileIdentity> written = fileIdentity(fixture.workspace.documentPath());
            AnimationClipRow* row = fixture.row(tested.target);
            QVERIFY2(row != nullptr, tested.name);

            dragOnRow(*row, tested.place, tested.translation);

            const EditorAnimationSummary after = fixture.summary(tested.target);
            // Holds for every case, the click on the name included: whatever else a press does, it
            // selects the clip and its layer.
            QVERIFY2(fixture.session().animationTimeline().selectedAnimationId == AnimationID(before.id),
                     tested.name);
            QVERIFY2(fixture.session().selection().contains(NodeID(tested.target)), tested.name);
            // The marker -1 is asked for first, because value_or would otherwise pass it on as a
            // real delay.
            const double delay =
                tested.delay == -1 ? before.delay + step : tested.delay.value_or(before.delay);
            // The delay comes from pixels turned into seconds, so a tiny rounding difference is
            // allowed. The duration is compared exactly, as it is either untouched or the shortest
            // allowed.
            QVERIFY2(std::abs(after.delay - delay) < 1e-9, tested.name);
            QVERIFY2(after.duration == tested.duration.value_or(before.duration), tested.name);
            const std::vector<std::string> targetsAfter = fixture.shownTargets();
            // Only the reordered title moves, from its place to the one after; a retimed clip
            // keeps its place among the rows.
            QVERIFY2(placeOf(targetsAfter, tested.target) ==
                         placeOf(targetsBefore, tested.target) + (tested.movesDown ? 1 : 0),
                     tested.name);
            QVERIFY2((fileIdentity(fixture.workspace.documentPath()) == written) != tested.writesTheFile,
                     tested.name);
            // The rows stay the same widgets: only their order and their summaries changed.
            QVERIFY2(fixture.timeline->timeline().rowsMade() == 3, tested.name);
        }
    }

    void theResizeHandleAnswersAroundItsThinStrip() {
        struct Case {
            // From the centre of the drawn strip.
            double offset;
            bool resizes;
        };
        // The strip is 3 wide; a press 5 inside it or 4 past the clip's end still takes it, 8 inside not.
        const std::vector<Case> cases{{0, true}, {-5, true}, {4, true}, {-8, false}};
        for (const Case& tested : cases) {
            TimelineOnPanelWorkspace fixture;
            QVERIFY(fixture.show());
            const EditorAnimationSummary before = fixture.summary("photo");
            AnimationClipRow& row = *fixture.row("photo");
            QCOMPARE(row.handleRect().width(), 3.0);
            // The pointer stands on whole pixels, so the position is rounded. It is measured from
            // the strip's centre, which lies just inside the clip's end.
            const QPoint start(static_cast<int>(std::lround(row.handleRect().center().x() + tested.offset)),
                               static_cast<int>(row.clipRect().top()) + 2);
            QTest::mousePress(&row, Qt::LeftButton, Qt::NoModifier, start);
            QTest::mouseMove(&row, start - QPoint(300, 0));
            // The full drag goes 600 left, further than the clip is wide. What it ends in tells
            // which part took the press: the handle shrinks the clip to 0.05 s, the clip itself
            // slides to the start.
            QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, start - QPoint(600, 0));
            test_support::settle();
            const EditorAnimationSummary after = fixture.summary("photo");
            // Exactly one of the two values changes in each case: a resize keeps the delay, a move
            // keeps the duration.
            QCOMPARE(after.duration, tested.resizes ? 0.05 : before.duration);
            QCOMPARE(after.delay, tested.resizes ? before.delay : 0.0);
        }
    }

    void rowsBeyondThePanelsHeightScrollIntoView() {
        TimelineOnPanelWorkspace fixture;
        // Three layers get one slide each, which with the fixture's two fades makes five rows,
        // more than fit at the panel's height.
        fixture.session().select(std::vector<NodeID>{NodeID("subtitle"), NodeID("caption"), NodeID("badge")});
        fixture.session().addAnimationEffectToSelection(AnimationEffectKind::slide,
                                                        AnimationEffectPlacement::sequence);
        QVERIFY(fixture.show());
        AnimationTimelineArea& area = fixture.timeline->timeline();
        QCOMPARE(area.rows().size(), std::size_t{5});
        AnimationClipRow& last = *area.rows().back();
        // The row must lie inside the area as a whole; one that is cut off at the bottom counts as
        // not shown.
        const auto shownInArea = [&area](const QWidget& row) {
            const QRect inArea(row.mapTo(&area, QPoint(0, 0)), row.size());
            return area.rect().contains(inArea);
        };
        // Without this check the scrolling below would prove nothing.
        QVERIFY(!shownInArea(last));
        area.scrollArea().ensureWidgetVisible(&last, 0, 0);
        test_support::settle();
        QVERIFY(shownInArea(last));
        // The play head still spans the visible area.
        QCOMPARE(area.playhead().geometry().top(), 0);
        QCOMPARE(area.playhead().height(), area.height());
    }

    void theSelectedClipAndTheSelectedLayersClipsAreMarked() {
        TimelineOnPanelWorkspace fixture;
        fixture.addSubtitleFade();
        QVERIFY(fixture.show());
        fixture.session().selectAnimation(AnimationID("fade-title"));
        test_support::settle();
        // Selecting an animation selects its layer as well, so the title's row carries both marks.
        QVERIFY(fixture.row("title")->isSelected());
        QVERIFY(fixture.row("title")->isTargetSelected());
        QVERIFY(!fixture.row("photo")->isSelected());
        // Selecting layers marks the rows of all of them as targets, whichever single animation is
        // selected.
        fixture.session().select(std::vector<NodeID>{NodeID("title"), NodeID("photo")});
        test_support::settle();
        QVERIFY(fixture.row("photo")->isTargetSelected());
        QVERIFY(!fixture.row("subtitle")->isTargetSelected());
    }

    void aRefusedSaveIsDroppedAndThePanelKeepsWorking() {
        TimelineOnPanelWorkspace fixture;
        QVERIFY(fixture.show());
        // An agent's write since the session read the file: the session keeps the edit but refuses to save.
        ZentikProject changed = test_support::fixtures::panelProject();
        changed.metadata.title = "Changed elsewhere";
        // Written past the session, which still holds the state it read before and so finds
        // another file than it expects when it saves.
        ZentikProjectCodec().write(changed, fixture.workspace.documentPath());

        dragOnRow(*fixture.row("photo"), PressPlace::clip, {-600, 0});
        // The edit lives in the session only, and the session has to say so; the next two checks
        // see that it and the row agree on the new delay.
        QVERIFY(fixture.session().hasUnpersistedDocumentChanges());
        QCOMPARE(fixture.summary("photo").delay, 0.0);
        QCOMPARE(fixture.row("photo")->summary().delay, 0.0);
    }

    void aClipOfAnyLengthFromAFileDrawsAFewGridLabels() {
        TimelineOnPanelWorkspace fixture;
        ZentikProject changed = test_support::fixtures::panelProject();
        for (DesignAnimation& animation : changed.animations) {
            if (animation.id == AnimationID("fade-title")) {
                // A finite number, but so large that a grid with a fixed step in seconds would
                // have no end of lines.
                animation.timing.duration = 1e300;
            }
        }
        ZentikProjectCodec().write(changed, fixture.workspace.documentPath());
        // Opens the file again to bring the changed duration in; the workspace and the selection
        // are set after that, on the newly opened document.
        fixture.session().openWorkspaceDocument(fixture.workspace.documentPath());
        fixture.session().switchWorkspace(EditorWorkspaceMode::animate);
        fixture.session().selectAnimation(AnimationID("fade-title"));
        QVERIFY(fixture.show());
        const double previewDuration = fixture.session().animationPreviewDuration();
        QCOMPARE(previewDuration, 1e300);
        const std::vector<geometry::GridLine> lines = geometry::gridLines(previewDuration, fixture.width());
        // The step has to grow with the duration: the number of lines follows the width of the
        // track, not the seconds.
        QVERIFY(lines.size() <= 20);
        QCOMPARE(geometry::gridLabelText(lines.back()), std::string("1e+300s"));
        // The clip's duration reads as briefly.
        QCOMPARE(secondsText(1e300, 1), QStringLiteral("1e+300s"));
        // A whole day is still written out; only a length that would fill the row with digits
        // turns to the short form.
        QCOMPARE(secondsText(86'400, 1), QStringLiteral("86400.0s"));
        // The division by the huge duration must still leave the play head on the track, not
        // before its origin at 132.
        QVERIFY(fixture.timeline->timeline().playhead().geometry().left() >= 132);
        QVERIFY(test_support::saveScreenshot(fixture.host, "timeline-long-clip"));
    }

    void playheadStandsAtTheTimeOnTheTrack() {
        TimelineOnPanelWorkspace fixture;
        fixture.addSubtitleFade();
        QVERIFY(fixture.show());
        fixture.session().setAnimationPreviewTime(0.5);
        test_support::settle();
        const AnimationTimelineArea& area = fixture.timeline->timeline();
        // The track's origin plus the share of the time: at 0.5 s on a track of 1 s that is 132 +
        // 0.5 * 752 = 508.
        const double expected = 132 + 0.5 / fixture.totalDuration() * fixture.width();
        QCOMPARE(area.playhead().geometry().left(), static_cast<int>(std::lround(expected)));
        QCOMPARE(fixture.timeline->timeText().text(), QString("0.50s"));

        // Between the first two rows nothing but the grid's surface and the play head is drawn.
        const QImage picture = fixture.timeline->grab().toImage();
        // 43 below the area's top, which lies past the first row's height of 30 and before the
        // second row, so no clip hides the play head there.
        const int probeY = area.mapTo(fixture.timeline, QPoint(0, 10 + 30 + 3)).y();
        const int x = area.mapTo(fixture.timeline, QPoint(static_cast<int>(std::lround(expected)), 0)).x();
        const QRgb accent = toQColor(timelineTheme.accent()).rgb();
        // The line covers this column and the next. The columns at x - 1 and x + 2 are left
        // unchecked, since a soft edge may tint them.
        QCOMPARE(picture.pixel(x, probeY), accent);
        QCOMPARE(picture.pixel(x + 1, probeY), accent);
        QVERIFY(picture.pixel(x - 2, probeY) != accent);
        QVERIFY(picture.pixel(x + 3, probeY) != accent);
    }

    void playbackTicksMoveOnlyTheTimeTheSliderAndThePlayhead() {
        TimelineOnPanelWorkspace fixture;
        fixture.addSubtitleFade();
        QVERIFY(fixture.show());
        AnimationTimelinePanel& panel = *fixture.timeline;
        // A copy of the list: the comparison at the end shows that the same widgets are still
        // there in the same order.
        const std::vector<AnimationClipRow*> rows = panel.timeline().rows();
        const int made = panel.timeline().rowsMade();
        // The panel has to move the slider without valueChanged. A signal would look like the
        // person scrubbing and set the clock to the slider's nearest step.
        QSignalSpy sliderChanges(&panel.timeSlider(), &QSlider::valueChanged);
        fixture.session().restartAnimationPreview();
        test_support::settle();
        QCOMPARE(panel.playButton().toolTip(), QString("Pause"));
        // The test advances the clock itself: 30 ticks of 1/60 s make half a second, checked with
        // a margin below.
        for (int tick = 0; tick < 30; ++tick) {
            fixture.session().advanceAnimationPreview(1.0 / 60);
            test_support::settle();
        }
        const double time = fixture.session().animationPreviewTime();
        QVERIFY(time > 0.45 && time < 0.55);
        QCOMPARE(panel.timeText().text(), secondsText(time, 2));
        // Slider and play head show the same share of the track, one counted in slider steps and
        // the other in pixels from 132.
        QCOMPARE(panel.timeSlider().value(),
                 static_cast<int>(
                     std::lround(time / fixture.totalDuration() * AnimationTimelinePanel::sliderSteps)));
        QCOMPARE(panel.timeline().playhead().x(),
                 static_cast<int>(std::lround(132 + time / fixture.totalDuration() * fixture.width())));
        // Thirty more ticks bring the sum to 60/60 = 1 s, the end of the preview, which the clock
        // may reach but not pass.
        for (int tick = 0; tick < 30; ++tick) {
            fixture.session().advanceAnimationPreview(1.0 / 60);
            test_support::settle();
        }
        QCOMPARE(sliderChanges.count(), 0);
        // No row was made anew during the 60 ticks; rebuilding them on each tick would also break
        // off a drag in progress.
        QCOMPARE(panel.timeline().rowsMade(), made);
        QVERIFY(panel.timeline().rows() == rows);
        // The slider only read the clock: the time is the clock's own, not a step of the slider.
        QCOMPARE(fixture.session().animationPreviewTime(), std::min(60 * (1.0 / 60), 1.0));
    }

    void theSliderScrubsAndPlayAtTheEndRestarts() {
        TimelineOnPanelWorkspace fixture;
        QVERIFY(fixture.show());
        AnimationTimelinePanel& panel = *fixture.timeline;
        panel.timeSlider().setFocus();
        // The End key puts the slider on its last step, which has to become the full duration in
        // the session.
        QTest::keyClick(&panel.timeSlider(), Qt::Key_End);
        test_support::settle();
        QCOMPARE(fixture.session().animationPreviewTime(), fixture.session().animationPreviewDuration());
        QCOMPARE(panel.timeText().text(), QString("1.00s"));
        QVERIFY(!fixture.session().isAnimationPreviewPlaying());

        // At the end there is nothing left to play, so this press begins again from 0 instead of
        // stopping at once.
        QTest::mouseClick(&panel.playButton(), Qt::LeftButton);
        test_support::settle();
        QVERIFY(fixture.session().isAnimationPreviewPlaying());
        QCOMPARE(fixture.session().animationPreviewTime(), 0.0);
        QCOMPARE(panel.timeSlider().value(), 0);
        QCOMPARE(panel.playButton().toolTip(), QString("Pause"));
        QTest::mouseClick(&panel.restartButton(), Qt::LeftButton);
        test_support::settle();
        QCOMPARE(fixture.session().animationPreviewTime(), 0.0);
    }

    // Both callers' buttons: the inspector's prominent one, its title white on the accent, and the
    // timeline's bordered one in the header's foreground.
    void theAddEffectButtonsShowAPlusBeforeTheirTitle() {
        test_support::AnimationInspector inspector;
        // Both widgets are built on the same bridge, so one selection serves them both.
        auto* panel = inspector.host.add(new AnimationTimelinePanel(inspector.panel.bridge(), timelineTheme));
        inspector.host.resize(900, 900);
        inspector.select({"badge", "caption"});
        QVERIFY(inspector.host.showActive());
        QPushButton& inInspector = inspector.section().addMenu();
        // Scrolls the button into the visible part before its picture is taken.
        inspector.reveal(inInspector);
        QVERIFY(test_support::saveScreenshot(inInspector, "add-effect-inspector"));
        QVERIFY(test_support::saveScreenshot(panel->addMenu(), "add-effect-timeline"));
        QVERIFY(showsPlusFirst(inInspector, Qt::white));
        // The ink differs by button, so the bordered one is asked for its own text colour instead
        // of assuming white.
        QVERIFY(showsPlusFirst(panel->addMenu(), panel->addMenu().palette().color(QPalette::ButtonText)));
        // The plus takes room of its own: the title still shows whole.
        for (QPushButton* button : {&inInspector, static_cast<QPushButton*>(&panel->addMenu())}) {
            // A button narrower than its size hint would have to cut the title to make room for
            // the plus.
            QVERIFY(button->width() >= button->sizeHint().width());
        }
    }

    void thePanelAndTheInspectorKeepTheirOwnPlacements() {
        test_support::AnimationInspector inspector;
        auto* panel = inspector.host.add(new AnimationTimelinePanel(inspector.panel.bridge(), timelineTheme));
        inspector.host.resize(900, 900);
        inspector.select({"badge", "caption"});
        QVERIFY(inspector.host.showActive());
        InspectorAnimationSection& section = inspector.section();
        QCOMPARE(panel->addMenu().text(), QString("Add Effect to 2"));

        // The panel moves to together while the section stays with sequence, although both show
        // the same session.
        panel->addMenu().placementMenu()->actions().at(1)->trigger();
        QCOMPARE(panel->effectPlacement(), AnimationEffectPlacement::together);
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::sequence);
        // Now the other way round, so each of the two has taken both values without pulling the
        // other along.
        section.addMenu().placementMenu()->actions().at(1)->trigger();
        panel->addMenu().placementMenu()->actions().at(0)->trigger();
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::together);
        QCOMPARE(panel->effectPlacement(), AnimationEffectPlacement::sequence);

        // The panel adds with its own placement: one after the other.
        panel->addMenu().effectAction(AnimationEffectKind::scale).trigger();
        test_support::settle();
        std::vector<double> delays;
        for (const EditorAnimationSummary& summary : inspector.session().animationSummariesForActivePage()) {
            if (summary.effectKind == AnimationEffectKind::scale) {
                delays.push_back(summary.delay);
            }
        }
        QCOMPARE(delays.size(), std::size_t{2});
        // Had the section's placement been used, which is together at this point, both effects
        // would start at the same time.
        QVERIFY(delays[0] != delays[1]);
    }

    void theWindowsStageShowsANewPanelEachTimeTheAnimateWorkspaceIsEntered() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        TerminalPTYRegistry terminals;
        // The provider gets fake choosers, so no real file or colour dialog can open during the
        // test.
        const PlainEditorViewProvider provider(terminals, std::make_shared<test_support::FakeFileChooser>(),
                                               std::make_shared<test_support::FakeColorChooser>());
        // Declared after the session, so the stage is destroyed before it.
        std::unique_ptr<QWidget> made(
            provider.makeCanvasStage(panel.session(), panel.bridge(), timelineTheme, {}, nullptr));
        // A cast to a reference throws when the provider makes another kind of widget, which ends
        // the test here instead of at a null pointer later.
        auto& stage = dynamic_cast<CanvasStage&>(*made);
        stage.resize(900, 700);
        panel.session().switchWorkspace(EditorWorkspaceMode::animate);
        test_support::settle();
        auto* first = qobject_cast<AnimationTimelinePanel*>(stage.timelinePanel());
        QVERIFY(first != nullptr);
        QCOMPARE(first->timeline().rows().size(), std::size_t{2});
        panel.session().select(std::vector<NodeID>{NodeID("badge"), NodeID("caption")});
        test_support::settle();
        // Gives the first panel a mark that a new one would not have.
        first->addMenu().placementMenu()->actions().at(1)->trigger();
        QCOMPARE(first->effectPlacement(), AnimationEffectPlacement::together);

        panel.session().switchWorkspace(EditorWorkspaceMode::design);
        test_support::settle();
        // Leaving the workspace takes the panel off the stage, so the pointer to the first one
        // must not be used from here on.
        QCOMPARE(stage.timelinePanel(), nullptr);
        panel.session().switchWorkspace(EditorWorkspaceMode::animate);
        test_support::settle();
        auto* second = qobject_cast<AnimationTimelinePanel*>(stage.timelinePanel());
        QVERIFY(second != nullptr);
        // The starting placement is what proves the panel new. Comparing the pointers would not
        // do, as a new widget may get the address of the old one.
        QCOMPARE(second->effectPlacement(), AnimationEffectPlacement::sequence);
    }

    void pictureOfThreeClips() {
        TimelineOnPanelWorkspace fixture;
        fixture.addSubtitleFade();
        // Comes after the third animation was added, because adding it ends by clearing the
        // selection.
        fixture.session().selectAnimation(AnimationID("fade-photo"));
        fixture.session().setAnimationPreviewTime(0.5);
        QVERIFY(fixture.show());
        QCOMPARE(fixture.timeline->timeline().rows().size(), std::size_t{3});
        QVERIFY(fixture.row("photo")->isSelected());
        QVERIFY(test_support::saveScreenshot(fixture.host, "timeline"));
    }
};

ZENTIK_QT_TEST(AnimationTimelineTests)

} // namespace zentik

#include "AnimationTimelineTests.moc"

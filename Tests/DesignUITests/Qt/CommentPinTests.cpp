/*
 * Drives a real canvas stage with synthetic mouse, wheel and key events to check how comments
 * appear as pins, open as threads and are drafted, posted and deleted. CommentStage loads a
 * fixture document, shows the stage and picks the comment tool. The tests then convert page points
 * to viewport points, click there, let the stage finish its turn, and read the result from the
 * session, the canvas controller, the popovers or grabbed pixels. The window has to be exposed and
 * active before focus or pixels mean anything, so the tests wait for isReady() first.
 */
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/BottomToolDock.hpp"
#include "DesignUI/Canvas/CanvasCursorCoordinateOverlay.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/CanvasViewportControls.hpp"
#include "DesignUI/Canvas/CommentBubble.hpp"
#include "DesignUI/Canvas/CommentDraftPopover.hpp"
#include "DesignUI/Canvas/CommentPinLook.hpp"
#include "DesignUI/Canvas/CommentPinPopover.hpp"
#include "DesignUI/Canvas/CommentPinsOverlay.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <limits>

namespace zentik {

using test_support::finishStageTurn;
using test_support::StageUnderTest;

namespace {

// The initializer follows the field order of DesignComment, with the same author for each fixture
// comment and both optional fields after it left empty. A thread is empty unless the caller passes
// replies.
DesignComment fixtureComment(const char* id, std::string body, CommentAnchor anchor, CommentStatus status,
                             std::vector<CommentReply> replies = {}) {
    return {CommentID(id), std::move(body), std::move(anchor), status,
            "Ana",         std::nullopt,    std::nullopt,      std::move(replies)};
}

// The stage's fixture with a comment of every status; with `unplaceable`, also one orphaned and one at an
// infinite point, which a file can hold (the session then refuses to store the document).
DesignDocument commentedDocument(bool unplaceable = false) {
    // The full list is built on each call and filtered afterwards, so the three placeable comments
    // are the same with either value of the flag.
    DesignDocument document = test_support::stageDocument();
    const std::vector<DesignComment> comments = {
        fixtureComment("c-open", "Make it bigger  ", CommentAnchor::node(NodeID("box")), CommentStatus::open,
                       {{CanonicalText("r1"), "Done in the last patch.", "Agent", "2026-12-13T09:30:00Z"},
                        {CanonicalText("r2"), "Still too small on the phone layout, which wraps the label.",
                         "Ana", std::nullopt}}),
        fixtureComment("c-addressed", "Check the contrast", CommentAnchor::point({300, 60}),
                       CommentStatus::addressed),
        fixtureComment("c-resolved", "Align with the grid", CommentAnchor::rect({150, 250, 40, 30}),
                       CommentStatus::resolved),
        fixtureComment("c-orphan", "Where did it go?", CommentAnchor::orphanedNode(NodeID("gone")),
                       CommentStatus::open),
        fixtureComment("c-infinite", "Far away",
                       CommentAnchor::point({std::numeric_limits<double>::infinity(), 5}),
                       CommentStatus::open),
    };
    for (const DesignComment& comment : comments) {
        // The infinite comment has an ordinary point anchor, so its kind can't tell it apart from
        // the addressed one, and it is recognised by its id instead.
        const bool placeable =
            comment.anchor.kind() != CommentAnchorKind::orphanedNode && comment.id != CommentID("c-infinite");
        if (placeable || unplaceable) {
            // The id's text is the key, so a comment whose id is already present replaces the
            // earlier one.
            document.comments.insertOrAssign(comment.id.text(), comment);
        }
    }
    return document;
}

// Wraps the document in a minimal project and loads it over whatever the session holds. The
// stage's turn is finished before returning, so callers can read pins and bubbles straight away.
void loadDocument(StageUnderTest& harness, DesignDocument document) {
    ZentikProject project;
    project.schemaVersion = "1";
    project.metadata.title = "Stage";
    project.document = std::move(document);
    harness.session().load(std::move(project));
    finishStageTurn();
}

// A shown stage on the commented fixture with the comment tool.
struct CommentStage {
    StageUnderTest harness;

    // The tool is switched last, once the document is loaded and the stage shown, because pins are
    // shown for the comment tool alone. The closing turn lets the canvas place them before a test
    // looks.
    explicit CommentStage(bool unplaceable = false) {
        loadDocument(harness, commentedDocument(unplaceable));
        harness.stage().show();
        harness.stage().activateWindow();
        harness.session().switchTool(EditorTool::comment);
        finishStageTurn();
    }

    // Exposure matters for the grabbed pixels and activation for hasFocus(), which is false in an
    // inactive window. If the first wait times out, the second is skipped.
    bool isReady() {
        return QTest::qWaitForWindowExposed(&harness.stage()) &&
               QTest::qWaitForWindowActive(&harness.stage());
    }
    CanvasView& canvas() const { return harness.stage().canvas(); }
    CommentPinsOverlay& pins() const { return canvas().commentPins(); }
    CanvasDocumentHostingView& viewport() const { return canvas().scrollView().hostingView(); }

    // A page point in the viewport's coordinates.
    QPointF inViewport(Point page) const {
        // Scales the page point, adds the page's origin and takes off the scroll position. At
        // scale 1.5, with the origin at (20, 20) and a scroll of (50, 10), page point (100, 40)
        // lands at (120, 70). The three values are read afresh on each call, so a result goes
        // stale once the view scrolls, zooms or is resized.
        const double scale = canvas().controller().scale();
        const Point origin = viewport().pageOrigin();
        const Point scrolled = canvas().scrollView().visibleOrigin();
        return {page.x * scale + origin.x - scrolled.x, page.y * scale + origin.y - scrolled.y};
    }
    void click(Point page) const {
        // The position is worked out once, so the press and the release hit the same spot even if
        // the press changes the view. The release reports no button as held, which is Qt's
        // convention once the last one is up.
        const QPointF at = inViewport(page);
        test_support::sendMouse(viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        test_support::sendMouse(viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        finishStageTurn();
    }
    // Reads the colour drawn at a page point. The offset is added after the conversion, so it
    // counts in viewport points and doesn't grow with the zoom.
    QColor pixelAt(Point page, QPointF offset = {}) const {
        const QImage image = test_support::restingGrab(canvas(), viewport());
        // A grab holds device pixels, so the point is multiplied by the ratio: at a ratio of 2,
        // viewport point (100, 40) is read at pixel (200, 80).
        const qreal ratio = image.devicePixelRatio();
        const QPointF at = inViewport(page) + offset;
        return image.pixelColor(QPoint(int(at.x() * ratio), int(at.y() * ratio)));
    }
    // Placements without a comment id are skipped. The others keep the controller's order, which
    // lets a test compare the order as well as the ids.
    std::vector<CommentID> pinnedIds() const {
        std::vector<CommentID> ids;
        for (const CommentPinPlacement& pin : canvas().controller().commentPinPlacements()) {
            if (pin.commentId) {
                ids.push_back(*pin.commentId);
            }
        }
        return ids;
    }
};

// Inside the pin's fill: clear of the symbol in the middle and of the white outline.
constexpr QPointF fillOffset{7, 0};

// One wheel notch down over the middle of `widget`, delivered as the window system delivers it: to the
// widget, then to each parent in turn while the one before ignored it.
void turnWheelDownOver(QWidget& widget) {
    // The global position is fixed before the loop, so that each receiver is told of the same spot
    // on the screen, mapped into its own coordinates.
    const QPointF global = widget.mapToGlobal(QPointF(widget.width() / 2.0, widget.height() / 2.0));
    for (QWidget* receiver = &widget; receiver != nullptr; receiver = receiver->parentWidget()) {
        // A new event for each receiver starts with a fresh accepted flag. An angle delta of -120
        // is one standard notch downwards.
        QWheelEvent event(receiver->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
        // The climb ends at the first widget that accepts, or at the window, whose parent would be
        // a different window if it had one.
        if (event.isAccepted() || receiver->isWindow()) {
            return;
        }
    }
}

// A widget's frame in the coordinates of one of its ancestors.
QRect frameIn(const QWidget& widget, const QWidget& ancestor) {
    // The second widget must really be an ancestor, as mapTo() requires. Frames taken against the
    // same ancestor can be intersected with each other directly.
    return {widget.mapTo(&ancestor, QPoint(0, 0)), widget.size()};
}

// Allows a difference of 2 in each channel for rounding when the colour is drawn: a wanted red of
// 200 accepts 198 to 202. Alpha isn't compared.
bool isColor(const QColor& shown, const SRGBColor& expected) {
    const QColor wanted = toQColor(expected);
    return std::abs(shown.red() - wanted.red()) <= 2 && std::abs(shown.green() - wanted.green()) <= 2 &&
           std::abs(shown.blue() - wanted.blue()) <= 2;
}

} // namespace

// Each test builds its own CommentStage, so no document, selection or draft carries over from one
// to the next.
class CommentPinTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyStatusHasItsPinAndNothingShowsWithoutTheCommentTool() {
        CommentStage stage(true);
        QVERIFY(stage.isReady());
        // Sorted by id; the orphaned node and the infinite point have no pin.
        QCOMPARE(stage.pinnedIds(), (std::vector<CommentID>{CommentID("c-addressed"), CommentID("c-open"),
                                                            CommentID("c-resolved")}));
        // The three statuses have distinct fills. The open comment hangs on a node and its pin
        // stands at (32, 42), while the resolved one hangs on a rectangle and has its pin at the
        // rectangle's origin, (150, 250).
        QVERIFY(isColor(stage.pixelAt({32, 42}, fillOffset), named_colors::orange));
        QVERIFY(isColor(stage.pixelAt({300, 60}, fillOffset), named_colors::blue));
        QVERIFY(isColor(stage.pixelAt({150, 250}, fillOffset), named_colors::green));

        // Starts a draft away from the pins, so that the switch to the select tool has one to
        // discard.
        stage.click({500, 500});
        QVERIFY(stage.canvas().controller().state().commentDraft);
        stage.harness.session().switchTool(EditorTool::select);
        finishStageTurn();
        QVERIFY(stage.pinnedIds().empty());
        QVERIFY(!stage.canvas().controller().state().commentDraft);
        QVERIFY(!stage.pins().draftBubble().isVisible());
        // The same pixel was green a moment ago, so this shows that the pin is gone from the
        // drawing as well as from the list of placements.
        QVERIFY(!isColor(stage.pixelAt({150, 250}, fillOffset), named_colors::green));
    }

    // One click has to go through the pin's hit test, the session's selection and the thread
    // popover, and the checks follow it in that order.
    void aClickOnAPinSelectsItsCommentAndOpensTheThreadButTheSquaresCornerReachesTheCanvas() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        stage.click({300, 60});
        QCOMPARE(stage.harness.session().selectedCommentId(), std::optional(CommentID("c-addressed")));
        QVERIFY(stage.pins().threadBubble().isVisible());
        QCOMPARE(stage.pins().threadPopover().comment()->id, CommentID("c-addressed"));
        QVERIFY(stage.pins().threadPopover().bodyEditor().hasFocus());
        QVERIFY(!stage.canvas().controller().state().commentDraft);

        // 10 x 10 off the centre lies in the 22-point square but outside its circle: the press is the
        // canvas's, and it closes the thread.
        stage.click({310, 70});
        // The press is about 14.1 points from the centre, past the circle's radius of 11, although
        // it is only 10 off on each axis. A hit test on the square would have kept the thread
        // open.
        QVERIFY(!stage.pins().threadBubble().isVisible());
        QCOMPARE(stage.canvas().controller().state().commentDraft->anchor, CommentAnchor::point({310, 70}));
    }

    // The draft is prepared through the controller, because a click at (150, 250) would hit the
    // resolved comment's pin and open its thread. Both pins share one centre, so the colour at
    // that spot tells which is on top.
    void theSelectedPinLiesAboveTheDraftPinAboveTheOthers() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        // The draft on the resolved comment's pin: orange over green.
        stage.canvas().controller().prepareCommentDraft({150, 250}, {150, 250});
        stage.canvas().setInputs(stage.canvas().controller().inputs());
        QVERIFY(isColor(stage.pixelAt({150, 250}, fillOffset), named_colors::orange));
        // Selected, the resolved comment's pin comes above the draft's.
        stage.harness.session().selectComment(CommentID("c-resolved"));
        finishStageTurn();
        QVERIFY(isColor(stage.pixelAt({150, 250}, fillOffset), named_colors::green));
    }

    // Follows one draft from the first click to the posted comment. The leading spaces typed at
    // the start stay in the text throughout, and that is what later shows the trimming at posting.
    void theDraftTakesTypingPostsTrimmedAndKeepsItsTextWhenItsBubbleCloses() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        stage.click({500, 450});
        CommentDraftPopover& draft = stage.pins().draftPopover();
        QVERIFY(stage.pins().draftBubble().isVisible());
        QVERIFY(draft.editor().hasFocus());
        QCOMPARE(draft.anchorLabel().text(), QStringLiteral("Point 500, 450"));
        QTest::keyClicks(&draft.editor(), QStringLiteral("   "));
        QVERIFY(!draft.postButton().isEnabled());
        QTest::keyClick(&draft.editor(), Qt::Key_Return, Qt::ControlModifier);
        // Control and Return on blank text must not post: the draft is still there, with its three
        // spaces untouched.
        QCOMPARE(stage.canvas().controller().state().commentDraft->body, std::string("   "));

        QTest::keyClicks(&draft.editor(), QStringLiteral("Fix this"));
        QCOMPARE(stage.canvas().controller().state().commentDraft->body, std::string("   Fix this"));
        // Escape closes the bubble; the draft stays, a click elsewhere is ignored, its pin reopens it.
        QTest::keyClick(&draft.editor(), Qt::Key_Escape);
        QVERIFY(!stage.pins().draftBubble().isVisible());
        // Were the draft to move to this click, its text would end up on another spot, so the
        // anchor has to stay at (500, 450).
        stage.click({100, 400});
        QCOMPARE(stage.canvas().controller().state().commentDraft->anchor, CommentAnchor::point({500, 450}));
        QCOMPARE(stage.pins().toolTipAt({500, 450}), std::optional(QStringLiteral("Draft comment")));
        // A click on the draft's own pin is the way back to its text, which must return exactly as
        // typed, spaces included.
        stage.click({500, 450});
        QVERIFY(stage.pins().draftBubble().isVisible());
        QCOMPARE(draft.editor().toPlainText(), QStringLiteral("   Fix this"));

        // Counted before posting, because the growth by exactly one shows that the shortcut posted
        // once.
        const std::size_t before = stage.harness.session().document().comments.size();
        QTest::keyClick(&draft.editor(), Qt::Key_Return, Qt::ControlModifier);
        finishStageTurn();
        QCOMPARE(stage.harness.session().document().comments.size(), before + 1);
        bool posted = false;
        // The test doesn't know the new comment's id, so it looks for the trimmed body and the
        // anchor together. Once a match is found, the flag stays true for the rest of the loop.
        for (const DesignComment& comment : stage.harness.session().document().comments.all()) {
            posted =
                posted || (comment.body == "Fix this" && comment.anchor == CommentAnchor::point({500, 450}));
        }
        QVERIFY(posted);
        // Posting uses the draft up; otherwise its pin would remain on top of the new comment's.
        QVERIFY(!stage.canvas().controller().state().commentDraft);
        QVERIFY(!stage.pins().draftBubble().isVisible());
    }

    void aPinsTooltipIsItsBodyAndAVanishedCommentTakesItsBubbleAlong() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        // The two trailing spaces belong to the fixture's body, so the tooltip is expected to show
        // the text untrimmed.
        QCOMPARE(stage.pins().toolTipAt({32, 42}), std::optional(QStringLiteral("Make it bigger  ")));
        // A spot without a pin gives no value rather than an empty string.
        QCOMPARE(stage.pins().toolTipAt({60, 80}), std::nullopt);
        // Through the viewport's tooltip event.
        const QPoint onPin = stage.inViewport({32, 42}).toPoint();
        // The event needs the position twice, in the viewport's coordinates for the hit test and
        // in global ones for placing the tooltip on the screen.
        QHelpEvent help(QEvent::ToolTip, onPin, stage.viewport().mapToGlobal(onPin));
        QApplication::sendEvent(&stage.viewport(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Make it bigger  "));
        stage.click({32, 42});
        QVERIFY(stage.pins().threadBubble().isVisible());

        // An agent's reload without the comment.
        DesignDocument reloaded = commentedDocument();
        reloaded.comments.erase(CanonicalText("c-open"));
        loadDocument(stage.harness, std::move(reloaded));
        // Nobody closed the thread: the reload alone has to do it, since an open bubble would go
        // on showing a comment that the document no longer holds.
        QVERIFY(!stage.pins().threadBubble().isVisible());
        QCOMPARE(stage.pins().openThreadId(), std::nullopt);
    }

    void anOpenBubbleFollowsItsPinAsTheViewScrollsAndZooms() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        stage.click({300, 60});
        CommentBubble& bubble = stage.pins().threadBubble();
        QVERIFY(bubble.isVisible());
        const auto tipOnPin = [&] {
            // The tip is mapped into the coordinates of the bubble's parent and compared with a
            // viewport point, so the check relies on the two having the same origin.
            const QPointF tip = bubble.mapToParent(bubble.arrowTip().toPoint());
            const QPointF pin = stage.inViewport({300, 60});
            // The pin is drawn smaller above a scale of 1.3, with a radius of 9 instead of 11, and
            // the tip touches its edge.
            const double radius = stage.canvas().controller().scale() > 1.3 ? 9 : 11;
            // The bubble may stand above or below its pin. With the pin at y 200 and a radius of
            // 11, tips at 189 and 211 both pass, and one at the centre fails.
            return std::abs(tip.x() - pin.x()) <= 1 && std::abs(std::abs(tip.y() - pin.y()) - radius) <= 1;
        };
        QVERIFY(tipOnPin());
        const Point origin = stage.canvas().scrollView().visibleOrigin();
        // No turn is finished between the scroll and the check, so the bubble has to move along
        // within the scroll itself. The zoom further down is given a turn first.
        stage.canvas().scrollView().scrollTo({origin.x + 40, origin.y + 30});
        QVERIFY(tipOnPin());
        stage.canvas().zoomBy(1.5);
        finishStageTurn();
        QVERIFY(tipOnPin());
    }

    // A thread too tall for the canvas, its pin near the top: below the pin the bubble ends above the tool
    // dock and the coordinate readout, and the wheel at the end of its scroll leaves the canvas where it is.
    void aTallThreadKeepsClearOfTheDockAndTheReadoutAndKeepsTheWheel() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        QVERIFY(test_support::showStageWithCursorReadout(stage.harness, QSize(520, 420)));
        CanvasStage& canvasStage = stage.harness.stage();
        const QPointF pin = stage.inViewport({32, 42});
        // Scrolls so that the pin comes to (200, 40) in the viewport. If it showed at x 260 with
        // the origin at 10, the new origin is 70, and the pin moves left by 60 to 200.
        stage.canvas().scrollView().scrollTo({stage.canvas().scrollView().visibleOrigin().x + pin.x() - 200,
                                              stage.canvas().scrollView().visibleOrigin().y + pin.y() - 40});
        finishStageTurn();
        stage.click({32, 42});
        CommentBubble& bubble = stage.pins().threadBubble();
        QVERIFY(bubble.isVisible());
        QVERIFY(stage.canvas().cursorCoordinateOverlay().isVisible());
        QVERIFY(test_support::saveScreenshot(canvasStage, QStringLiteral("comments-thread-near-dock")));
        const QRect shown = frameIn(bubble, canvasStage);
        // Both overlaps are measured before the wheel turns but checked at the end, because a
        // failed check leaves the test at once and would hide the results for the wheel.
        const bool clearOfTheDock = !shown.intersects(frameIn(canvasStage.toolDock(), canvasStage));
        const bool clearOfTheReadout =
            !shown.intersects(frameIn(stage.canvas().cursorCoordinateOverlay(), canvasStage));

        QScrollBar& scrollBar = *bubble.scrollArea().verticalScrollBar();
        const Point origin = stage.canvas().scrollView().visibleOrigin();
        // Enough notches to reach the end of the thread with some to spare. The spare ones matter:
        // an event ignored at the end of the scroll would climb to the canvas and move it.
        for (int notch = 0; notch < 40; ++notch) {
            turnWheelDownOver(*bubble.scrollArea().viewport());
        }
        finishStageTurn();
        // Proves that the end was reached; without it, an unmoved canvas would say nothing about
        // the spare notches.
        QCOMPARE(scrollBar.value(), scrollBar.maximum());
        QCOMPARE(stage.canvas().scrollView().visibleOrigin(), origin);
        QCOMPARE(frameIn(bubble, canvasStage), shown);
        QVERIFY2(clearOfTheDock, "under the tool dock");
        QVERIFY2(clearOfTheReadout, "under the readout");
    }

    // A pin under the zoom control, with room above it for the whole thread only when the bubble may rise
    // to the viewport's top: the bubble ends clear of the control, as it does of the dock, instead of
    // covering it with its corner.
    void aThreadUnderTheZoomControlKeepsClearOfIt() {
        // The pin's place depends on the size of the stage and on where the control stands, so the
        // steps go in order: load, resize, measure, scroll, click.
        CommentStage stage;
        QVERIFY(stage.isReady());
        DesignDocument document = commentedDocument();
        // The id is new to the fixture, so this comment joins the others instead of replacing one.
        const DesignComment low = fixtureComment("c-low", "Check the contrast",
                                                 CommentAnchor::point({300, 230}), CommentStatus::open);
        document.comments.insertOrAssign(low.id.text(), low);
        loadDocument(stage.harness, std::move(document));
        stage.harness.session().switchTool(EditorTool::comment);
        CanvasStage& canvasStage = stage.harness.stage();
        canvasStage.resize(520, 420);
        finishStageTurn();
        const QRect control = frameIn(stage.canvas().viewportControls(), canvasStage);
        const QPointF pin = stage.inViewport({300, 230});
        // The target is 190 points below the control's centre, mapped from the stage into the
        // viewport because the scroll is reckoned in viewport points.
        const QPointF wanted = stage.viewport().mapFrom(&canvasStage, control.center() + QPoint(0, 190));
        const Point origin = stage.canvas().scrollView().visibleOrigin();
        // Moves the view by the distance between where the pin is and where it is wanted: a pin at
        // y 230 that should stand at 210 scrolls the view down by 20.
        stage.canvas().scrollView().scrollTo(
            {origin.x + pin.x() - wanted.x(), origin.y + pin.y() - wanted.y()});
        finishStageTurn();
        stage.click({300, 230});
        CommentBubble& bubble = stage.pins().threadBubble();
        QVERIFY(bubble.isVisible());
        // Other pins are on the page too, so this makes sure that the click opened the thread the
        // geometry was set up for.
        QCOMPARE(stage.pins().openThreadId(), std::optional<CommentID>(CommentID("c-low")));
        QVERIFY(
            test_support::saveScreenshot(canvasStage, QStringLiteral("comments-thread-under-zoom-control")));
        const QRect shown = frameIn(bubble, canvasStage);
        // The pin lies under the control, so the bubble spans it.
        QVERIFY(shown.left() < control.right() && shown.right() > control.left());
        QVERIFY2(!shown.intersects(control),
                 qPrintable(QStringLiteral("the bubble at %1, %2, %3 x %4 covers the zoom control")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
        QVERIFY(!shown.intersects(frameIn(canvasStage.toolDock(), canvasStage)));
    }

    // The popover's buttons are clicked as a user would, and the outcome is read from the
    // session's document, not from the popover alone.
    void theThreadActsOnTheSession() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        stage.click({300, 60});
        CommentPinPopover& thread = stage.pins().threadPopover();
        QTest::mouseClick(&thread.statusButton(), Qt::LeftButton);
        finishStageTurn();
        // Looking up an id gives a pointer, which is null once the comment is gone. It is followed
        // here because the comment must still exist, and compared with null after the deletion.
        QCOMPARE(stage.harness.session().document().comments[CommentID("c-addressed")]->status,
                 CommentStatus::open);
        QCOMPARE(thread.statusButton().text(), QStringLiteral("Done"));
        // Deleting takes two clicks on the same button, and the comment is expected to be gone
        // after the second.
        QTest::mouseClick(&thread.deleteButton(), Qt::LeftButton);
        QTest::mouseClick(&thread.deleteButton(), Qt::LeftButton);
        finishStageTurn();
        QVERIFY(stage.harness.session().document().comments[CommentID("c-addressed")] == nullptr);
        QVERIFY(!stage.pins().threadBubble().isVisible());
    }

    // Leaves pictures for a person to look at. The results of saving aren't checked here, so apart
    // from the wait for the window this test makes no assertion.
    void screenshots() {
        CommentStage stage;
        QVERIFY(stage.isReady());
        stage.harness.stage().resize(960, 760);
        stage.harness.session().selectComment(CommentID("c-resolved"));
        finishStageTurn();
        test_support::saveScreenshot(stage.harness.stage(), QStringLiteral("comments-pins"));

        stage.click({330, 180});
        QTest::keyClicks(&stage.pins().draftPopover().editor(), QStringLiteral("Tighten this gap"));
        test_support::saveScreenshot(stage.harness.stage(), QStringLiteral("comments-draft"));

        // The draft is emptied before the next click, as a draft with text in it ignores clicks
        // elsewhere on the canvas.
        stage.pins().draftPopover().editor().clear();
        stage.click({32, 42});
        // A single click, so the picture shows the thread between the two clicks that a deletion
        // takes.
        QTest::mouseClick(&stage.pins().threadPopover().deleteButton(), Qt::LeftButton);
        test_support::saveScreenshot(stage.harness.stage(), QStringLiteral("comments-thread"));
    }
};

ZENTIK_QT_TEST(CommentPinTests)

} // namespace zentik

#include "CommentPinTests.moc"

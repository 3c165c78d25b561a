/*
 * Drives the canvas scroll view and its hosting view with synthetic mouse, wheel, pinch and key
 * events, then compares what they report with exact expectations. A fixture shows the scroll view
 * in a window, wires its callbacks to a text log and collects the reported scales. A test sends
 * events to the viewport and reads back the log lines, the scales, the visible origin or the keys
 * that reached the window. Positions go in as widget points and come out as page points, so the
 * fixture's offset of 200 runs through the expected numbers.
 */
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace zentik {

using test_support::HostingLog;
using test_support::sendMouse;
using test_support::sendPinch;
using test_support::sendWheel;

namespace {

using Lines = std::vector<std::string>;

// Records the key presses that reach it: those the canvas passes on.
class KeySink final : public QWidget {
  public:
    std::vector<int> keys;

  protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A shown 400 x 300 scroll view over a 4000 x 3000 surface scrolled to (1000, 1000), whose page origin is
// (800, 800) at scale 1: page point = widget point + 200. It sits in a key sink.
struct ScrollFixture {
    KeySink window;
    // Made without a parent. Adding it to the window's layout makes the window its parent and
    // owner, so the fixture holds a raw pointer and deletes nothing itself.
    AnchoredCanvasScrollView* scroll = new AnchoredCanvasScrollView;
    HostingLog log;
    // The scales passed to onScaleChanged, in order, so a test can check how often a change was
    // reported as well as its value.
    std::vector<double> reportedScales;

    ScrollFixture() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        // With both bars off the viewport keeps the full 400 x 300. A visible bar could take room
        // from it, and the clamped origins below are worked out from that size.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window.resize(400, 300);
        scroll->setDocumentViewSize({4000, 3000});
        hosting().setPageOrigin({800, 800});
        hosting().setCallbacks(log.callbacks());
        // The lambda keeps this. That is sound because the QWidget member makes the fixture
        // impossible to copy or move.
        scroll->onScaleChanged = [this](double scale) { reportedScales.push_back(scale); };
        window.show();
        window.activateWindow();
        // Together with the page origin this gives the offset: widget (10, 20) is surface (1010,
        // 1020), less (800, 800) is page (210, 220).
        scroll->scrollTo({1000, 1000});
    }

    CanvasDocumentHostingView& hosting() { return scroll->hostingView(); }
    QWidget& viewport() { return *scroll->viewport(); }
};

// The warnings Qt prints while it is alive.
class QtWarningsRecorder {
  public:
    QtWarningsRecorder() { previous_ = qInstallMessageHandler(&QtWarningsRecorder::record); }
    ~QtWarningsRecorder() { qInstallMessageHandler(previous_); }
    QtWarningsRecorder(const QtWarningsRecorder&) = delete;
    QtWarningsRecorder& operator=(const QtWarningsRecorder&) = delete;

    // A Qt message handler is a plain function with no object behind it, so the list is static. It
    // outlives the recorder and keeps old entries, so clear it before recording.
    static QStringList& warnings() {
        static QStringList recorded;
        return recorded;
    }

  private:
    // Messages of other types are dropped while a recorder is installed; they are not forwarded to
    // the previous handler.
    static void record(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
        if (type == QtWarningMsg) {
            warnings().append(message);
        }
    }

    QtMessageHandler previous_;
};

} // namespace

class CanvasScrollViewTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The origin is the centre less half the visible size, rounded and held within the surface:
    // (500, 400) - (200, 150) = (300, 250). The axes are independent, so a NaN x gives 0 while y
    // still gives 400 - 150 = 250.
    void clampedOriginKeepsTheVisibleAreaInsideTheSurface() {
        struct Row {
            Point center;
            Size document;
            Point origin;
        };
        const Size visible{400, 300};
        // In the far-edge row, 1950 - 200 = 1750 is cut to 2000 - 400 = 1600, and 990 - 150 = 840
        // to 1000 - 300 = 700. In the rounding row, 10.5 becomes 11 and 10.49 becomes 10.
        const std::vector<Row> rows = {
            {{500, 400}, {2000, 1000}, {300, 250}},
            // Left of and above the surface: 0.
            {{100, 100}, {2000, 1000}, {0, 0}},
            // Past the far edges: the last origin that keeps the visible area inside.
            {{1950, 990}, {2000, 1000}, {1600, 700}},
            // A surface smaller than the visible area stays at 0.
            {{500, 400}, {300, 200}, {0, 0}},
            // Whole points, halves away from zero.
            {{210.5, 160.49}, {2000, 1000}, {11, 10}},
            {{std::numeric_limits<double>::quiet_NaN(), 400}, {2000, 1000}, {0, 250}},
        };
        for (const Row& row : rows) {
            QCOMPARE(clampedOrigin(row.center, visible, row.document), row.origin);
        }
        ScrollFixture fixture;
        QCOMPARE(fixture.scroll->visibleSize(), (Size{400, 300}));
        QCOMPARE(fixture.scroll->clampedOrigin({500, 400}), (Point{300, 250}));
        // The member takes its sizes from the view: 3900 - 200 = 3700 exceeds 4000 - 400, so x is
        // 3600, and y stops at 3000 - 300 = 2700.
        QCOMPARE(fixture.scroll->clampedOrigin({3900, 2950}), (Point{3600, 2700}));
    }

    void zoomStepsWithinTheLimitsAndNeverScrolls() {
        struct Row {
            double scale;
            double factor;
            std::optional<double> reported;
        };
        // One step multiplies by at least 0.1 and at most 10, so factor 0.05 gives 0.1 and 20
        // gives 10. The result is then held to 0.02 through 32: 0.1 x 0.1 = 0.01 becomes 0.02, and
        // 10 x 5 = 50 becomes 32. Results close to 1 land on it, as 0.9 x 1.11 = 0.999 and 1.2 x
        // 0.83 = 0.996 do.
        const std::vector<Row> rows = {
            {1, 0.05, 0.1},
            {1, 20, 10},
            {0.1, 0.1, 0.02},
            {0.03, 0.5, 0.02},
            {10, 5, 32},
            {0.9, 1.11, 1.0},
            {1.2, 0.83, 1.0},
            // No change beyond 0.0001: nothing is reported.
            {1, 1.00005, std::nullopt},
            {32, 2, std::nullopt},
            {0.02, 0.5, std::nullopt},
            {1, std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        };
        ScrollFixture fixture;
        for (const Row& row : rows) {
            fixture.reportedScales.clear();
            // Runs after the list is cleared, so this call must not report its own scale: the
            // expected list has room for the zoom's report alone.
            fixture.scroll->setCanvasScale(row.scale);
            fixture.scroll->zoom({10, 10}, row.factor);
            const std::vector<double> expected =
                row.reported ? std::vector<double>{*row.reported} : std::vector<double>{};
            QCOMPARE(fixture.reportedScales, expected);
            QCOMPARE(fixture.scroll->canvasScale(), row.reported.value_or(row.scale));
            // The point given to zoom does not move the scroll origin, even when the scale changes
            // tenfold.
            QCOMPARE(fixture.scroll->visibleOrigin(), (Point{1000, 1000}));
        }
    }

    void pagePointsFollowScaleAndScroll() {
        ScrollFixture fixture;
        struct Row {
            double scale;
            Point scrolled;
            Point page;
        };
        // The page point is (widget + scroll origin - page origin) / scale. In the last row, (10 +
        // 600 - 800) / 2 = -95 and (20 + 0 - 800) / 2 = -390, so points before the page origin
        // come out negative rather than clamped.
        const std::vector<Row> rows = {
            {1, {1000, 1000}, {210, 220}},
            {0.5, {1000, 1000}, {420, 440}},
            {2, {1000, 1000}, {105, 110}},
            {2, {600, 0}, {-95, -390}},
        };
        for (const Row& row : rows) {
            fixture.hosting().setDocumentScale(row.scale);
            fixture.scroll->scrollTo(row.scrolled);
            QCOMPARE(fixture.hosting().pagePoint({10, 20}), row.page);
        }
    }

    void pressDragAndReleaseReportPagePoints() {
        ScrollFixture fixture;
        QWidget& viewport = fixture.viewport();
        sendMouse(viewport, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, {15, 25}, Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, {30, 40}, Qt::LeftButton, Qt::NoButton);
        // A gesture line holds the start point, then the current one, so the press repeats its
        // point. A move or release reports the cursor before the gesture, and the release position
        // appears in the ended line without a changed line of its own.
        QCOMPARE(fixture.log.lines,
                 (Lines{"changed 210,220 210,220", "cursor 215,225", "changed 210,220 215,225",
                        "cursor 230,240", "ended 210,220 230,240"}));
    }

    void aDoubleClickStartsNoGestureAndAThirdClickDoes() {
        ScrollFixture fixture;
        QWidget& viewport = fixture.viewport();
        // The window system's order: press, release, double click, release, and a third press.
        sendMouse(viewport, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
        // Drops the lines of the first click, which is an ordinary gesture, so the next comparison
        // covers the double click alone.
        fixture.log.lines.clear();
        sendMouse(viewport, QEvent::MouseButtonDblClick, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, {5, 0}, Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, {5, 0}, Qt::LeftButton, Qt::NoButton);
        // The move and the release after the double click report the cursor but no changed or
        // ended line, although the left button was down.
        QCOMPARE(fixture.log.lines, (Lines{"double 200,200", "cursor 205,200", "cursor 205,200"}));
        fixture.log.lines.clear();
        sendMouse(viewport, QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(fixture.log.lines, (Lines{"changed 200,200 200,200"}));
    }

    void resizeTargetsAreHalfOpenAndTheFirstWins() {
        ScrollFixture fixture;
        // The rectangles are in page points. Target a spans 200 up to 210 on both axes and b spans
        // 205 up to 225, so they overlap from 205 to 210.
        fixture.hosting().setResizeHandleTargets({
            {NodeID("a"), ResizeHandle::topLeading, {200, 200, 10, 10}},
            {NodeID("b"), ResizeHandle::bottom, {205, 205, 20, 20}},
        });
        QWidget& viewport = fixture.viewport();
        // Returns the lines of one press and release at the same place. The press is logged first,
        // so front() tells what it hit.
        const auto click = [&](QPointF position) {
            fixture.log.lines.clear();
            sendMouse(viewport, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
            sendMouse(viewport, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
            return fixture.log.lines;
        };
        // Both targets hold (207, 207): the first in the list wins.
        QCOMPARE(click({7, 7}), (Lines{"resize a topLeading 207,207 207,207", "cursor 207,207",
                                       "resized a topLeading 207,207 207,207"}));
        // Left and top edges are inside.
        QCOMPARE(click({0, 0}).front(), std::string("resize a topLeading 200,200 200,200"));
        // The right and bottom edges are outside: (210, 204) misses a and lies left of b.
        QCOMPARE(click({10, 4}).front(), std::string("changed 210,204 210,204"));
        // Page (225, 225) is b's far corner, 205 + 20 on both axes, and therefore outside it.
        QCOMPARE(click({25, 25}).front(), std::string("changed 225,225 225,225"));
        // A drag of a resize reports the cursor first.
        fixture.log.lines.clear();
        sendMouse(viewport, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, {30, 31}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(fixture.log.lines, (Lines{"resize b bottom 220,220 220,220", "cursor 230,231",
                                           "resize b bottom 220,220 230,231"}));
    }

    void deleteKeysAreConsumedAndOthersPassedOn() {
        ScrollFixture fixture;
        // With no callbacks set, Backspace and Delete must still be consumed: the key sink behind
        // the canvas should see V and nothing else.
        fixture.hosting().setCallbacks({});
        fixture.hosting().setFocus();
        QTest::keyClick(&fixture.viewport(), Qt::Key_Backspace);
        QTest::keyClick(&fixture.viewport(), Qt::Key_Delete);
        QTest::keyClick(&fixture.viewport(), Qt::Key_V);
        QCOMPARE(fixture.window.keys, (std::vector<int>{Qt::Key_V}));
        fixture.hosting().setCallbacks(fixture.log.callbacks());
        // A window shortcut on the same keys (the Edit menu's Delete) does not fire for the canvas's press.
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        int menuDeletes = 0;
        // An action's shortcut covers its whole window by default, so this one could fire while
        // the canvas has focus. A count of 0 shows that the canvas claimed the key first.
        QAction menuDelete(&fixture.window);
        menuDelete.setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
        fixture.window.addAction(&menuDelete);
        connect(&menuDelete, &QAction::triggered, [&] { ++menuDeletes; });
        QTest::keyClick(&fixture.viewport(), Qt::Key_Delete);
        QTest::keyClick(&fixture.viewport(), Qt::Key_Backspace);
        QCOMPARE(fixture.log.lines, (Lines{"delete", "delete"}));
        QCOMPARE(menuDeletes, 0);
        // Elsewhere in the window the shortcut works.
        fixture.window.setFocus();
        QTest::keyClick(&fixture.window, Qt::Key_Delete);
        // Proves that the action was live, so the count of 0 above is not the result of a shortcut
        // that could not fire.
        QCOMPARE(menuDeletes, 1);
    }

    void keyboardFocusRestsOnTheHostingView() {
        QtWarningsRecorder::warnings().clear();
        {
            // Declared before the view, so it is destroyed after it and catches warnings from both
            // its construction and its destruction.
            const QtWarningsRecorder recorder;
            const AnchoredCanvasScrollView made;
        }
        QCOMPARE(QtWarningsRecorder::warnings(), QStringList());
        ScrollFixture fixture;
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // check has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        // Focus given to the scroll area lands where the keys are handled.
        fixture.scroll->setFocus();
        QCOMPARE(QApplication::focusWidget(), &fixture.hosting());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(fixture.log.lines, (Lines{"delete"}));
    }

    void theWheelScrollsOrZoomsNeverBoth() {
        ScrollFixture fixture;
        QWidget& viewport = fixture.viewport();
        sendWheel(viewport, {0, -120});
        QVERIFY(fixture.reportedScales.empty());
        QCOMPARE(fixture.scroll->visibleOrigin().x, 1000.0);
        // The direction alone is checked here, not the distance of a notch.
        QVERIFY(fixture.scroll->visibleOrigin().y > 1000);
        const Point scrolled = fixture.scroll->visibleOrigin();
        // Shift turns a vertical turn into a horizontal scroll.
        sendWheel(viewport, {0, -120}, Qt::ShiftModifier);
        QCOMPARE(fixture.scroll->visibleOrigin().y, scrolled.y);
        QVERIFY(fixture.scroll->visibleOrigin().x > 1000);
        const Point shifted = fixture.scroll->visibleOrigin();
        // Ctrl or Meta zooms: one notch is ten points of scrolling, e^0.08.
        sendWheel(viewport, {0, 120}, Qt::ControlModifier);
        sendWheel(viewport, {0, -120}, Qt::MetaModifier);
        QCOMPARE(fixture.scroll->visibleOrigin(), shifted);
        QCOMPARE(fixture.reportedScales.size(), std::size_t(2));
        // The factor is e to the power 0.008 x points, so ten points give e^0.08.
        QCOMPARE(fixture.reportedScales[0], std::exp(0.08));
        // Back near 1 it lands on exactly 1.
        QCOMPARE(fixture.reportedScales[1], 1.0);
        // A touchpad's pixel delta counts as it is.
        fixture.reportedScales.clear();
        fixture.scroll->setCanvasScale(1);
        sendWheel(viewport, {0, 120}, Qt::ControlModifier, {0, 25});
        // The pixel delta replaces the angle delta: 25 points give e^(0.008 x 25) = e^0.2, and the
        // 120 sent along adds nothing.
        QCOMPARE(fixture.reportedScales, (std::vector<double>{std::exp(0.2)}));
    }

    void aPinchZoomsByOnePlusItsValue() {
        ScrollFixture fixture;
        sendPinch(fixture.viewport(), 0.5);
        QCOMPARE(fixture.reportedScales, (std::vector<double>{1.5}));
        QCOMPARE(fixture.scroll->visibleOrigin(), (Point{1000, 1000}));
    }

    void theMiddleButtonPansAndOtherButtonsDoNot() {
        ScrollFixture fixture;
        QWidget& viewport = fixture.viewport();
        sendMouse(viewport, QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
        sendMouse(viewport, QEvent::MouseMove, {130, 110}, Qt::NoButton, Qt::MiddleButton);
        sendMouse(viewport, QEvent::MouseMove, {125, 90}, Qt::NoButton, Qt::MiddleButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, {125, 90}, Qt::MiddleButton, Qt::NoButton);
        // The surface follows the pointer, so the origin moves the other way: the pointer went
        // (+25, -10) in total, and (1000, 1000) becomes (975, 1010).
        QCOMPARE(fixture.scroll->visibleOrigin(), (Point{975, 1010}));
        // A pan is silent: its moves do not report even the cursor.
        QVERIFY(fixture.log.lines.empty());
        for (Qt::MouseButton button : {Qt::RightButton, Qt::BackButton}) {
            sendMouse(viewport, QEvent::MouseButtonPress, {100, 100}, button, button);
            sendMouse(viewport, QEvent::MouseMove, {150, 150}, Qt::NoButton, button);
            sendMouse(viewport, QEvent::MouseButtonRelease, {150, 150}, button, Qt::NoButton);
        }
        QCOMPARE(fixture.scroll->visibleOrigin(), (Point{975, 1010}));
    }

    void movesAreReportedOnlyWhileTheWindowIsActive() {
        ScrollFixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
        sendMouse(fixture.viewport(), QEvent::MouseMove, {1, 2}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(fixture.log.lines, (Lines{"cursor 201,202"}));
        // A second window takes the activation away while the canvas stays shown, so the missing
        // line comes from the inactive window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!fixture.window.isActiveWindow());
        sendMouse(fixture.viewport(), QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(fixture.log.lines, (Lines{"cursor 201,202"}));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&fixture.viewport(), &leave);
        // Leaving is reported even though the window is inactive, unlike the move just before.
        QCOMPARE(fixture.log.lines, (Lines{"cursor 201,202", "exited"}));
    }
};

ZENTIK_QT_TEST(CanvasScrollViewTests)

} // namespace zentik

#include "CanvasScrollViewTests.moc"

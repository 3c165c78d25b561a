/*
 * Works a whole CanvasView through its zoom controls, menu, shortcuts, hand tool and overlays, and
 * reads the results from the controller, the scroll view and grabbed pixels. The harness builds a
 * canvas of 800 x 600 with a page of 400 x 300. Tests change state by real input events, by menu
 * actions, or by handing changed inputs back through setInputs(). They call finishStageTurn()
 * before they read scrolling or pixels that depend on such a change. Keyboard tests need an active
 * window, those with pixels or clicks an exposed one.
 */
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasCursorCoordinateOverlay.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/CanvasViewportControls.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace zentik {

using test_support::finishStageTurn;

namespace {

struct CanvasUnderTest {
    // The preference is written to a store of its own under the test home, because a test switches
    // it off and the choice is stored.
    CanvasUnderTest()
        : preference(std::make_shared<CanvasPrecisionOverlaysPreference>(
              DefaultsStore(test_support::testHome() / "controls-defaults"))),
          canvas(preference) {
        canvas.resize(800, 600);
        canvas.setInputs(test_support::canvasInputs(test_support::stageDocument(), {400, 300}));
        finishStageTurn();
    }

    double scale() const { return canvas.controller().state().view.viewportScale; }
    // Sets any scale directly, without going through the zoom steps. The controller's own inputs
    // are then handed back to the canvas so that its controls follow the new scale.
    void setScale(double scale) {
        canvas.controller().setViewportScale(scale);
        canvas.setInputs(canvas.controller().inputs());
    }
    // Looks for the exact text and returns null when no action has it. Callers use the result at
    // once, so the titles must match the menu, whose full list is checked in
    // buttonsAndMenuStepTheZoom.
    QAction* menuItem(const QString& title) const {
        for (QAction* action : canvas.viewportControls().zoomMenu().actions()) {
            if (action->text() == title) {
                return action;
            }
        }
        return nullptr;
    }

    // Must stay above the canvas: members are initialised in this order, and the canvas is
    // constructed with the preference. It is kept here so that tests can read the stored choice.
    std::shared_ptr<CanvasPrecisionOverlaysPreference> preference;
    CanvasView canvas;
};

} // namespace

class ViewportControlsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void buttonsAndMenuStepTheZoom() {
        CanvasUnderTest harness;
        harness.canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.canvas));
        finishStageTurn();
        CanvasViewportControls& controls = harness.canvas.viewportControls();
        QCOMPARE(controls.zoomMenuButton().text(), QStringLiteral("100%"));
        QCOMPARE(controls.zoomOutButton().toolTip(), QStringLiteral("Zoom out"));
        QCOMPARE(controls.zoomMenuButton().toolTip(), QStringLiteral("Zoom options"));
        QVERIFY(controls.zoomMenuButton().width() >= 70);
        QCOMPARE(controls.geometry().top(), 12);
        // QRect::right() is left plus width minus 1, so 1 is added to get the true edge before the
        // gap of 14 is measured.
        QCOMPARE(harness.canvas.width() - (controls.geometry().right() + 1), 14);

        // One step multiplies by 1.2 and the way back divides by it, so zooming in and out again
        // returns to 1.0.
        QTest::mouseClick(&controls.zoomInButton(), Qt::LeftButton);
        QCOMPARE(harness.scale(), 1.2);
        QCOMPARE(controls.zoomMenuButton().text(), QStringLiteral("120%"));
        QTest::mouseClick(&controls.zoomOutButton(), Qt::LeftButton);
        QCOMPARE(harness.scale(), 1.0);

        QStringList titles;
        for (const QAction* action : controls.zoomMenu().actions()) {
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(titles, (QStringList{"Fit to view", "Actual size", "-", "Zoom out", "Zoom in", "-",
                                      "Show precision overlays"}));

        // 32 and 0.02 are the ends of the range. There the matching button is disabled, but the
        // menu's "Zoom in" stays enabled, so triggering it must leave the scale as it is.
        harness.setScale(32);
        QVERIFY(!controls.zoomInButton().isEnabled());
        QVERIFY(controls.zoomOutButton().isEnabled());
        QVERIFY(harness.menuItem("Zoom in")->isEnabled());
        harness.menuItem("Zoom in")->trigger();
        QCOMPARE(harness.scale(), 32.0);
        harness.setScale(0.02);
        QVERIFY(!controls.zoomOutButton().isEnabled());
        harness.menuItem("Zoom out")->trigger();
        QCOMPARE(harness.scale(), 0.02);
        QCOMPARE(controls.zoomMenuButton().text(), QStringLiteral("2%"));

        harness.menuItem("Actual size")->trigger();
        QCOMPARE(harness.scale(), 1.0);
        // The page of 400 x 300 fits an 800 x 600 canvas at 100 % at most.
        harness.menuItem("Fit to view")->trigger();
        // By size alone the page would fit at about 1.68, as (600 - 96) / 300 is less than (800 -
        // 96) / 400 = 1.76; the result is held at 1.
        QCOMPARE(harness.scale(), 1.0);
    }

    void zoomKeysStepTheZoomInTheirWindow() {
        CanvasUnderTest harness;
        harness.canvas.show();
        // Without a window manager (Xvfb) nothing activates a shown window but the window itself.
        harness.canvas.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.canvas));
        finishStageTurn();
        // Both the equals and the plus key zoom in, as plus needs Shift on many keyboards. Two
        // steps give 1.2 x 1.2 = 1.44, and one step back gives 1.2.
        QTest::keyClick(&harness.canvas, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(harness.scale(), 1.2);
        QTest::keyClick(&harness.canvas, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(harness.scale(), 1.44);
        QTest::keyClick(&harness.canvas, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(harness.scale(), 1.2);
    }

    // A 300 x 250 canvas fits the 400 x 300 page within its visible area less 96 on each axis, at about 0.5.
    void fittingCentresWhatItFits() {
        CanvasUnderTest harness;
        harness.canvas.resize(300, 250);
        harness.canvas.show();
        harness.canvas.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.canvas));
        finishStageTurn();
        AnchoredCanvasScrollView& scroll = harness.canvas.scrollView();
        const auto expectFittedAndCentred = [&] {
            const Size visible = scroll.visibleSize();
            // With the full 300 x 250 visible this is the smaller of 204 / 400 = 0.51 and 154 /
            // 300 = 0.513. The visible size is read each time because it may be smaller than the
            // canvas.
            const double fit = std::min((visible.width - 96) / 400, (visible.height - 96) / 300);
            QCOMPARE(harness.scale(), fit);
            // Makes sure that the window is small enough for the fit to be a real reduction and
            // not the cap at 1.
            QVERIFY(fit < 0.6);
            // The anchor is in page units and the visible centre in scaled ones, hence the
            // multiplication by fit. A difference of one pixel is allowed for rounding.
            const Point anchor = harness.canvas.controller().initialCenter();
            const Point centre = scroll.visibleCenter();
            QVERIFY2(std::abs(centre.x - anchor.x * fit) <= 1 && std::abs(centre.y - anchor.y * fit) <= 1,
                     "the page's centre is in the middle of the canvas");
        };
        // Scrolls away first, so that the page cannot pass as centred just because it was so
        // before the fit.
        scroll.scrollTo({0, 0});
        harness.menuItem("Fit to view")->trigger();
        finishStageTurn();
        expectFittedAndCentred();

        // The action table's keys: Ctrl+1 shows the actual size, Ctrl+0 fits again.
        QTest::keyClick(&harness.canvas, Qt::Key_1, Qt::ControlModifier);
        finishStageTurn();
        QCOMPARE(harness.scale(), 1.0);
        scroll.scrollTo({0, 0});
        QTest::keyClick(&harness.canvas, Qt::Key_0, Qt::ControlModifier);
        finishStageTurn();
        expectFittedAndCentred();
    }

    void aDragWithTheHandToolPans() {
        CanvasUnderTest harness;
        // Inputs are copied from the controller, changed and handed back whole, so everything but
        // the tool stays as it was.
        CanvasInputs inputs = harness.canvas.controller().inputs();
        inputs.activeTool = EditorTool::pan;
        harness.canvas.setInputs(std::move(inputs));
        harness.canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.canvas));
        finishStageTurn();
        AnchoredCanvasScrollView& scroll = harness.canvas.scrollView();
        CanvasDocumentHostingView& hosting = scroll.hostingView();
        QCOMPARE(hosting.cursor().shape(), Qt::OpenHandCursor);
        const Point before = scroll.visibleOrigin();
        test_support::sendMouse(hosting, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton,
                                Qt::LeftButton);
        QCOMPARE(hosting.cursor().shape(), Qt::ClosedHandCursor);
        test_support::sendMouse(hosting, QEvent::MouseMove, {330, 310}, Qt::NoButton, Qt::LeftButton);
        // The pointer ends 50 to the right of the press and 10 above it, after a detour downwards.
        // The visible origin moves the opposite way, by -50 and +10, and only the total counts.
        test_support::sendMouse(hosting, QEvent::MouseMove, {350, 290}, Qt::NoButton, Qt::LeftButton);
        test_support::sendMouse(hosting, QEvent::MouseButtonRelease, {350, 290}, Qt::LeftButton,
                                Qt::NoButton);
        // The content follows the pointer.
        QCOMPARE(scroll.visibleOrigin(), (Point{before.x - 50, before.y + 10}));
        QCOMPARE(hosting.cursor().shape(), Qt::OpenHandCursor);
        // The pan must not leave a canvas gesture behind, or the next press would meet a state
        // that is not idle.
        QCOMPARE(harness.canvas.controller().state().gesture.interactionState(),
                 CanvasInteractionState::idle());

        // Back on the select tool a drag is the canvas's gesture again, and scrolls nothing.
        inputs = harness.canvas.controller().inputs();
        inputs.activeTool = EditorTool::select;
        harness.canvas.setInputs(std::move(inputs));
        QCOMPARE(hosting.cursor().shape(), Qt::ArrowCursor);
        const Point panned = scroll.visibleOrigin();
        test_support::sendMouse(hosting, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton,
                                Qt::LeftButton);
        test_support::sendMouse(hosting, QEvent::MouseMove, {340, 320}, Qt::NoButton, Qt::LeftButton);
        test_support::sendMouse(hosting, QEvent::MouseButtonRelease, {340, 320}, Qt::LeftButton,
                                Qt::NoButton);
        QCOMPARE(scroll.visibleOrigin(), panned);
    }

    void readoutShowsTheCursorWhileThePreferenceIsOn() {
        CanvasUnderTest harness;
        CanvasCursorCoordinateOverlay& readout = harness.canvas.cursorCoordinateOverlay();
        // Hidden at first, though the preference is on, as no cursor position is known. The canvas
        // is never shown here, so visibility is asked relative to it.
        QVERIFY(!readout.isVisibleTo(&harness.canvas));
        harness.canvas.controller().cursorMoved({12.34, -3.56});
        harness.canvas.setInputs(harness.canvas.controller().inputs());
        QVERIFY(readout.isVisibleTo(&harness.canvas));
        // The text rounds to one decimal, -3.56 to -3.6, while the accessible value rounds to
        // whole numbers, 12.34 to 12 and -3.56 to -4.
        QCOMPARE(readout.xText(), QStringLiteral("12.3"));
        QCOMPARE(readout.yText(), QStringLiteral("-3.6"));
        QCOMPARE(readout.accessibleName(), QStringLiteral("Cursor coordinates"));
        QCOMPARE(readout.accessibleValue(), QStringLiteral("X 12, Y -4"));
        // Asks through the accessibility interface as well, since assistive tools read the value
        // there and not from the widget's own method.
        QCOMPARE(QAccessible::queryAccessibleInterface(&readout)->text(QAccessible::Value),
                 QStringLiteral("X 12, Y -4"));
        QCOMPARE(readout.geometry().left(), 14);
        QCOMPARE(harness.canvas.height() - (readout.geometry().bottom() + 1), 14);
        // The readout lies over the canvas, so it must let clicks and moves through to what is
        // below.
        QVERIFY(readout.testAttribute(Qt::WA_TransparentForMouseEvents));

        // The toggle hides it at once and stores the choice.
        harness.menuItem("Show precision overlays")->trigger();
        QVERIFY(!readout.isVisibleTo(&harness.canvas));
        QVERIFY(!harness.preference->isShown());
        QVERIFY(!harness.menuItem("Show precision overlays")->isChecked());
    }

    void pixelGridShowsOnThePageFromScaleEight() {
        CanvasUnderTest harness;
        harness.canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.canvas));
        finishStageTurn();
        CanvasDocumentHostingView& hosting = harness.canvas.scrollView().hostingView();
        // The lightest and darkest pixel of the columns next to the line at page x = 200, and the page's
        // white a few pixels beside it, at page y = 150 (empty page).
        const auto lineAndCell = [&harness, &hosting](double scale) {
            harness.setScale(scale);
            finishStageTurn();
            const QImage image = test_support::restingGrab(harness.canvas, hosting);
            const Point origin = hosting.pageOrigin();
            const Point scrolled = harness.canvas.scrollView().visibleOrigin();
            // Turns a page position into a pixel of the grabbed image: scale it, add the page's
            // origin, subtract the scrolled distance. The y of 150.5 lies in the middle of a cell,
            // at scale 8 four pixels from the horizontal lines at 150 and 151.
            const int x = int(std::lround(200 * scale + origin.x - scrolled.x));
            const int y = int(std::lround(150.5 * scale + origin.y - scrolled.y));
            // Rounding can put the hairline on either side of the boundary, so the darker of the
            // two columns counts.
            const int line =
                std::min(image.pixelColor(x, y).lightness(), image.pixelColor(x - 1, y).lightness());
            // Three pixels to the right is still inside the cell, which is about 8 pixels wide.
            return std::pair(line, image.pixelColor(x + 3, y).lightness());
        };
        const auto [lineAt8, cellAt8] = lineAndCell(8);
        QCOMPARE(cellAt8, 255);
        // Black at 0.08 over white gives about 235 (255 x 0.92), clearly below 245.
        QVERIFY2(lineAt8 < 245, "a hairline in black at 0.08 on the white page");
        // Just under the threshold of 8 the line is gone, and both samples are plain white.
        const auto [lineAt7, cellAt7] = lineAndCell(7.99);
        QCOMPARE(lineAt7, 255);
        QCOMPARE(cellAt7, 255);
    }

    void backgroundGridStaysWhileTheCanvasScrolls() {
        CanvasUnderTest harness;
        harness.canvas.setTheme(DesignEditorTheme{ColorScheme::light});
        harness.canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.canvas));
        finishStageTurn();
        const QImage before = harness.canvas.grab(QRect(0, 0, 40, 40)).toImage();
        harness.canvas.scrollView().horizontalScrollBar()->setValue(
            harness.canvas.scrollView().horizontalScrollBar()->value() + 50);
        finishStageTurn();
        const QImage after = harness.canvas.grab(QRect(0, 0, 40, 40)).toImage();
        // Equal pixels in the same corner after scrolling by 50 mean that the grid belongs to the
        // canvas and not to the scrolled content. Two blank corners would be equal too, which is
        // why the next check looks for a line.
        QCOMPARE(after, before);
        // The grid's first line lies on the left edge, darker than the backdrop beside it.
        QVERIFY(before.pixelColor(0, 20).lightness() < before.pixelColor(5, 20).lightness());
    }
};

ZENTIK_QT_TEST(ViewportControlsTests)

} // namespace zentik

#include "ViewportControlsTests.moc"

/*
 * Checks the badges that the canvas shows during a drag or a resize: the position and travel or
 * size of the node, and its distances to its surroundings. A test holds a gesture open, asks the
 * controller for its labels, and works out with platePixels where each badge's plate must lie. It
 * then looks there in a grabbed picture for the accent colour blended over white. The expected
 * plates are built from the same text, position and look as the labels, so their size follows the
 * font in use. Labels and pixels have to be read before the release ends the gesture.
 */
#include "DesignUI/Canvas/InteractionFeedbackOverlay.hpp"
#include "DesignUI/Canvas/MeasurementOverlay.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/ShownStage.hpp"
#include "DesignUITests/ScopedDefaultLocale.hpp"

#include <QTest>

#include <cmath>

namespace zentik {

using test_support::finishStageTurn;
using test_support::isColour;
using test_support::placedNode;
using test_support::sendMouse;
using test_support::ShownStage;

namespace {

// A white page 800 x 600 with "card" (520, 60, 160, 100), "left" (100, 200, 120, 60) and "below"
// (300, 300, 120, 80): no edge or centre of the card lies within the snap tolerance of another's after the
// drag below, and no distance badge lands on a node.
DesignDocument measuredDocument() {
    return test_support::canvasDocument({800, 600},
                                        {placedNode("card", NodeType::rect, {520, 60, 160, 100}),
                                         placedNode("left", NodeType::rect, {100, 200, 120, 60}),
                                         placedNode("below", NodeType::rect, {300, 300, 120, 80})});
}

// A white page 800 x 600 with "row" (60, 300, 520, 140), a row of three cells 140 x 100 spaced 20 apart
// inside a padding of 20.
DesignDocument resizedRowDocument() {
    // The cells start at x 80, 240 and 400, and the inside of the row, 480 wide, leaves 20 spare
    // after the third. A cell can therefore grow by 20 and the three still fit exactly: 140 + 160
    // + 140 + two gaps of 20 = 480.
    DesignNode row = placedNode("row", NodeType::row, {60, 300, 520, 140}, "#E2E8F0");
    row.authored.layout.direction = LayoutDirection::row;
    row.authored.layout.gap = 20;
    row.authored.layout.padding = Insets(20);
    DesignDocument document = test_support::canvasDocument({800, 600}, {std::move(row)});
    for (const char* id : {"cell-1", "cell-2", "cell-3"}) {
        DesignNode cell = test_support::makeNode(id, NodeType::rect);
        cell.authored.layout.width = Dimension::fixed(140);
        cell.authored.layout.height = Dimension::fixed(100);
        cell.authored.style.fill = Paint(ColorValue("#3366FF"));
        test_support::attach(document, NodeID("row"), std::move(cell));
    }
    return document;
}

// `colour` at `opacity` over a white page.
QColor overWhite(SRGBColor colour, double opacity) {
    // White adds the same share to every channel: at opacity 0.95 a channel of 0.2 becomes 0.19 +
    // 0.05 = 0.24. The result is opaque, as a pixel of the grabbed picture is.
    return toQColor({colour.red * opacity + (1 - opacity), colour.green * opacity + (1 - opacity),
                     colour.blue * opacity + (1 - opacity), 1});
}

// How many pixels of `colour` run up and down from `from` without a break.
int colourRunThrough(const QImage& image, QPoint from, const QColor& colour) {
    // The starting pixel is counted once here and not in the walks below, which begin one pixel
    // above and one below it. When it doesn't match, the run is 0, whatever lies around it.
    int run = isColour(image.pixel(from), colour, 6) ? 1 : 0;
    if (run == 0) {
        return 0;
    }
    for (int step : {-1, 1}) {
        for (QPoint at = from + QPoint(0, step); isColour(image.pixel(at), colour, 6);
             at += QPoint(0, step)) {
            ++run;
        }
    }
    return run;
}

// The card pressed at (600, 110) and dragged by (+12.4, -3.6), not released.
void dragCard(ShownStage& shown) {
    // The points are page points turned into view positions, so the travel in the document is the
    // same at every zoom. The gesture stays open for the caller to inspect and then release. The
    // fractions make the labels' rounding show.
    sendMouse(shown.hosting(), QEvent::MouseButtonPress, shown.viewPoint({600, 110}), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(shown.hosting(), QEvent::MouseMove, shown.viewPoint({612.4, 106.4}), Qt::NoButton,
              Qt::LeftButton);
}

// Where a label's badge plate lies in the viewport's pixels.
QRectF platePixels(const ShownStage& shown, const LabelBadge& badge) {
    // Badge positions are view pixels counted from the page's origin, already scaled, so only the
    // origin's place in the viewport has to be added.
    const QPointF pageZero = shown.viewPoint({0, 0});
    return badge.plate().translated(pageZero);
}

} // namespace

class CanvasPreviewOverlayTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aDragShowsTheTravelAndTheDistancesOnAccentBadges() {
        // The labels' numbers are compared as text, so the locale is fixed for the test and
        // doesn't depend on the machine.
        const test_support::ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        ShownStage shown(measuredDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("card")));
        finishStageTurn();
        shown.show(1, {400, 300});
        dragCard(shown);
        const CanvasController& controller = shown.canvas().controller();
        // 520 + 12.4, neither rounded nor snapped. The label's text rounds for display only: x
        // 532.4 to 532, y 56.4 to 56, and the travel of -3.6 to -4.
        QCOMPARE(controller.state().gesture.dragPreview()->framesByNodeId.at(NodeID("card")).x, 532.4);
        const std::vector<InteractionFeedbackLabel> feedback = controller.interactionFeedbackLabels(1);
        QCOMPARE(feedback.size(), std::size_t(1));
        QCOMPARE(feedback.front().text, std::string("x 532 y 56  +12 -4"));
        const std::vector<MeasurementLabel> distances =
            controller.measurementLabels(controller.displayLayout(), controller.scale());
        // Both gaps to each of the diagonal "left" and "below", then the page's four edges.
        QCOMPARE(distances.size(), std::size_t(8));

        const SRGBColor accent = DesignEditorTheme{ColorScheme::dark}.accent();
        const QImage image = shown.grab();
        const QRectF feedbackPlate =
            platePixels(shown, {QString::fromStdString(feedback.front().text),
                                {feedback.front().position.x, feedback.front().position.y},
                                feedbackBadgeLook});
        // The plate's padding beside the text, inside the white outline.
        const QPoint feedbackPadding(int(feedbackPlate.left() + 3), int(feedbackPlate.center().y()));
        QVERIFY(isColour(image.pixel(feedbackPadding), overWhite(accent, 0.95), 6));
        for (const MeasurementLabel& distance : distances) {
            const QPointF middle((distance.start.x + distance.end.x) / 2,
                                 (distance.start.y + distance.end.y) / 2);
            // The text goes through the same rounding as the label, since the plate's width, and
            // with it the corner looked at below, depends on it.
            const QRectF plate = platePixels(
                shown, {QString::fromStdString(rounded(distance.distance)), middle, measurementBadgeLook});
            // Inside the plate's corner, away from the line through its middle.
            QVERIFY(isColour(image.pixel(int(plate.left() + 2.5), int(plate.top() + 2.5)),
                             overWhite(accent, 0.9), 6));
        }
        test_support::saveScreenshot(shown.harness.stage(), QStringLiteral("preview-measure"));

        // Without the preference neither overlay is drawn.
        shown.canvas().controller().setShowsPrecisionOverlays(false);
        shown.repaint();
        QVERIFY(isColour(shown.grab().pixel(feedbackPadding), Qt::white));
        sendMouse(shown.hosting(), QEvent::MouseButtonRelease, shown.viewPoint({612.4, 106.4}),
                  Qt::LeftButton, Qt::NoButton);
    }

    void theBadgesKeepTheirSizeOnScreenAtEveryZoom() {
        ShownStage shown(measuredDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("card")));
        finishStageTurn();
        const SRGBColor accent = DesignEditorTheme{ColorScheme::dark}.accent();
        std::vector<int> heights;
        for (double scale : {0.5, 2.0}) {
            shown.show(scale, {600, 60});
            dragCard(shown);
            const CanvasController& controller = shown.canvas().controller();
            const std::vector<InteractionFeedbackLabel> feedback =
                controller.interactionFeedbackLabels(scale);
            QCOMPARE(feedback.size(), std::size_t(1));
            // Lifted 18 pixels above the dragged bounds' corner at every zoom.
            const Rect moved = controller.state().gesture.dragPreview()->framesByNodeId.at(NodeID("card"));
            // Only the card's position is scaled, not the lift. With a lift of 18, a top edge at y
            // 56.4 gives 28.2 - 18 = 10.2 at half size and 112.8 - 18 = 94.8 at double size.
            QCOMPARE(feedback.front().position.y, moved.y * scale - feedbackLabelLift);
            const QRectF plate =
                platePixels(shown, {QString::fromStdString(feedback.front().text),
                                    {feedback.front().position.x, feedback.front().position.y},
                                    feedbackBadgeLook});
            // The column runs through the plate's left padding, where no text breaks the colour.
            // The outline and the softened edges aren't counted, hence the 3 pixels allowed
            // against the plate's height.
            const int run =
                colourRunThrough(shown.grab(), QPoint(int(plate.left() + 3), int(plate.center().y())),
                                 overWhite(accent, 0.95));
            heights.push_back(run);
            QVERIFY2(std::abs(run - plate.height()) <= 3, qPrintable(QString::number(run)));
            sendMouse(shown.hosting(), QEvent::MouseButtonRelease, shown.viewPoint({612.4, 106.4}),
                      Qt::LeftButton, Qt::NoButton);
            finishStageTurn();
            // Puts the card back, so the next zoom starts its drag from the same frame.
            shown.harness.session().undo();
            finishStageTurn();
        }
        // A badge that grew with the zoom would be four times as high at 2 as at 0.5.
        QVERIFY(std::abs(heights.front() - heights.back()) <= 1);
    }

    void aResizedRowChildShowsItsSizeWithItsSiblingsReflowed() {
        const test_support::ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        ShownStage shown(resizedRowDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("cell-2")));
        finishStageTurn();
        shown.show(1, {400, 300});
        // The second cell (240, 320, 140, 100): its trailing handle dragged to 3 points past the page's
        // middle, where it snaps.
        const QColor rowFill(0xE2, 0xE8, 0xF0);
        // This point lies in the third cell, which starts at x 400, and above the handle's height
        // of 370. Once the second cell ends at 400 and the third starts at 420, it lies in the gap
        // between them.
        const QPoint besideSecond = shown.viewPoint({410, 330}).toPoint();
        QVERIFY(isColour(shown.grab().pixel(besideSecond), QColor(0x33, 0x66, 0xFF)));
        sendMouse(shown.hosting(), QEvent::MouseButtonPress, shown.viewPoint({380, 370}), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(shown.hosting(), QEvent::MouseMove, shown.viewPoint({403, 370}), Qt::NoButton,
                  Qt::LeftButton);
        const CanvasController& controller = shown.canvas().controller();
        // The pointer at 403 alone would give a width of 163. Snapping the edge to the page's
        // middle at 400 makes it 400 - 240 = 160, and the guide checked next confirms that it
        // snapped.
        QCOMPARE(controller.resizedNodeFrame(), (ResizedNodeFrame{NodeID("cell-2"), {240, 320, 160, 100}}));
        QVERIFY(!controller.state().gesture.snapGuides().empty());
        const std::vector<InteractionFeedbackLabel> feedback = controller.interactionFeedbackLabels(1);
        QCOMPARE(feedback.size(), std::size_t(1));
        QCOMPARE(feedback.front().text, std::string("160 x 100"));
        // The third cell moved 20 to the right: the gap now lies where it began.
        const QImage image = shown.grab();
        QVERIFY(isColour(image.pixel(besideSecond), rowFill));
        const QRectF plate = platePixels(shown, {QString::fromStdString(feedback.front().text),
                                                 {feedback.front().position.x, feedback.front().position.y},
                                                 feedbackBadgeLook});
        const SRGBColor accent = DesignEditorTheme{ColorScheme::dark}.accent();
        QVERIFY(isColour(image.pixel(int(plate.left() + 3), int(plate.center().y())), overWhite(accent, 0.95),
                         6));
        test_support::saveScreenshot(shown.harness.stage(), QStringLiteral("preview-resize"));
        sendMouse(shown.hosting(), QEvent::MouseButtonRelease, shown.viewPoint({403, 370}), Qt::LeftButton,
                  Qt::NoButton);
        finishStageTurn();
        // The release has to store the frame that the preview showed, snapped width included.
        QCOMPARE(shown.harness.session().resolvedLayout()[NodeID("cell-2")]->globalFrame,
                 (Rect{240, 320, 160, 100}));
    }
};

// As Q_OBJECT is used in a source file, the .moc include below has to stay, or the class's
// generated code would be missing at link time.
ZENTIK_QT_TEST(CanvasPreviewOverlayTests)

} // namespace zentik

#include "CanvasPreviewOverlayTests.moc"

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

// `colour` at `opacity` over a white page.
QColor overWhite(SRGBColor colour, double opacity) {
    return toQColor({colour.red * opacity + (1 - opacity), colour.green * opacity + (1 - opacity),
                     colour.blue * opacity + (1 - opacity), 1});
}

// How many pixels of `colour` run up and down from `from` without a break.
int colourRunThrough(const QImage& image, QPoint from, const QColor& colour) {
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
    sendMouse(shown.hosting(), QEvent::MouseButtonPress, shown.viewPoint({600, 110}), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(shown.hosting(), QEvent::MouseMove, shown.viewPoint({612.4, 106.4}), Qt::NoButton,
              Qt::LeftButton);
}

// Where a label's badge plate lies in the viewport's pixels.
QRectF platePixels(const ShownStage& shown, const LabelBadge& badge) {
    const QPointF pageZero = shown.viewPoint({0, 0});
    return badge.plate().translated(pageZero);
}

} // namespace

class CanvasPreviewOverlayTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aDragShowsTheTravelAndTheDistancesOnAccentBadges() {
        const test_support::ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        ShownStage shown(measuredDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("card")));
        finishStageTurn();
        shown.show(1, {400, 300});
        dragCard(shown);
        const CanvasController& controller = shown.canvas().controller();
        QCOMPARE(controller.state().dragPreview->framesByNodeId.at(NodeID("card")).x, 532.4);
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
            const Rect moved = controller.state().dragPreview->framesByNodeId.at(NodeID("card"));
            QCOMPARE(feedback.front().position.y, moved.y * scale - feedbackLabelLift);
            const QRectF plate =
                platePixels(shown, {QString::fromStdString(feedback.front().text),
                                    {feedback.front().position.x, feedback.front().position.y},
                                    feedbackBadgeLook});
            const int run =
                colourRunThrough(shown.grab(), QPoint(int(plate.left() + 3), int(plate.center().y())),
                                 overWhite(accent, 0.95));
            heights.push_back(run);
            QVERIFY2(std::abs(run - plate.height()) <= 3, qPrintable(QString::number(run)));
            sendMouse(shown.hosting(), QEvent::MouseButtonRelease, shown.viewPoint({612.4, 106.4}),
                      Qt::LeftButton, Qt::NoButton);
            finishStageTurn();
            shown.harness.session().undo();
            finishStageTurn();
        }
        QVERIFY(std::abs(heights.front() - heights.back()) <= 1);
    }
};

ZENTIK_QT_TEST(CanvasPreviewOverlayTests)

} // namespace zentik

#include "CanvasPreviewOverlayTests.moc"

/*
 * Shows a document with cropped images on a real canvas and sends mouse events to the crop knob at
 * the centre of the selected image. A test selects a node, turns page points into view points, and
 * then presses, moves and releases in that order. While the button is held, the new crop exists
 * only as a preview in the controller's gesture state; the release writes it to the document as an
 * undo step or drops it. The tests therefore look at the preview, the stored transform and, in
 * places, the pixels on screen.
 */
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/CommentPinsOverlay.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/ShownStage.hpp"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace zentik {

using test_support::finishStageTurn;
using test_support::isColour;
using test_support::placedNode;
using test_support::sendMouse;
using test_support::ShownStage;

namespace {

const QColor cropGreen{0, 0xFF, 0};
const QColor cropYellow{0xFF, 0xFF, 0};
// The selection's faint accent fill lies over the image.
constexpr int tintTolerance = 24;

// 20 x 14 pixels in four quadrants: red and green above, blue and yellow below.
AssetSource quadrantsPNG() {
    // The image has the same 10 to 7 proportions as the photo's frame of 200 x 140, so each image
    // pixel covers 10 x 10 page points there.
    QImage image(20, 14, QImage::Format_RGB32);
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool right = x >= 10;
            image.setPixelColor(x, y,
                                y < 7 ? (right ? cropGreen : test_support::red)
                                      : (right ? cropYellow : test_support::blue));
        }
    }
    const QByteArray bytes = test_support::pngBytes(image);
    return AssetSource::embeddedData(AssetSource::Bytes(bytes.begin(), bytes.end()));
}

// Stretching fills the frame whatever its proportions, so without a crop the inner corner of the
// quadrants falls on the frame's centre, where the knob also sits. The asset id is fixed, so the
// document must hold an asset named "quadrants".
DesignNode quadrantsImage(const char* id, const Rect& frame, const ImageTransform& transform) {
    DesignNode node = placedNode(id, NodeType::image, frame);
    node.authored.imageAssetId = AssetID("quadrants");
    node.authored.imageContentMode = ImageContentMode::stretch;
    node.authored.imageTransform = transform;
    return node;
}

// A white page 400 x 300 with the image "photo" (100, 80, 200, 140) showing the quadrants whole (their
// inner corner at (200, 150)), the caption "caption" (100, 240, 200, 30) and the small image "thumb"
// (320, 200, 40, 40); the photo's crop is `photoCrop`.
DesignDocument croppedDocument(ImageTransform photoCrop = {}) {
    DesignNode caption = placedNode("caption", NodeType::text, {100, 240, 200, 30}, "#111827");
    caption.authored.text = "Spring";
    DesignDocument document = test_support::canvasDocument(
        {400, 300}, {quadrantsImage("photo", {100, 80, 200, 140}, photoCrop), std::move(caption),
                     quadrantsImage("thumb", {320, 200, 40, 40}, {})});
    document.assets.insert(ImageAsset{AssetID("quadrants"), CanonicalText("Quadrants"), quadrantsPNG(),
                                      CanonicalText("image/png")});
    return document;
}

// Reads the document, not the preview, so during a drag it still gives the old crop. The node must
// exist, as the result of the search is not checked.
ImageTransform storedCrop(const EditorSession& session, const char* id) {
    return session.document().find(NodeID(id))->authored.imageTransform;
}

// The node selected, shown at `scale` around the page point.
void showSelected(ShownStage& shown, const char* id, double scale, Point centre) {
    // The knob belongs to the selected image, so the selection has to be made before anything is
    // pressed.
    shown.harness.session().select(std::optional(NodeID(id)));
    finishStageTurn();
    shown.show(scale, centre);
}

void pressAt(ShownStage& shown, QPointF at) {
    sendMouse(shown.hosting(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void moveTo(ShownStage& shown, QPointF at) {
    // A move names no button as its cause but reports the left one as held, which is what makes it
    // a drag and not a hover.
    sendMouse(shown.hosting(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void releaseAt(ShownStage& shown, QPointF at) {
    sendMouse(shown.hosting(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // Lets the stage finish its work, so callers can read the stored result at once. moveTo does
    // not do this; a test that looks at the picture in the middle of a drag has to do it itself.
    finishStageTurn();
}

} // namespace

class ImageCropHandleTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aDragOfTheKnobPansTheImageOneToOneAsOneUndoStep() {
        ShownStage shown(croppedDocument());
        QVERIFY(shown.exposed);
        showSelected(shown, "photo", 2, {200, 150});
        EditorSession& session = shown.harness.session();
        // Starting with an empty history lets the end of the test prove that the whole drag made a
        // single step.
        QVERIFY(!session.canUndo());
        // 12 page points right of the quadrants' upright border: green.
        const QPointF probe = shown.viewPoint({212, 100});
        // At 232 the point lies right of the border both before and after the pan, so it stays
        // green. That shows the picture moved by the expected amount and did not simply turn red.
        const QPointF furtherRight = shown.viewPoint({232, 100});
        QVERIFY(isColour(shown.grab().pixel(probe.toPoint()), cropGreen, tintTolerance));

        const QPointF knob = shown.viewPoint({200, 150});
        pressAt(shown, knob);
        moveTo(shown, knob + QPointF(40, -10));
        finishStageTurn();
        // 40 screen pixels at 200 % are 20 page points; the border now runs at 220.
        QCOMPARE(shown.canvas().controller().state().gesture.imageCropPreview(),
                 (std::optional(ImageCropPreview{NodeID("photo"), {20, -5, 1}})));
        const QImage panned = shown.grab();
        QVERIFY(isColour(panned.pixel(probe.toPoint()), test_support::red, tintTolerance));
        QVERIFY(isColour(panned.pixel(furtherRight.toPoint()), cropGreen, tintTolerance));
        // The drag is visible on screen, but the document still has the old crop until the button
        // is released.
        QCOMPARE(storedCrop(session, "photo"), (ImageTransform{0, 0, 1}));
        test_support::saveScreenshot(shown.harness.stage(), QStringLiteral("crop"));

        releaseAt(shown, knob + QPointF(40, -10));
        QCOMPARE(storedCrop(session, "photo"), (ImageTransform{20, -5, 1}));
        QCOMPARE(shown.canvas().controller().state().gesture.imageCropPreview(), std::nullopt);
        QVERIFY(isColour(shown.grab().pixel(probe.toPoint()), test_support::red, tintTolerance));
        session.undo();
        QCOMPARE(storedCrop(session, "photo"), (ImageTransform{0, 0, 1}));
        // One undo has emptied the history, so the moves did not leave steps of their own.
        QVERIFY(!session.canUndo());
    }

    void theKnobTakesThePressBeforeTheResizeHandles() {
        ShownStage shown(croppedDocument());
        QVERIFY(shown.exposed);
        showSelected(shown, "thumb", 0.5, {340, 220});
        // At 50 % the 34-pixel knob spans 68 page points and covers the top-left resize handle's square.
        const Point overlap{330, 210};
        const CanvasController& controller = shown.canvas().controller();
        // Makes sure that the point really is contested: without the knob, a press here would
        // start a resize.
        QVERIFY(hitResizeTarget(controller.resizeHandleHitTargets(controller.scale()), overlap));
        pressAt(shown, shown.viewPoint(overlap));
        moveTo(shown, shown.viewPoint(overlap) + QPointF(20, 20));
        releaseAt(shown, shown.viewPoint(overlap) + QPointF(20, 20));
        EditorSession& session = shown.harness.session();
        // 20 screen pixels at 50 % are 40 page points. The unchanged frame checked next shows that
        // neither a resize nor a move took place.
        QCOMPARE(storedCrop(session, "thumb"), (ImageTransform{40, 40, 1}));
        QCOMPARE(session.resolvedLayout()[NodeID("thumb")]->globalFrame, (Rect{320, 200, 40, 40}));
    }

    void aCommentPinOverTheKnobTakesThePressFirst() {
        DesignDocument document = croppedDocument();
        const DesignComment comment{CommentID("c-knob"),
                                    "Crop closer",
                                    CommentAnchor::point({200, 150}),
                                    CommentStatus::open,
                                    "Ana",
                                    std::nullopt,
                                    std::nullopt,
                                    {}};
        document.comments.insertOrAssign(comment.id.text(), comment);
        ShownStage shown(std::move(document));
        QVERIFY(shown.exposed);
        shown.harness.session().switchTool(EditorTool::comment);
        showSelected(shown, "photo", 1, {200, 150});
        const CanvasController& controller = shown.canvas().controller();
        const std::vector<CommentPinPlacement> pins = controller.commentPinPlacements();
        QCOMPARE(pins.size(), std::size_t(1));
        // The press goes to the pin's placed centre, which need not be the same as the comment's
        // anchor point.
        const Point onPin = pins.front().center;
        const std::optional<ImageCropTarget> target =
            controller.selectedImageCropTarget(controller.displayLayout(), 1);
        // Confirms that the pin's centre lies within the knob's rectangle, so both could claim the
        // press and the outcome depends on which is asked first.
        QVERIFY(target && imageCropKnobRect(*target, 1).contains(onPin));
        pressAt(shown, shown.viewPoint(onPin));
        moveTo(shown, shown.viewPoint(onPin) + QPointF(10, 10));
        // Checked while the button is still down: a knob that had taken the press would show a
        // preview by now.
        QVERIFY(!controller.state().gesture.imageCropPreview());
        releaseAt(shown, shown.viewPoint(onPin) + QPointF(10, 10));
        QCOMPARE(shown.canvas().commentPins().openThreadId(), std::optional(CommentID("c-knob")));
        QCOMPARE(storedCrop(shown.harness.session(), "photo"), (ImageTransform{0, 0, 1}));
    }

    void aPressBesideTheKnobMovesTheImage() {
        ShownStage shown(croppedDocument());
        QVERIFY(shown.exposed);
        showSelected(shown, "photo", 1, {200, 150});
        // This point is 70 left of the knob's centre and 50 above it, well outside its 28 pixels
        // at 100 %, but still on the photo. The drag by 10 and 10 therefore moves the frame from
        // (100, 80) to (110, 90).
        pressAt(shown, shown.viewPoint({130, 100}));
        moveTo(shown, shown.viewPoint({140, 110}));
        releaseAt(shown, shown.viewPoint({140, 110}));
        EditorSession& session = shown.harness.session();
        QCOMPARE(session.resolvedLayout()[NodeID("photo")]->globalFrame, (Rect{110, 90, 200, 140}));
        QCOMPARE(storedCrop(session, "photo"), (ImageTransform{0, 0, 1}));
    }

    void aCropTheSessionRefusesLeavesTheStoredTransform() {
        // A zoom of 0 cannot be stored by the crop, which keeps the zoom.
        ShownStage shown(croppedDocument({5, 5, 0}));
        QVERIFY(shown.exposed);
        showSelected(shown, "photo", 1, {200, 150});
        const QPointF knob = shown.viewPoint({200, 150});
        pressAt(shown, knob);
        moveTo(shown, knob + QPointF(10, 10));
        // The preview appears even though the crop cannot be stored; the refusal comes only with
        // the release, which clears the preview and leaves no undo step.
        QVERIFY(shown.canvas().controller().state().gesture.imageCropPreview());
        releaseAt(shown, knob + QPointF(10, 10));
        EditorSession& session = shown.harness.session();
        QCOMPARE(storedCrop(session, "photo"), (ImageTransform{5, 5, 0}));
        QCOMPARE(shown.canvas().controller().state().gesture.imageCropPreview(), std::nullopt);
        QVERIFY(!session.canUndo());
    }

    void theKnobKeepsItsSizeOnScreenAndExplainsItself() {
        ShownStage shown(croppedDocument());
        QVERIFY(shown.exposed);
        const QColor accent = toQColor(DesignEditorTheme{ColorScheme::dark}.accent());
        struct Row {
            double scale;
            double side;
        };
        // The knob's side in screen pixels for each scale. From 50 % to 200 % the page grows
        // fourfold, while the knob only shrinks from 34 to 24 pixels.
        for (const Row row : {Row{0.5, 34}, Row{1, 28}, Row{2, 24}}) {
            showSelected(shown, "photo", row.scale, {200, 150});
            const QPointF centre = shown.viewPoint({200, 150});
            const QImage image = shown.grab();
            // Just inside and just outside the accent disc, level with its centre, where the shadow falls
            // only below.
            const QPoint inside = (centre + QPointF(row.side / 2 - 2.5, 0)).toPoint();
            // At 100 % the radius is 14, so the two samples lie 11.5 and 16.5 pixels from the
            // centre. The inner one must match the accent closely; the outer one must differ from
            // it clearly, so a slight blend at the edge does not decide the result.
            const QPoint outside = (centre + QPointF(row.side / 2 + 2.5, 0)).toPoint();
            QVERIFY2(isColour(image.pixel(inside), accent, 8), qPrintable(QString::number(row.scale)));
            QVERIFY2(!isColour(image.pixel(outside), accent, 40), qPrintable(QString::number(row.scale)));
        }
        const QPoint onKnob = shown.viewPoint({200, 150}).toPoint();
        // Sending the help event directly asks for the tooltip at once, without waiting for the
        // pointer to rest. The view still has the loop's last scale and centre, so the point is on
        // the knob.
        QHelpEvent help(QEvent::ToolTip, onKnob, shown.hosting().mapToGlobal(onKnob));
        QApplication::sendEvent(&shown.hosting(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Drag to crop image"));
    }
};

ZENTIK_QT_TEST(ImageCropHandleTests)

} // namespace zentik

#include "ImageCropHandleTests.moc"

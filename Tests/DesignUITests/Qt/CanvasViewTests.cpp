/*
 * Drives a CanvasView through its scroll view, controller and inputs, and checks the resulting
 * scale, scroll position, pixels, accessibility tree and preference handling. Inputs come from a
 * small built document or the example project, and shownCanvas puts them into a shown canvas. A
 * test then zooms, scrolls or hands over new inputs, and where the effect is deferred calls
 * runQueuedWork before it reads the result. The canvases share one preference object over a
 * temporary folder, both made in initTestCase, so a test that changes the preference has to put it
 * back.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QAccessible>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace zentik {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;
using test_support::runQueuedWork;
using test_support::sendWheel;

namespace {

// The example library's welcome card, laid out and drawn as the session would hand it over.
CanvasInputs sampleInputs() {
    // The path is relative to the test data folder, so the example is read from the source tree
    // and edits to it change what these tests see.
    const ZentikProject project = ZentikProjectCodec().read(std::filesystem::path(ZENTIK_TEST_DATA_DIR) /
                                                            "../../Examples/welcome-card.zentik");
    // 1080 by 1350 is only the size the fixture is given. The page size is then taken from the
    // laid-out frame of the first page, so it follows the example. The document needs at least one
    // page with a layout entry, since both are used unchecked.
    CanvasInputs inputs = canvasInputs(project.document, {1080, 1350});
    const Rect page = inputs.layout[project.document.pages.front()]->globalFrame;
    inputs.pageSize = page.size();
    return inputs;
}

// Large enough for the person's check to see most of the sample's page.
const QSize screenshotSize{1400, 960};

// Counts the remote images the canvas asked for: each one it drew.
class CountingFetcher final : public RemoteImageFetcher {
  public:
    // The count lives in the test because the fetcher itself is moved into the canvas, out of the
    // test's reach. The integer has to outlive that canvas.
    explicit CountingFetcher(int& fetches) : fetches_(fetches) {}
    // The callback is dropped, so no request leaves the test and no image arrives.
    void fetch(const QUrl&, Done) override { ++fetches_; }

  private:
    int& fetches_;
};

// The visible centre in view points and whether the visible area touches the surface's edge on each axis.
// Counts the paints of the widget it watches.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    // The base filter returns false, so the paint is counted and still reaches the widget.
    // Returning true would swallow it and change what is being measured.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// At an edge the view cannot scroll further, so a zoom may be unable to keep the centre there. The
// two flags let a test skip just the axis this affects.
struct VisibleCenter {
    Point center;
    bool clampedX;
    bool clampedY;
};

// An origin exactly at 0 or at the maximum already counts as clamped. An axis whose content fits
// has a maximum of 0 and so is clamped too.
VisibleCenter visibleCenter(const AnchoredCanvasScrollView& scroll) {
    const Point origin = scroll.visibleOrigin();
    return {scroll.visibleCenter(), origin.x <= 0 || origin.x >= scroll.horizontalScrollBar()->maximum(),
            origin.y <= 0 || origin.y >= scroll.verticalScrollBar()->maximum()};
}

} // namespace

class CanvasViewTests final : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home_;
    // Declared after the folder and so destroyed before it: the store's folder is still there
    // while the preference goes away.
    std::shared_ptr<CanvasPrecisionOverlaysPreference> preference_;

    // Gives null when the canvas could not be shown. QVERIFY only leaves the function it stands
    // in, so the check belongs in the calling test, before the first use of the pointer.
    std::unique_ptr<CanvasView> shownCanvas(CanvasInputs inputs, QSize size = {900, 700},
                                            std::unique_ptr<RemoteImageFetcher> fetcher = nullptr) {
        auto canvas = std::make_unique<CanvasView>(preference_, std::move(fetcher));
        if (!test_support::showCanvasWith(*canvas, size, std::move(inputs))) {
            return nullptr;
        }
        return canvas;
    }

  private Q_SLOTS:
    // Qt Test runs this slot by name ahead of the others. If a check here fails, the tests do not
    // run, so they can rely on the preference being set.
    void initTestCase() {
        // A fresh home for the class: the preference file starts empty.
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        preference_ = std::make_shared<CanvasPrecisionOverlaysPreference>(
            DefaultsStore(std::filesystem::path(home_->path().toStdString())));
    }

    void theSampleShowsCentredAtActualSize() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(sampleInputs(), screenshotSize);
        QVERIFY(canvas);
        QCOMPARE(canvas->controller().scale(), 1.0);
        QCOMPARE(canvas->controller().state().view.viewportScale, 1.0);
        const Point expected = canvas->controller().initialCenter();
        const Point center = canvas->scrollView().visibleCenter();
        // Scroll bars hold whole numbers, so a centre that falls on a fraction can be off by up to
        // half a point.
        QVERIFY2(std::abs(center.x - expected.x) <= 0.5 && std::abs(center.y - expected.y) <= 0.5,
                 qPrintable(QStringLiteral("centre %1,%2").arg(center.x).arg(center.y)));
        // The picture of the canvas at rest, not of its first frame while tiles still render.
        test_support::waitForCanvasTiles(*canvas, *canvas);
        test_support::saveScreenshot(*canvas, QStringLiteral("canvas-first-show"));
    }

    void ctrlWheelAtACornerZoomsAboutTheVisibleCentre() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(sampleInputs(), screenshotSize);
        QVERIFY(canvas);
        AnchoredCanvasScrollView& scroll = canvas->scrollView();
        const Point anchor = scroll.visibleCenter();
        for (int step = 0; step < 3; ++step) {
            // The pointer sits at 8,8, near the top left corner. A zoom about the pointer would
            // shift the centre far beyond the tolerance below, so the test tells the two
            // behaviours apart. The angle of -120 is one wheel notch towards the user.
            QWheelEvent event(QPointF(8, 8), scroll.viewport()->mapToGlobal(QPointF(8, 8)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll.viewport(), &event);
            runQueuedWork();
        }
        const double scale = canvas->controller().scale();
        // Three notches give exp(-0.24), which is a factor of exp(-0.08) each and about 0.787
        // together.
        QCOMPARE(scale, std::exp(-0.24));
        const Point center = scroll.visibleCenter();
        // The anchor was read at scale 1, where view points equal page points, so its new place is
        // simply anchor times scale: 1000 would move to about 787.
        QVERIFY(std::abs(center.x - anchor.x * scale) <= 1);
        QVERIFY(std::abs(center.y - anchor.y * scale) <= 1);
        test_support::saveScreenshot(*canvas, QStringLiteral("canvas-zoom-out"));
    }

    void everyZoomKeepsTheVisibleCentre() {
        // The nodes overhang the page on both sides: one starts at x -300, the other ends at 1700
        // by 1300, beyond the 1200 by 900 page. The origin of the content is therefore not the
        // page corner.
        const CanvasInputs inputs = canvasInputs(
            canvasDocument({1200, 900}, {placedNode("a", NodeType::rect, {-300, 100, 200, 200}),
                                         placedNode("b", NodeType::ellipse, {1400, 1000, 300, 300})}),
            {1200, 900});
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {640, 480});
        QVERIFY(canvas);
        AnchoredCanvasScrollView& scroll = canvas->scrollView();
        int checked = 0;
        // Each seed fixes its own start position and zoom factors, and a failing check prints the
        // seed, so that one case can be replayed.
        for (unsigned seed = 0; seed < 50; ++seed) {
            std::mt19937 random(seed);
            std::uniform_real_distribution<double> factors(0.4, 2.5);
            std::uniform_real_distribution<double> place(0, 1);
            // Braces evaluate their parts left to right, so x takes the first random number and y
            // the second. In a plain function call that order would be open and a seed would not
            // repeat reliably.
            scroll.scrollTo({place(random) * scroll.horizontalScrollBar()->maximum(),
                             place(random) * scroll.verticalScrollBar()->maximum()});
            for (int step = 0; step < 4; ++step) {
                const double before = canvas->controller().scale();
                // Dividing by the scale before the zoom gives a point that does not depend on
                // scale. A centre of 400 at 0.5 is 800, and after a zoom to 1.0 it is expected at
                // 800 again, within one point.
                const Point anchor{scroll.visibleCenter().x / before, scroll.visibleCenter().y / before};
                // The point passed is the corner, yet the centre is what must stay put.
                scroll.zoom({0, 0}, factors(random));
                runQueuedWork();
                // Read back instead of computed as before times factor, so the check holds for
                // whatever scale the controller settles on.
                const double after = canvas->controller().scale();
                QCOMPARE(scroll.canvasScale(), after);
                const VisibleCenter now = visibleCenter(scroll);
                if (!now.clampedX) {
                    QVERIFY2(std::abs(now.center.x - anchor.x * after) <= 1,
                             qPrintable(QString::number(seed)));
                    ++checked;
                }
                if (!now.clampedY) {
                    QVERIFY2(std::abs(now.center.y - anchor.y * after) <= 1,
                             qPrintable(QString::number(seed)));
                    ++checked;
                }
            }
        }
        // 50 seeds by 4 steps by 2 axes make at most 400 checks. Asking for more than half keeps
        // the test from passing because nearly everything was skipped as clamped.
        QVERIFY(checked > 200);
    }

    void aLaterDocumentKeepsScrollAndZoom() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(sampleInputs());
        QVERIFY(canvas);
        canvas->scrollView().zoom({}, 0.5);
        runQueuedWork();
        // Scrolling comes after the queued work of the zoom, so that work cannot move the position
        // set here.
        canvas->scrollView().scrollTo({300, 200});
        // The origin is read back, as the scroll view may not land on exactly 300,200.
        const Point origin = canvas->scrollView().visibleOrigin();
        // A larger document, so that the old origin stays within the surface.
        canvas->setInputs(canvasInputs(canvasDocument({3000, 3000}), {3000, 3000}));
        runQueuedWork();
        QCOMPARE(canvas->controller().scale(), 0.5);
        QCOMPARE(canvas->scrollView().visibleOrigin(), origin);
    }

    // Centring the content writes the zoom back as a request; one the canvas already shows, coming after the
    // document was painted, paints it no second time.
    void theZoomItAlreadyShowsRepaintsNothing() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(sampleInputs());
        QVERIFY(canvas);
        // Declared after the canvas, so it is destroyed first, and a destroyed QObject drops out
        // as an event filter by itself.
        PaintCounter painted;
        canvas->scrollView().hostingView().installEventFilter(&painted);
        canvas->centreContentAgain();
        canvas->setInputs(sampleInputs());
        // Delivers only the pending repaint requests. Other queued work, the zoom request among
        // it, stays waiting, which sets up the order under test: document painted first, request
        // second.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const int paintedOnce = painted.paints;
        // Without this, a canvas that had not painted yet would make the comparison below
        // meaningless.
        QVERIFY(paintedOnce > 0);
        runQueuedWork();
        QCOMPARE(painted.paints, paintedOnce);
        QCOMPARE(canvas->controller().state().view.viewportScale, 1.0);
    }

    void hugeFramesKeepAValidScrollRange() {
        CanvasInputs inputs = canvasInputs(canvasDocument({500, 400}), {500, 400});
        // These edges lie far outside the range of int, so a plain conversion to scroll bar units
        // or pixels would be undefined. Even ten times as large they are still finite as double.
        inputs.commands.push_back(RenderRect{NodeID("huge"), {-1e300, 0, 1e300, 1e300}, {}});
        inputs.commands.push_back(
            RenderImage{NodeID("vast"), AssetID("missing"), {-1e300, -1e300, 2e300, 2e300}});
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs);
        QVERIFY(canvas);
        canvas->scrollView().zoom({}, 10);
        runQueuedWork();
        const QScrollBar& bar = *canvas->scrollView().horizontalScrollBar();
        QVERIFY(bar.maximum() > 0);
        // The margin of a million below the int limit leaves room to add a viewport size or a step
        // to the maximum without overflow.
        QVERIFY(bar.maximum() < std::numeric_limits<int>::max() - 1'000'000);
        // The picture is thrown away. Grabbing forces a paint, so the drawing code has to get
        // through the huge frames as well.
        canvas->grab();
        QAccessibleInterface* viewport =
            QAccessible::queryAccessibleInterface(canvas->scrollView().viewport());
        // Only the image whose asset is missing is listed; the huge rectangle is not.
        QCOMPARE(viewport->childCount(), 1);
        QVERIFY(!viewport->child(0)->rect().isEmpty());
    }

    void theRenderLayerDrawsOnTheBackdrop() {
        const CanvasInputs inputs = canvasInputs(
            canvasDocument({300, 200}, {placedNode("red", NodeType::rect, {20, 20, 60, 60}, "#FF0000"),
                                        placedNode("blue", NodeType::rect, {120, 20, 60, 60}, "#0000FF")}),
            {300, 200});
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {600, 400});
        QVERIFY(canvas);
        // The colour as the screen shows it, in 8-bit channels.
        const auto probe = [&](Point page) -> QRgb {
            const QImage image = test_support::restingGrab(*canvas, *canvas);
            // A page point becomes a surface point by adding the page origin, and a view point by
            // subtracting the scroll offset. The sum then indexes the grabbed picture directly, so
            // it counts on one pixel per point.
            const Point origin = canvas->scrollView().hostingView().pageOrigin();
            const Point scrolled = canvas->scrollView().visibleOrigin();
            return image.pixel(int(page.x + origin.x - scrolled.x), int(page.y + origin.y - scrolled.y));
        };
        // The red square covers 20 to 80 and the blue one 120 to 180 across, both 20 to 80 down.
        // The third probe hits bare page, the fourth the backdrop outside it.
        QCOMPARE(probe({50, 50}), qRgb(0xFF, 0, 0));
        QCOMPARE(probe({150, 50}), qRgb(0, 0, 0xFF));
        QCOMPARE(probe({250, 150}), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(probe({-50, -50}), toQColor(DesignEditorTheme{}.canvasBackground()).rgb());
        // The node edited in place leaves its pixels to the editor.
        canvas->controller().beginInlineTextEdit(NodeID("red"), "");
        // White is the page showing through where the red square was; the blue one must not be
        // affected.
        QCOMPARE(probe({50, 50}), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(probe({150, 50}), qRgb(0, 0, 0xFF));
        // An animation preview moves its node's drawing by page points, whatever the scale.
        canvas->controller().finishInlineTextEdit(InlineTextEditFinishAction::cancel);
        CanvasInputs animated = inputs;
        EditorResolvedAnimationPreview preview;
        preview.transformY = 100;
        animated.animationPreviewValuesByNodeId[NodeID("red")] = preview;
        canvas->setInputs(animated);
        // At scale 2 the shift of 100 page points has to show as 200 view points. A shift applied
        // in view points would leave the square in the wrong place.
        canvas->scrollView().zoom({}, 2);
        runQueuedWork();
        QCOMPARE(canvas->controller().scale(), 2.0);
        // The probe adds an origin in view points, so the page point is scaled first: 50,150 is
        // looked up at 100,300 from the page corner.
        const auto probeScaled = [&](Point page) { return probe({page.x * 2, page.y * 2}); };
        QCOMPARE(probeScaled({50, 50}), qRgb(0xFF, 0xFF, 0xFF));
        // Moved down by 100, the red square covers 120 to 180, so its old place at 50 is bare and
        // 150 is red.
        QCOMPARE(probeScaled({50, 150}), qRgb(0xFF, 0, 0));
        QCOMPARE(probeScaled({150, 50}), qRgb(0, 0, 0xFF));
    }

    // A text 160 wide whose height hugs, measured one line high (38.4 at 32): its second line shows below
    // that box, and a text of fixed height stays cut at its box.
    void aTextWhoseHeightHugsShowsEveryLine() {
        DesignNode sale = test_support::makeNode("sale", NodeType::text);
        sale.authored.text = "Spring sale";
        sale.authored.style.fontSize = 32;
        sale.authored.style.fill = Paint(ColorValue("#000000"));
        sale.authored.layout.positioning = PositioningMode::absolute;
        sale.authored.layout.x = 20;
        sale.authored.layout.y = 20;
        sale.authored.layout.width = Dimension::fixed(160);
        // The same words, size and width as the other text, but with a height fixed at 38.4, so
        // the height is the difference under test.
        DesignNode cut = placedNode("cut", NodeType::text, {220, 20, 160, 38.4}, "#000000");
        cut.authored.text = "Spring sale";
        cut.authored.style.fontSize = 32;
        const std::unique_ptr<CanvasView> canvas =
            shownCanvas(canvasInputs(canvasDocument({400, 200}, {sale, cut}), {400, 200}), {600, 400});
        QVERIFY(canvas);
        // Confirms the premise: layout measured a single line, 32 times 1.2, so a second line can
        // only appear by drawing past the box.
        QCOMPARE(canvas->controller().inputs().layout[NodeID("sale")]->globalFrame.height, 38.4);
        const QImage image = test_support::restingGrab(*canvas, *canvas);
        const Point origin = canvas->scrollView().hostingView().pageOrigin();
        const Point scrolled = canvas->scrollView().visibleOrigin();
        // The darkest pixel of the page area from x for 160 points, 42 to 100 points down.
        const auto darkestBelowTheBox = [&](double pageX) {
            int darkest = 255;
            // Both boxes end at 20 + 38.4 = 58.4. Starting at row 62 leaves a small gap, so
            // softened edges of the first line do not count.
            for (int y = 62; y < 100; ++y) {
                for (int x = 0; x < 160; ++x) {
                    darkest = std::min(darkest, QColor(image.pixel(int(pageX + x + origin.x - scrolled.x),
                                                                   int(y + origin.y - scrolled.y)))
                                                    .lightness());
                }
            }
            return darkest;
        };
        QVERIFY2(darkestBelowTheBox(20) < 128, "the second line of the hugging text shows");
        // 255 is the lightness of pure white, so not one pixel of the cut text may show below its
        // box.
        QCOMPARE(darkestBelowTheBox(220), 255);
        test_support::saveScreenshot(*canvas, QStringLiteral("canvas-hug-height-text"));
    }

    void onlyCommandsMeetingTheExposedAreaAreDrawn() {
        int fetches = 0;
        DesignDocument document = canvasDocument({1000, 1000});
        // Both assets are remote, which turns drawing into something countable: an image that is
        // skipped asks for nothing.
        document.assets.insert(ImageAsset{
            AssetID("far"), "image", AssetSource::remoteURL(CanonicalText("https://images.test/far.png"))});
        document.assets.insert(ImageAsset{
            AssetID("near"), "image", AssetSource::remoteURL(CanonicalText("https://images.test/near.png"))});
        CanvasInputs inputs = canvasInputs(document, {1000, 1000});
        // Replaces the fixture's own commands, so that ink found later can only come from these.
        inputs.commands = {
            RenderImage{NodeID("far-image"), AssetID("far"), {600, 600, 50, 50}},
            // A long word from a narrow box left of the exposed area runs into it.
            RenderText{NodeID("word"), {-300, 40, 10, 30}, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "#000000", 24},
        };
        const std::unique_ptr<CanvasView> canvas =
            shownCanvas(inputs, {300, 200}, std::make_unique<CountingFetcher>(fetches));
        QVERIFY(canvas);
        // Showing the canvas may already have drawn images; the count starts again for the direct
        // paint below.
        fetches = 0;
        const Point origin = canvas->scrollView().hostingView().pageOrigin();
        // In surface points at scale 1, this covers the page from 0 to 200 on both axes. The far
        // image starts at 600 and lies well outside.
        const QRectF exposed(origin.x, origin.y, 200, 200);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the picture's pixels are read.
            QPainter painter(&image);
            // Moves the exposed corner to 0,0 of the picture, which is only as large as the
            // exposed area.
            painter.translate(-exposed.topLeft());
            canvas->paintPageContent(painter, exposed);
        }
        QCOMPARE(fetches, 0);
        bool inked = false;
        // Row 55 runs through the middle of the text box, 40 to 70 down. The box itself ends at x
        // -290, so any ink here is overflow, and culling by the box alone would lose it.
        for (int x = 0; x < 200 && !inked; ++x) {
            inked = qAlpha(image.pixel(x, 55)) != 0;
        }
        QVERIFY(inked);
        // Brought into the exposed area, the image is drawn, and so fetched.
        inputs.commands.front() = RenderImage{NodeID("near-image"), AssetID("near"), {100, 100, 50, 50}};
        canvas->setInputs(inputs);
        QPainter painter(&image);
        painter.translate(-exposed.topLeft());
        canvas->paintPageContent(painter, exposed);
        QCOMPARE(fetches, 1);
    }

    void imagePlaceholdersAreAccessibleChildren() {
        DesignDocument document = canvasDocument({400, 300});
        // An image that shows is no placeholder and is not listed.
        QImage shown(4, 4, QImage::Format_ARGB32);
        shown.fill(Qt::red);
        const QByteArray png = test_support::pngBytes(shown);
        document.assets.insert(
            ImageAsset{AssetID("photo"), "image", AssetSource::embeddedData({png.begin(), png.end()})});
        CanvasInputs inputs = canvasInputs(document, {400, 300});
        inputs.commands.push_back(RenderImage{NodeID("picture"), AssetID("photo"), {200, 30, 40, 40}});
        // No asset with this id is in the document, so the image has nothing to show and a
        // placeholder takes its place.
        inputs.commands.push_back(RenderImage{NodeID("hero"), AssetID("logo"), {40, 30, 120, 80}});
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {600, 400});
        QVERIFY(canvas);
        QAccessibleInterface* viewport =
            QAccessible::queryAccessibleInterface(canvas->scrollView().viewport());
        QVERIFY(viewport != nullptr);
        QCOMPARE(viewport->childCount(), 1);
        QAccessibleInterface* item = viewport->child(0);
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Image asset logo"));
        QCOMPARE(item->role(), QAccessible::Graphic);
        // At scale 1 the size on screen equals the frame in page points.
        QCOMPARE(item->rect().size(), QSize(120, 80));
        QCOMPARE(viewport->indexOfChild(item), 0);
    }

    void everyCanvasFollowsThePrecisionOverlaysPreference() {
        const std::unique_ptr<CanvasView> first = shownCanvas(sampleInputs());
        const std::unique_ptr<CanvasView> second = shownCanvas(sampleInputs());
        QVERIFY(first && second);
        // The store begins empty, so this is the default: overlays are shown until someone turns
        // them off.
        QVERIFY(preference_->isShown());
        QVERIFY(first->controller().showsPrecisionOverlays());
        preference_->setShown(false);
        // No queued work runs in between, so both canvases must follow the change at once.
        QVERIFY(!first->controller().showsPrecisionOverlays());
        QVERIFY(!second->controller().showsPrecisionOverlays());
        // Stored: a store over the same folder reads it back, and so does a canvas made now.
        const DefaultsStore store(std::filesystem::path(home_->path().toStdString()));
        // The optional tells a stored false from a key that was never written.
        QCOMPARE(store.boolean(CanvasPrecisionOverlaysPreference::key), std::optional<bool>(false));
        QVERIFY(!CanvasView(preference_).controller().showsPrecisionOverlays());
        // Turned on again because the other tests share this preference; it also shows that
        // canvases follow in both directions.
        preference_->setShown(true);
        QVERIFY(first->controller().showsPrecisionOverlays());
    }
};

// The class with its Q_OBJECT macro is declared in a .cpp, so the moc file has to be included
// here, after the full declaration.
ZENTIK_QT_TEST(CanvasViewTests)

} // namespace zentik

#include "CanvasViewTests.moc"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasTileConstants.hpp"
#include "DesignUI/Canvas/CanvasTileRenderer.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/InlineNativeTextView.hpp"
#include "DesignUI/Canvas/InlineTextEditOverlay.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderInvalidation.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/ShownStage.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>

namespace zentik {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;
using test_support::runQueuedWork;
using test_support::sendMouse;

namespace {

using TileClock = std::chrono::steady_clock;

// Columns and rows of 60-point cells of the large fixture.
constexpr int largeFixtureColumns = 100;
constexpr double largeFixtureCell = 60;

NodeID generatedNodeId(int index) {
    return NodeID("n" + std::to_string(index));
}

// The frame of the large fixture's command `index`: a 40 x 30 box inside its cell.
Rect generatedFrame(int index) {
    return {(index % largeFixtureColumns) * largeFixtureCell + 10,
            (index / largeFixtureColumns) * largeFixtureCell + 10, 40, 30};
}

// `count` commands over a white page, one node each, in cells of a grid 100 cells wide: 60 % rectangles,
// 20 % ellipses, 15 % texts and 5 % rectangles with a gradient; every tenth translucent and every fiftieth
// with a shadow.
std::vector<RenderCommand> generatedCommands(int count) {
    std::vector<RenderCommand> commands;
    const double rows = std::ceil(count / double(largeFixtureColumns));
    commands.push_back(RenderRect{NodeID("page"),
                                  {0, 0, largeFixtureColumns * largeFixtureCell, rows * largeFixtureCell},
                                  RenderStyle{.fill = Paint(ColorValue("#FFFFFF"))}});
    for (int index = 0; index < count; ++index) {
        RenderStyle style;
        style.fill = Paint(ColorValue(index % 3 == 0 ? "#3366FF" : index % 3 == 1 ? "#F97316" : "#10B981"));
        style.opacity = index % 10 == 3 ? 0.6 : 1;
        style.cornerRadius = index % 4 == 0 ? 8 : 0;
        if (index % 50 == 7) {
            style.effects.push_back({StyleEffect::Kind::shadow, ColorValue("#000000"), 2, 4, 6, 0.3});
        }
        const int kind = index % 20;
        if (kind < 12) {
            commands.push_back(RenderRect{generatedNodeId(index), generatedFrame(index), style});
        } else if (kind < 16) {
            commands.push_back(RenderEllipse{generatedNodeId(index), generatedFrame(index), style});
        } else if (kind < 19) {
            commands.push_back(RenderText{generatedNodeId(index), generatedFrame(index),
                                          "Item " + std::to_string(index), ColorValue("#111827"), 11,
                                          std::nullopt, style.opacity});
        } else {
            style.fill = Paint::linearGradient({{ColorValue("#3366FF"), 0}, {ColorValue("#F97316"), 1}},
                                               {0, 0}, {1, 1});
            commands.push_back(RenderRect{generatedNodeId(index), generatedFrame(index), style});
        }
    }
    return commands;
}

CanvasInputs largeInputs(int count = 10'000) {
    const double rows = std::ceil(count / double(largeFixtureColumns));
    const Size pageSize{largeFixtureColumns * largeFixtureCell, rows * largeFixtureCell};
    CanvasInputs inputs = canvasInputs(canvasDocument(pageSize), pageSize);
    inputs.commands = generatedCommands(count);
    return inputs;
}

// 400 shapes piled over an 800 x 600 page at fractional places, most of them opaque so that many lie wholly
// under later ones: rectangles with and without corners (some smaller than a pixel at fit), ellipses, some
// stroked, some translucent, and texts between them.
std::vector<RenderCommand> piledCommands() {
    std::vector<RenderCommand> commands{
        RenderRect{NodeID("page"), {0, 0, 800, 600}, RenderStyle{.fill = Paint(ColorValue("#FFFFFF"))}}};
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    constexpr std::array<const char*, 5> colours{"#3366FF", "#F97316", "#10B981", "#111827", "#E11D4880"};
    for (int index = 0; index < 400; ++index) {
        const Rect frame{next(7600) / 10.0, next(5600) / 10.0, 0.7 + next(1600) / 10.0,
                         0.7 + next(1200) / 10.0};
        RenderStyle style;
        style.fill = Paint(ColorValue(colours[next(colours.size())]));
        style.cornerRadius = next(3) == 0 ? next(400) / 10.0 : 0;
        style.opacity = next(12) == 0 ? 0.7 : 1;
        if (next(8) == 0) {
            style.stroke = Paint(ColorValue(next(2) == 0 ? "#00000080" : "#7C3AED"));
            style.strokeWidth = 0.5 + next(60) / 10.0;
        }
        const NodeID id = generatedNodeId(index);
        const std::uint32_t kind = next(10);
        if (kind < 6) {
            commands.push_back(RenderRect{id, frame, style});
        } else if (kind < 9) {
            commands.push_back(RenderEllipse{id, frame, style});
        } else {
            commands.push_back(RenderText{id, frame, "Piled " + std::to_string(index), ColorValue("#111827"),
                                          9.0 + next(12)});
        }
    }
    return commands;
}

// 16 x 12 pixels, the left half orange and the right half blue, so that a crop that pans it shows.
AssetSource twoToneImage() {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(QColor(0x25, 0x63, 0xEB));
    QPainter painter(&image);
    painter.fillRect(0, 0, 8, 12, QColor(0xF9, 0x73, 0x16));
    painter.end();
    const QByteArray bytes = test_support::pngBytes(image);
    return AssetSource::embeddedData(AssetSource::Bytes(bytes.begin(), bytes.end()));
}

// A white page 800 x 600 with overlapping nodes: "a" a rectangle, "b" a translucent ellipse, "c" a text,
// "d" a rectangle with a shadow and "i" an image below it.
DesignDocument smallDocument() {
    DesignNode ellipse = placedNode("b", NodeType::ellipse, {150, 120, 180, 140}, "#F97316");
    ellipse.authored.style.opacity = 0.55;
    DesignNode text = placedNode("c", NodeType::text, {120, 300, 220, 60}, "#111827");
    text.authored.text = "Tiles keep the page";
    text.authored.style.fontSize = 22;
    DesignNode shadowed = placedNode("d", NodeType::rect, {420, 200, 160, 120}, "#10B981");
    shadowed.authored.style.cornerRadius = 14;
    shadowed.authored.style.effects.push_back(
        {StyleEffect::Kind::shadow, ColorValue("#000000"), 6, 8, 12, 0.4});
    DesignNode image = placedNode("i", NodeType::image, {520, 380, 200, 140});
    image.authored.imageAssetId = AssetID("two-tone");
    image.authored.imageContentMode = ImageContentMode::stretch;
    DesignDocument document =
        canvasDocument({800, 600}, {placedNode("a", NodeType::rect, {100, 80, 200, 150}), std::move(ellipse),
                                    std::move(text), std::move(shadowed), std::move(image)});
    document.assets.insert(ImageAsset{AssetID("two-tone"), CanonicalText("Two tone"), twoToneImage(),
                                      CanonicalText("image/png")});
    return document;
}

// The node that a change's gesture works on, selected at its start.
const char* selectedNodeFor(const QString& change) {
    if (change == "drag step") {
        return "a";
    }
    if (change.startsWith("inline edit")) {
        return "c";
    }
    return change == "crop step" ? "i" : "d";
}

template <class Edit> void editNode(DesignDocument& document, const char* id, Edit&& edit) {
    document.nodesById.update(NodeID(id), std::forward<Edit>(edit));
}

// The hosting view painted at `ratio` device pixels per point: a grab at 1, a render into an image at 2.
QImage paintedAt(CanvasView& canvas, double ratio) {
    CanvasDocumentHostingView& hosting = canvas.scrollView().hostingView();
    if (ratio == 1) {
        return hosting.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage image(hosting.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    hosting.render(&image);
    return image;
}

// The picture once the tiles' pending slices have run.
QImage settledPicture(CanvasView& canvas, double ratio) {
    QImage image = paintedAt(canvas, ratio);
    for (int frame = 0; frame < 200 && canvas.tileLayer().hasPendingWork(); ++frame) {
        image = paintedAt(canvas, ratio);
    }
    return image;
}

// The largest difference of one channel between two images of one size; 256 when the sizes differ.
int largestChannelDifference(const QImage& left, const QImage& right) {
    if (left.size() != right.size()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* leftRow = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* rightRow = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(leftRow[x]) - qRed(rightRow[x])),
                                std::abs(qGreen(leftRow[x]) - qGreen(rightRow[x])),
                                std::abs(qBlue(leftRow[x]) - qBlue(rightRow[x])),
                                std::abs(qAlpha(leftRow[x]) - qAlpha(rightRow[x]))});
        }
    }
    return largest;
}

// The visible part of the surface.
QRectF visibleSurface(const CanvasView& canvas) {
    const Point origin = canvas.scrollView().visibleOrigin();
    const Size size = canvas.scrollView().visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

// A command's reach on the surface at the scale shown.
QRectF surfaceReach(const CanvasView& canvas, const TiledCommand& item) {
    const CanvasTileScene& scene = canvas.tileLayer().scene();
    return item.reach.at(scene.renderScale).translated(scene.pageOrigin);
}

// The tiles under a command's reach on the surface.
std::size_t tilesUnder(const CanvasView& canvas, const TiledCommand& item, double ratio) {
    return canvasTilesMeeting(surfaceReach(canvas, item), ratio).size();
}

const TiledCommand& tiledCommandOf(const CanvasView& canvas, const NodeID& id) {
    for (const TiledCommand& item : canvas.tileLayer().commands()) {
        if (commandNodeId(item.command) == id) {
            return item;
        }
    }
    throw std::logic_error("no command of " + id.rawValue());
}

std::vector<RenderCommand>::iterator commandOf(std::vector<RenderCommand>& commands, const NodeID& id) {
    return std::find_if(commands.begin(), commands.end(),
                        [&](const RenderCommand& command) { return commandNodeId(command) == id; });
}

} // namespace

class CanvasTileTests final : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home_;
    std::shared_ptr<CanvasPrecisionOverlaysPreference> preference_;
    // The injected clock: stands still unless a test moves it.
    TileClock::time_point now_ = TileClock::time_point(std::chrono::hours(1));

    std::unique_ptr<CanvasView> shownCanvas(CanvasInputs inputs, QSize size = {900, 700}) {
        auto canvas = std::make_unique<CanvasView>(preference_);
        canvas->tileLayer().setClock([this] { return now_; });
        if (!test_support::showCanvasWith(*canvas, size, std::move(inputs))) {
            return nullptr;
        }
        return canvas;
    }

    // A canvas at rest on a small document, before another document is shown in it.
    std::unique_ptr<CanvasView> canvasSettledOnASmallDocument() {
        CanvasInputs first = canvasInputs(smallDocument(), {800, 600});
        first.documentURL = std::filesystem::path("/nonexistent/first.zentik");
        std::unique_ptr<CanvasView> canvas = shownCanvas(first, {1300, 900});
        if (canvas) {
            settledPicture(*canvas, 1);
        }
        return canvas;
    }

    // The large document as another document than the one a canvas shows.
    static CanvasInputs anotherLargeDocument() {
        CanvasInputs second = largeInputs();
        second.documentURL = std::filesystem::path("/nonexistent/second.zentik");
        return second;
    }

    // The time the pixels rendered so far took on a test clock where a band of a tile at ratio 1 costs
    // `bandMilliseconds`, and a band of part of a tile's width its share.
    static TileClock::duration bandsRenderedTime(const CanvasTileRenderer& renderer, int bandMilliseconds) {
        const auto bandPixels = static_cast<std::uint64_t>(canvasTileBandRows) * canvasTileSize;
        return std::chrono::microseconds(renderer.renderedPixelCount() * 1000 * bandMilliseconds /
                                         bandPixels);
    }

    // The zoom, cursor, gesture and inline edit of `state` in `controller`; the edit under a session of its
    // own.
    static void copyViewState(const CanvasViewState& state, CanvasController& controller) {
        controller.setViewportScale(state.view.viewportScale);
        if (state.view.cursorDocumentPoint) {
            controller.cursorMoved(*state.view.cursorDocumentPoint);
        }
        CanvasControllerTestAccess::setGesture(controller, state.gesture);
        if (const std::optional<InlineTextEdit>& edit = state.inlineTextEdit) {
            controller.beginInlineTextEdit(edit->nodeId, edit->originalText);
            controller.updateInlineTextDraft(controller.state().inlineTextEdit->sessionId, edit->draftText);
        }
    }

    // A canvas of the same size, inputs, view state and scroll that paints without its cache.
    std::unique_ptr<CanvasView> uncachedTwin(const CanvasView& shown) {
        auto twin = std::make_unique<CanvasView>(preference_);
        twin->tileLayer().setByteBudget(0);
        copyViewState(shown.controller().state(), twin->controller());
        if (!test_support::showCanvasWith(*twin, shown.size(), shown.controller().inputs())) {
            return nullptr;
        }
        twin->scrollView().scrollTo(shown.scrollView().visibleOrigin());
        runQueuedWork();
        return twin;
    }

    // Whether the canvas's settled picture is that of an uncached paint of its state: equal at ratio 1,
    // within 1/255 per channel at ratio 2.
    void verifyMatchesUncachedPaint(CanvasView& canvas, double ratio) {
        const QImage cached = settledPicture(canvas, ratio);
        const std::unique_ptr<CanvasView> twin = uncachedTwin(canvas);
        QVERIFY(twin);
        const QImage uncached = paintedAt(*twin, ratio);
        QCOMPARE(twin->tileLayer().renderer().renderedTileCount(), std::uint64_t(0));
        const int difference = largestChannelDifference(cached, uncached);
        QVERIFY2(difference <= (ratio == 1 ? 0 : 1),
                 qPrintable(QStringLiteral("difference %1").arg(difference)));
    }

  private Q_SLOTS:
    void initTestCase() {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        preference_ = std::make_shared<CanvasPrecisionOverlaysPreference>(
            DefaultsStore(std::filesystem::path(home_->path().toStdString())));
    }

    void aPaintAfterEachChangeEqualsAnUncachedPaint_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("ratio");
        for (const char* change :
             {"move", "recolour", "delete", "insert", "reorder", "reload", "animation preview", "drag step",
              "resize step", "inline edit start", "inline edit end", "crop step",
              "reorder then insert then delete", "every node moved"}) {
            for (double ratio : {1.0, 2.0}) {
                QTest::addRow("%s at %g", change, ratio) << QString::fromLatin1(change) << ratio;
            }
        }
    }

    void aPaintAfterEachChangeEqualsAnUncachedPaint() {
        QFETCH(QString, change);
        QFETCH(double, ratio);
        CanvasInputs start = canvasInputs(smallDocument(), {800, 600});
        // The dragged, edited or cropped node, or the one whose handle is pulled, is the one selected.
        start.selection = SelectionState({NodeID(selectedNodeFor(change))});
        const std::unique_ptr<CanvasView> canvas = shownCanvas(start, {700, 520});
        QVERIFY(canvas);
        settledPicture(*canvas, ratio);
        const std::uint64_t warm = canvas->tileLayer().renderer().renderedTileCount();
        QVERIFY(warm > 0);

        DesignDocument document = smallDocument();
        CanvasInputs changed = start;
        CanvasDocumentHostingView& hosting = canvas->scrollView().hostingView();
        const auto viewPoint = [&](Point page) {
            const Point origin = hosting.pageOrigin();
            const Point scrolled = canvas->scrollView().visibleOrigin();
            return QPointF(page.x + origin.x - scrolled.x, page.y + origin.y - scrolled.y);
        };
        if (change == "move") {
            editNode(document, "a", [](DesignNode& node) { node.authored.layout.x = 163.5; });
        } else if (change == "recolour") {
            editNode(document, "b",
                     [](DesignNode& node) { node.authored.style.fill = Paint(ColorValue("#7C3AED")); });
        } else if (change == "delete") {
            document.nodesById.erase(NodeID("b"));
            editNode(document, "page", [](DesignNode& node) {
                node.children.erase(std::find(node.children.begin(), node.children.end(), NodeID("b")));
            });
        } else if (change == "insert") {
            test_support::attach(document, NodeID("page"),
                                 placedNode("e", NodeType::ellipse, {260, 60, 90, 90}));
        } else if (change == "reorder") {
            editNode(document, "page", [](DesignNode& node) {
                std::rotate(node.children.begin(), node.children.begin() + 1, node.children.end());
            });
        } else if (change == "reload") {
            editNode(document, "a",
                     [](DesignNode& node) { node.authored.style.fill = Paint(ColorValue("#E11D48")); });
            editNode(document, "c",
                     [](DesignNode& node) { node.authored.text = "Read again from the file"; });
            editNode(document, "d", [](DesignNode& node) { node.authored.layout.y = 260; });
        } else if (change == "animation preview") {
            changed.animationPreviewValuesByNodeId[NodeID("b")] = {0.5, 30, -12, 1.2, 15};
        } else if (change == "reorder then insert then delete") {
            // Each step shown before the next, so that the positions the tiles hold shift every time.
            const auto show = [&](const DesignDocument& step) {
                CanvasInputs inputs = canvasInputs(step, {800, 600});
                inputs.selection = start.selection;
                canvas->setInputs(inputs);
                settledPicture(*canvas, ratio);
            };
            editNode(document, "page", [](DesignNode& node) {
                std::rotate(node.children.begin(), node.children.begin() + 1, node.children.end());
            });
            show(document);
            test_support::attach(document, NodeID("page"),
                                 placedNode("e", NodeType::ellipse, {260, 60, 90, 90}, "#7C3AED"));
            show(document);
            document.nodesById.erase(NodeID("b"));
            editNode(document, "page", [](DesignNode& node) {
                node.children.erase(std::find(node.children.begin(), node.children.end(), NodeID("b")));
            });
        } else if (change == "every node moved") {
            // Most of the list changes at once.
            for (const char* id : {"a", "b", "c", "d", "i"}) {
                editNode(document, id,
                         [](DesignNode& node) { node.authored.layout.y = *node.authored.layout.y + 23; });
            }
        }
        const bool isGesture = change == "drag step" || change == "resize step" ||
                               change.startsWith("inline") || change == "crop step";
        if (change != "animation preview" && !isGesture) {
            changed = canvasInputs(std::move(document), {800, 600});
            changed.selection = start.selection;
            canvas->setInputs(changed);
        } else if (change == "animation preview") {
            canvas->setInputs(changed);
        } else if (change == "drag step") {
            sendMouse(hosting, QEvent::MouseButtonPress, viewPoint({120, 100}), Qt::LeftButton,
                      Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseMove, viewPoint({157.5, 121}), Qt::NoButton, Qt::LeftButton);
            QVERIFY(canvas->controller().previewOffset(NodeID("a")).has_value());
        } else if (change.startsWith("inline edit")) {
            // The session's hit test, which finds the text under the double click.
            CanvasCallbacks callbacks;
            callbacks.onBeginTextEdit = [](Point) { return std::optional(NodeID("c")); };
            canvas->setCallbacks(std::move(callbacks));
            const QPointF text = viewPoint({230, 330});
            sendMouse(hosting, QEvent::MouseButtonPress, text, Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseButtonRelease, text, Qt::LeftButton, Qt::NoButton);
            sendMouse(hosting, QEvent::MouseButtonDblClick, text, Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseButtonRelease, text, Qt::LeftButton, Qt::NoButton);
            runQueuedWork();
            QVERIFY(canvas->controller().state().inlineTextEdit.has_value());
            if (change == "inline edit end") {
                settledPicture(*canvas, ratio);
                // On a display server the editor's keys reach it only in the active window.
                canvas->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(canvas.get()));
                QTest::keyClick(&canvas->inlineTextEditor().textView(), Qt::Key_Return, Qt::ControlModifier);
                QVERIFY(!canvas->controller().state().inlineTextEdit.has_value());
            }
        } else if (change == "crop step") {
            // The knob sits at the image's centre.
            const QPointF knob = viewPoint({620, 450});
            sendMouse(hosting, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseMove, knob + QPointF(37, -9), Qt::NoButton, Qt::LeftButton);
            QVERIFY(canvas->controller().state().gesture.imageCropPreview().has_value());
        } else {
            const std::vector<ResizeHandleHitTarget> targets = canvas->controller().resizeHandleHitTargets(1);
            const auto corner =
                std::find_if(targets.begin(), targets.end(), [](const ResizeHandleHitTarget& target) {
                    return target.handle == ResizeHandle::bottomTrailing;
                });
            QVERIFY(corner != targets.end());
            const Point press{corner->rect.x + corner->rect.width / 2,
                              corner->rect.y + corner->rect.height / 2};
            sendMouse(hosting, QEvent::MouseButtonPress, viewPoint(press), Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseMove, viewPoint({press.x + 47, press.y + 31}), Qt::NoButton,
                      Qt::LeftButton);
            QVERIFY(canvas->controller().resizedNodeFrame().has_value());
        }
        runQueuedWork();
        verifyMatchesUncachedPaint(*canvas, ratio);
    }

    void oneChangedNodeRerendersOnlyTheTilesUnderIt() {
        CanvasInputs inputs = largeInputs();
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {1100, 800});
        QVERIFY(canvas);
        canvas->scrollView().scrollTo({hostingOrigin(*canvas).x + 1500, hostingOrigin(*canvas).y + 1200});
        runQueuedWork();
        settledPicture(*canvas, 1);
        const std::size_t cachedTiles = canvas->tileLayer().cache().tileCount();
        const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();

        // Node 2328 lies at (1690, 1390): well inside the view, across no tile edge at this scroll.
        const NodeID recoloured = generatedNodeId(2328);
        const TiledCommand before = tiledCommandOf(*canvas, recoloured);
        auto command = commandOf(inputs.commands, recoloured);
        std::get<RenderRect>(*command).style.fill = Paint(ColorValue("#E11D48"));
        std::uint64_t rendered = renderer.renderedTileCount();
        canvas->setInputs(inputs);
        settledPicture(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount() - rendered, std::uint64_t(tilesUnder(*canvas, before, 1)));
        QVERIFY(tilesUnder(*canvas, before, 1) < cachedTiles);

        // Moved by 300 points: the tiles under where it was and where it is.
        std::get<RenderRect>(*command).frame.x += 300;
        rendered = renderer.renderedTileCount();
        canvas->setInputs(inputs);
        settledPicture(*canvas, 1);
        const TiledCommand after = tiledCommandOf(*canvas, recoloured);
        std::vector<CanvasTileIndex> under = canvasTilesMeeting(surfaceReach(*canvas, before), 1);
        for (const CanvasTileIndex tile : canvasTilesMeeting(surfaceReach(*canvas, after), 1)) {
            if (std::find(under.begin(), under.end(), tile) == under.end()) {
                under.push_back(tile);
            }
        }
        QVERIFY(under.size() >= 2);
        QCOMPARE(renderer.renderedTileCount() - rendered, std::uint64_t(under.size()));

        // Node 2330 brought in front of node 2331, which it overlaps after a move, and of node 2332: only
        // the tiles under the moved node render.
        const NodeID moved = generatedNodeId(2330);
        const NodeID overlapped = generatedNodeId(2331);
        std::get<RenderRect>(*commandOf(inputs.commands, moved)).frame.x += 30;
        canvas->setInputs(inputs);
        settledPicture(*canvas, 1);
        QVERIFY(surfaceReach(*canvas, tiledCommandOf(*canvas, moved))
                    .intersects(surfaceReach(*canvas, tiledCommandOf(*canvas, overlapped))));
        const auto movedCommand = commandOf(inputs.commands, moved);
        std::rotate(movedCommand, movedCommand + 1, commandOf(inputs.commands, generatedNodeId(2332)) + 1);
        const TiledCommand reordered = tiledCommandOf(*canvas, moved);
        rendered = renderer.renderedTileCount();
        canvas->setInputs(inputs);
        settledPicture(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount() - rendered, std::uint64_t(tilesUnder(*canvas, reordered, 1)));
        verifyMatchesUncachedPaint(*canvas, 1);
    }

    // A recoloured node inside one tile renders again only the device pixels under its reach, at both ratios.
    void aRecolourRerendersOnlyThePixelsUnderTheNode() {
        for (const double ratio : {1.0, 2.0}) {
            CanvasInputs inputs = largeInputs();
            const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {1100, 800});
            QVERIFY(canvas);
            canvas->scrollView().scrollTo({hostingOrigin(*canvas).x + 1500, hostingOrigin(*canvas).y + 1200});
            runQueuedWork();
            settledPicture(*canvas, ratio);
            const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();

            const NodeID recoloured = generatedNodeId(2328);
            const TiledCommand& item = tiledCommandOf(*canvas, recoloured);
            const QRectF reach = surfaceReach(*canvas, item);
            QCOMPARE(tilesUnder(*canvas, item, ratio), std::size_t(1));
            const QRect pixels = QRectF(reach.topLeft() * ratio, reach.size() * ratio).toAlignedRect();
            std::get<RenderRect>(*commandOf(inputs.commands, recoloured)).style.fill =
                Paint(ColorValue("#E11D48"));
            const std::uint64_t tiles = renderer.renderedTileCount();
            const std::uint64_t rendered = renderer.renderedPixelCount();
            canvas->setInputs(inputs);
            settledPicture(*canvas, ratio);
            QCOMPARE(renderer.renderedTileCount() - tiles, std::uint64_t(1));
            QCOMPARE(renderer.renderedPixelCount() - rendered,
                     std::uint64_t(pixels.width()) * std::uint64_t(pixels.height()));
            verifyMatchesUncachedPaint(*canvas, ratio);
        }
    }

    // A widget rendered into an image of ratio 2 reports its own ratio of 1 as its painter's device: the
    // tiles follow the painter's scale, and the next paint of the same view renders none.
    void aRenderIntoAnImageOfRatio2KeepsTilesOfThatRatio() {
        const std::unique_ptr<CanvasView> canvas =
            shownCanvas(canvasInputs(smallDocument(), {800, 600}), {700, 520});
        QVERIFY(canvas);
        const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();
        const std::uint64_t before = renderer.renderedTileCount();
        settledPicture(*canvas, 2);
        QCOMPARE(renderer.renderedTileCount() - before,
                 std::uint64_t(canvasTilesMeeting(visibleSurface(*canvas), 2).size()));
        const std::uint64_t warm = renderer.renderedTileCount();
        paintedAt(*canvas, 2);
        QCOMPARE(renderer.renderedTileCount(), warm);
    }

    void aSmallBudgetHoldsTheCacheWithinItWhileScrollingEverywhere() {
        constexpr std::int64_t budget = std::int64_t{4} * 1024 * 1024;
        const std::unique_ptr<CanvasView> canvas = shownCanvas(largeInputs(500), {480, 360});
        QVERIFY(canvas);
        canvas->tileLayer().setByteBudget(budget);
        const std::unique_ptr<CanvasView> twin = uncachedTwin(*canvas);
        QVERIFY(twin);
        const Size surface = canvas->scrollView().documentViewSize();
        // Jumps of two tiles across and down the whole surface, so that each frame shows tiles not held.
        int frame = 0;
        for (; canvas->tileLayer().cache().evictionCount() < 1000 && frame < 1000; ++frame) {
            const Point origin{std::fmod(frame * 1030.0, surface.width),
                               std::fmod((frame / 7) * 730.0 + (frame % 2) * 350, surface.height)};
            canvas->scrollView().scrollTo(origin);
            const QImage cached = settledPicture(*canvas, 1);
            // The spare pixels of dropped tiles count against the same budget.
            QVERIFY(canvas->tileLayer().cache().byteCount() +
                        std::int64_t(canvas->tileLayer().renderer().sparePixelBytes()) <=
                    budget);
            // Every tenth frame against the uncached paint of the same scroll.
            if (frame % 10 == 0) {
                twin->scrollView().scrollTo(origin);
                QCOMPARE(largestChannelDifference(cached, paintedAt(*twin, 1)), 0);
            }
        }
        QVERIFY(canvas->tileLayer().cache().evictionCount() >= 1000);
    }

    void aBudgetBelowOneTilePaintsDirectly() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(canvasInputs(smallDocument(), {800, 600}));
        QVERIFY(canvas);
        const QImage cached = settledPicture(*canvas, 1);
        canvas->tileLayer().setByteBudget(std::int64_t{canvasTileSize} * canvasTileSize * 4 - 1);
        const std::uint64_t rendered = canvas->tileLayer().renderer().renderedTileCount();
        QCOMPARE(largestChannelDifference(paintedAt(*canvas, 1), cached), 0);
        QCOMPARE(canvas->tileLayer().renderer().renderedTileCount(), rendered);
        QCOMPARE(canvas->tileLayer().cache().byteCount(), std::int64_t(0));
    }

    // The surface is laid over the canvas's backdrop: rendered alone, it leaves the target's pixels where the
    // document draws nothing, at either ratio, rather than filling them with a window colour first.
    void theSurfaceKeepsWhatLiesBeneathWhereTheDocumentDrawsNothing() {
        const QColor beneath(0x12, 0x34, 0x56);
        for (const double ratio : {1.0, 2.0}) {
            const std::unique_ptr<CanvasView> canvas = shownCanvas(canvasInputs(smallDocument(), {800, 600}));
            QVERIFY(canvas);
            settledPicture(*canvas, ratio);
            QVERIFY(!canvas->tileLayer().hasPendingWork());
            CanvasDocumentHostingView& hosting = canvas->scrollView().hostingView();
            QImage image(hosting.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(beneath);
            hosting.render(&image);
            const Point origin = hostingOrigin(*canvas);
            const Point scrolled = canvas->scrollView().visibleOrigin();
            const auto pixelAt = [&](Point page) {
                return image.pixelColor(QPoint(static_cast<int>((page.x + origin.x - scrolled.x) * ratio),
                                               static_cast<int>((page.y + origin.y - scrolled.y) * ratio)));
            };
            QCOMPARE(pixelAt({-20, -20}), beneath);
            QCOMPARE(pixelAt({790, 590}), QColor(Qt::white));
        }
    }

    void slicesRenderVisibleTilesFirstWithinTheFrameBudget() {
        const std::unique_ptr<CanvasView> canvas = shownCanvas(largeInputs(), {1300, 900});
        QVERIFY(canvas);
        canvas->scrollView().scrollTo({hostingOrigin(*canvas).x + 700, hostingOrigin(*canvas).y + 500});
        runQueuedWork();
        settledPicture(*canvas, 1);
        const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();
        // Each rendered tile costs 3 ms on this clock: two fit the 8 ms a frame may spend, a third would run
        // over it.
        TileClock::duration waited{};
        canvas->tileLayer().setClock(
            [&] { return now_ + waited + std::chrono::milliseconds(3) * renderer.renderedTileCount(); });
        // Another workspace starts a new tile set; no frame is painted until the test paints one.
        CanvasInputs inputs = canvas->controller().inputs();
        inputs.workspaceRootURL = std::filesystem::path("/nonexistent/another-workspace");
        canvas->setInputs(inputs);
        const std::vector<CanvasTileIndex> visible = canvasTilesMeeting(visibleSurface(*canvas), 1);
        const auto cachedVisible = [&] {
            return std::size_t(std::count_if(visible.begin(), visible.end(), [&](CanvasTileIndex tile) {
                return canvas->tileLayer().cache().contains(tile);
            }));
        };
        const std::uint64_t start = renderer.renderedTileCount();
        const std::size_t frames = (visible.size() + 1) / 2;
        QVERIFY(frames >= 3);
        QImage last;
        for (std::size_t frame = 1; frame <= frames; ++frame) {
            last = paintedAt(*canvas, 1);
            QCOMPARE(renderer.renderedTileCount() - start,
                     std::uint64_t(std::min(visible.size(), 2 * frame)));
            QCOMPARE(cachedVisible(), std::min(visible.size(), 2 * frame));
        }
        const std::unique_ptr<CanvasView> twin = uncachedTwin(*canvas);
        QVERIFY(twin);
        QCOMPARE(largestChannelDifference(last, paintedAt(*twin, 1)), 0);

        // A zoom: during the settle delay the old tiles are drawn scaled and none renders.
        const std::uint64_t beforeZoom = renderer.renderedTileCount();
        canvas->zoomBy(1.1);
        const QImage scaled = paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount(), beforeZoom);
        QVERIFY(canvas->tileLayer().hasPendingWork());
        const QPoint centre(scaled.width() / 2, scaled.height() / 2);
        QVERIFY(QColor(scaled.pixel(centre)) != toQColor(DesignEditorTheme{}.canvasBackground()));
        QVERIFY(largestChannelDifference(scaled, last) > 0);
        waited += canvasZoomSettleDelay;
        paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount() - beforeZoom, std::uint64_t(2));
        // The scene of the new scale, made only once it rested, is what the settled tiles show.
        verifyMatchesUncachedPaint(*canvas, 1);
    }

    // Another document shows whole in its first frame, drawn straight before any of its tiles renders; its
    // tiles then fill in a slice per frame under that picture, a band of a tile at a time, so every frame
    // shows the whole document and none waits for a whole tile.
    void anotherDocumentShowsWholeInItsFirstFrameWhileItsTilesFillIn() {
        const std::unique_ptr<CanvasView> canvas = canvasSettledOnASmallDocument();
        QVERIFY(canvas);
        const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();
        // Each band of a tile costs 4 ms on this clock, a whole tile twice the 8 ms a frame may spend: a
        // frame renders part of a tile, and runs over its budget by the band it started within it at most.
        constexpr int bandMilliseconds = 4;
        canvas->tileLayer().setClock([&] { return now_ + bandsRenderedTime(renderer, bandMilliseconds); });
        CanvasInputs second = anotherLargeDocument();
        canvas->setInputs(second);
        const std::uint64_t tilesBefore = renderer.renderedTileCount();
        const std::uint64_t drawnBefore = canvas->tileLayer().drawnCommandCount();
        const QImage firstFrame = paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount(), tilesBefore);
        QVERIFY(canvas->tileLayer().drawnCommandCount() > drawnBefore);
        QVERIFY(canvas->tileLayer().lastFrameShowedScene());
        QVERIFY(canvas->tileLayer().hasPendingWork());
        const std::unique_ptr<CanvasView> twin = uncachedTwin(*canvas);
        QVERIFY(twin);
        const QImage whole = paintedAt(*twin, 1);
        QCOMPARE(largestChannelDifference(firstFrame, whole), 0);
        int frames = 0;
        for (; frames < 200 && canvas->tileLayer().hasPendingWork(); ++frames) {
            const TileClock::duration spent = bandsRenderedTime(renderer, bandMilliseconds);
            QCOMPARE(largestChannelDifference(paintedAt(*canvas, 1), whole), 0);
            QVERIFY(bandsRenderedTime(renderer, bandMilliseconds) - spent <=
                    canvasTileSliceBudget + std::chrono::milliseconds(bandMilliseconds));
        }
        QVERIFY(frames >= 3);
        QCOMPARE(renderer.renderedTileCount() - tilesBefore,
                 std::uint64_t(canvasTilesMeeting(visibleSurface(*canvas), 1).size()));
    }

    // Where a tile costs more than a frame may spend, an edit under a new document's first frame draws that
    // frame again where it changed, and no tile starts until the scene has rested: a key typed then never
    // waits behind a tile.
    void anEditUnderTheFirstFrameDrawsItAgainAndTheTilesWaitForTheSceneToRest() {
        const std::unique_ptr<CanvasView> canvas = canvasSettledOnASmallDocument();
        QVERIFY(canvas);
        const CanvasTileRenderer& renderer = canvas->tileLayer().renderer();
        // Each rendered tile costs 10 ms on this clock, more than the 8 ms a frame may spend.
        canvas->tileLayer().setClock(
            [&] { return now_ + std::chrono::milliseconds(10) * renderer.renderedTileCount(); });
        CanvasInputs second = anotherLargeDocument();
        canvas->setInputs(second);
        paintedAt(*canvas, 1);
        const std::uint64_t tilesBefore = renderer.renderedTileCount();
        // The first tile shows what a tile costs.
        paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount(), tilesBefore + 1);

        // A rectangle that lies inside the first view.
        const auto inView =
            std::find_if(canvas->tileLayer().commands().begin(), canvas->tileLayer().commands().end(),
                         [&](const TiledCommand& item) {
                             return std::holds_alternative<RenderRect>(item.command) &&
                                    visibleSurface(*canvas).contains(surfaceReach(*canvas, item));
                         });
        QVERIFY(inView != canvas->tileLayer().commands().end());
        const NodeID recoloured = commandNodeId(inView->command);
        std::get<RenderRect>(*commandOf(second.commands, recoloured)).style.fill =
            Paint(ColorValue("#E11D48"));
        canvas->setInputs(second);
        const QImage edited = paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount(), tilesBefore + 1);
        QVERIFY(canvas->tileLayer().lastFrameShowedScene());
        const std::unique_ptr<CanvasView> twin = uncachedTwin(*canvas);
        QVERIFY(twin);
        QCOMPARE(largestChannelDifference(edited, paintedAt(*twin, 1)), 0);

        now_ += canvasTileRestDelay;
        paintedAt(*canvas, 1);
        QCOMPARE(renderer.renderedTileCount(), tilesBefore + 2);
    }

    void aTileLeavesOutOnlyWhatOpaqueFillsCover_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QPointF>("pageOrigin");
        for (const auto& [scale, ratio, origin] :
             std::initializer_list<std::tuple<double, double, QPointF>>{{1, 1, {0, 0}},
                                                                        {1, 2, {0.5, 0.5}},
                                                                        {0.48, 1, {13.25, 7.5}},
                                                                        {0.73, 2, {0, 0}},
                                                                        {2.5, 1, {-300.5, -200}}}) {
            QTest::addRow("%g at %g", scale, ratio) << scale << ratio << origin;
        }
    }

    // Tiles leave out the commands that opaque fills drawn later cover; every pixel of a tile is that of
    // drawing all its commands the same way.
    void aTileLeavesOutOnlyWhatOpaqueFillsCover() {
        QFETCH(double, scale);
        QFETCH(double, ratio);
        QFETCH(QPointF, pageOrigin);
        const DesignDocument document = canvasDocument({800, 600});
        const std::vector<RenderCommand> piled = piledCommands();
        CanvasTileContent content;
        content.scene = CanvasTileScene{std::nullopt, scale, pageOrigin, &document, {}, std::nullopt};
        for (const RenderCommand& command : piled) {
            content.commands.emplace_back(command, std::nullopt, QPointF());
        }
        // A drag's offset moves one of the covers.
        content.commands.emplace_back(RenderRect{NodeID("moved"),
                                                 {500, 400, 200, 150},
                                                 RenderStyle{.fill = Paint(ColorValue("#0F766E"))}},
                                      std::nullopt, QPointF(-380.25, -250.5));
        content.index = gridIndexOf(content.commands);
        RenderCaches caches;
        CanvasTileRenderer renderer;
        const std::vector<CanvasTileIndex> tiles =
            canvasTilesMeeting(QRectF(QPointF(0, 0), QSizeF(800, 600) * scale).translated(pageOrigin), ratio);
        QVERIFY(!tiles.empty());
        for (const CanvasTileIndex tile : tiles) {
            const QImage rendered = renderer.render(content, tile, ratio, caches);
            QImage whole(rendered.size(), QImage::Format_ARGB32_Premultiplied);
            whole.setDevicePixelRatio(ratio);
            whole.fill(Qt::transparent);
            {
                const QRectF tileArea = canvasTileRect(tile, ratio);
                QPainter painter(&whole);
                painter.translate(pageOrigin - tileArea.topLeft());
                const QRectF exposed = tileArea.translated(-pageOrigin);
                painter.setClipRect(exposed);
                painter.setRenderHint(QPainter::Antialiasing);
                paintTileContent(painter, content, exposed, ratio, caches);
            }
            QCOMPARE(largestChannelDifference(rendered, whole), 0);
        }
    }

    void piledShapesShowAsAnUncachedPaintShowsThem_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("ratio");
        for (const double scale : {1.0, 0.48, 0.73, 1.37, 2.5}) {
            for (const double ratio : {1.0, 2.0}) {
                QTest::addRow("%g at %g", scale, ratio) << scale << ratio;
            }
        }
    }

    // Piled shapes, some reaching past the page over the backdrop and some stroked thinner than a pixel
    // across tile edges, at scales that put them at fractions of a device pixel: the settled tiles show what
    // an uncached paint of the same view shows.
    void piledShapesShowAsAnUncachedPaintShowsThem() {
        QFETCH(double, scale);
        QFETCH(double, ratio);
        CanvasInputs inputs = canvasInputs(canvasDocument({800, 600}), {800, 600});
        inputs.commands = piledCommands();
        const std::unique_ptr<CanvasView> canvas = shownCanvas(inputs, {900, 700});
        QVERIFY(canvas);
        canvas->controller().setViewportScale(scale);
        canvas->setInputs(canvas->controller().inputs());
        runQueuedWork();
        now_ += canvasZoomSettleDelay;
        QCOMPARE(canvas->controller().scale(), scale);
        verifyMatchesUncachedPaint(*canvas, ratio);
    }

    void aChangeDuringAZoomShowsOnceTheZoomSettles_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"none", "recolour", "inline edit begins", "inline edit ends"}) {
            QTest::newRow(change) << QString::fromLatin1(change);
        }
    }

    // A zoom that ends at the scale it started from: the settled tiles show the commands of the inputs and
    // the inline edit at its end, whatever changed on the way. An edit hides the text it edits, so a list
    // kept from before the change would still show or still hide it.
    void aChangeDuringAZoomShowsOnceTheZoomSettles() {
        QFETCH(QString, change);
        const std::unique_ptr<CanvasView> canvas =
            shownCanvas(canvasInputs(smallDocument(), {800, 600}), {700, 520});
        QVERIFY(canvas);
        CanvasController& controller = canvas->controller();
        if (change == "inline edit ends") {
            controller.beginInlineTextEdit(NodeID("c"), "Tiles keep the page");
        }
        const QImage before = settledPicture(*canvas, 1);
        const double scale = controller.scale();
        canvas->zoomBy(1.1);
        paintedAt(*canvas, 1);
        if (change == "recolour") {
            DesignDocument document = smallDocument();
            editNode(document, "b",
                     [](DesignNode& node) { node.authored.style.fill = Paint(ColorValue("#7C3AED")); });
            canvas->setInputs(canvasInputs(std::move(document), {800, 600}));
        } else if (change == "inline edit begins") {
            // A double click on the text, as a person starts an edit, so that the canvas shows its editor.
            CanvasCallbacks callbacks;
            callbacks.onBeginTextEdit = [](Point) { return std::optional(NodeID("c")); };
            canvas->setCallbacks(std::move(callbacks));
            CanvasDocumentHostingView& hosting = canvas->scrollView().hostingView();
            const QPointF text = test_support::canvasViewPoint(*canvas, {230, 330});
            sendMouse(hosting, QEvent::MouseButtonPress, text, Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseButtonRelease, text, Qt::LeftButton, Qt::NoButton);
            sendMouse(hosting, QEvent::MouseButtonDblClick, text, Qt::LeftButton, Qt::LeftButton);
            sendMouse(hosting, QEvent::MouseButtonRelease, text, Qt::LeftButton, Qt::NoButton);
            runQueuedWork();
        } else if (change == "inline edit ends") {
            controller.finishInlineTextEdit(InlineTextEditFinishAction::cancel);
        }
        paintedAt(*canvas, 1);
        canvas->zoomBy(1 / 1.1);
        paintedAt(*canvas, 1);
        QCOMPARE(controller.scale(), scale);
        QCOMPARE(controller.state().inlineTextEdit.has_value(), change == "inline edit begins");
        now_ += canvasZoomSettleDelay;
        const QImage settled = settledPicture(*canvas, 1);
        QCOMPARE(largestChannelDifference(settled, before) > 0, change != "none");
        verifyMatchesUncachedPaint(*canvas, 1);
    }

    void theLargeDocumentShowsAtFitAndCloseUp() {
        QWidget pair;
        auto* layout = new QHBoxLayout(&pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        std::array<CanvasView*, 2> canvases{};
        for (CanvasView*& canvas : canvases) {
            canvas = new CanvasView(preference_, nullptr, &pair);
            canvas->tileLayer().setClock([this] { return now_; });
            canvas->setInputs(largeInputs());
            layout->addWidget(canvas);
        }
        pair.resize(1400, 800);
        pair.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pair));
        runQueuedWork();
        canvases[0]->zoomToFit();
        canvases[1]->controller().setViewportScale(4);
        canvases[1]->setInputs(canvases[1]->controller().inputs());
        runQueuedWork();
        now_ += canvasZoomSettleDelay;
        for (CanvasView* canvas : canvases) {
            settledPicture(*canvas, 1);
            QVERIFY(!canvas->tileLayer().hasPendingWork());
        }
        test_support::saveScreenshot(pair, QStringLiteral("perf-large"));
    }

  private:
    static Point hostingOrigin(const CanvasView& canvas) {
        return canvas.scrollView().hostingView().pageOrigin();
    }
};

ZENTIK_QT_TEST(CanvasTileTests)

} // namespace zentik

#include "CanvasTileTests.moc"

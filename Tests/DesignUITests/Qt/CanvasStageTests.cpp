/*
 * Checks the stage that joins an editor session to the canvas and the tool dock, in both
 * directions. Session changes flow into the canvas controller's inputs and the stage's layout, in
 * most tests after finishStageTurn() lets the pending turn run. The other way, tests call the
 * controller's callbacks directly, or send drag and drop events to the canvas row, and then read
 * the session's document, selection and undo history. The expected frames rest on the harness's
 * fixture project, for example a box at (20, 30) of 100 x 50.
 */
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/BottomToolDock.hpp"
#include "DesignUI/Canvas/CanvasCursorCoordinateOverlay.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Controls/PlainColumnSurface.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"
#include "Fixtures/ProjectFixtures.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace zentik {

using test_support::finishStageTurn;
using test_support::StageUnderTest;
using test_support::testHome;

namespace {

// Calling these stands in for gestures on the canvas: the test enters where the controller would
// report a finished action.
const CanvasCallbacks& callbacksOf(const StageUnderTest& harness) {
    return harness.stage().canvas().controller().callbacks();
}

// Empty when the layout has no entry for the id. Comparing an empty optional with a Rect gives
// false, so a missing node fails a check rather than crashing it.
std::optional<Rect> frameOf(const EditorSession& session, const char* id) {
    const ResolvedNodeLayout* entry = session.resolvedLayout()[NodeID(id)];
    return entry != nullptr ? std::optional(entry->globalFrame) : std::nullopt;
}

// Undoes every step there is, counting them.
int undoSteps(EditorSession& session) {
    int steps = 0;
    // The bound of 20 ends the loop even if undo() leaves canUndo() true, so a broken history
    // shows up as a wrong count and not as a hang.
    while (session.canUndo() && steps < 20) {
        session.undo();
        ++steps;
    }
    return steps;
}

std::filesystem::path writtenPNG(const std::string& name) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const std::filesystem::path path = testHome() / name;
    image.save(QString::fromStdString(path.native()), "PNG");
    return path;
}

std::filesystem::path writtenText(const std::string& name) {
    const std::filesystem::path path = testHome() / name;
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the path is returned.
    std::ofstream(path) << "not an image";
    return path;
}

// The caller owns the result. The tests wrap it in a unique_ptr at once.
QMimeData* filesData(const std::vector<std::filesystem::path>& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::filesystem::path& path : paths) {
        urls.append(QUrl::fromLocalFile(QString::fromStdString(path.native())));
    }
    data->setUrls(urls);
    return data;
}

// Carries pixels and no URL, the form in which a picture dragged out of another program may
// arrive. The caller owns the result.
QMimeData* imageData() {
    auto* data = new QMimeData;
    QImage image(6, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    return data;
}

// A drag entering the canvas row: whether it was taken.
bool enter(CanvasStage& stage, const QMimeData& data) {
    // Sent straight to the row, with no real drag session, so the answer can be read from the
    // event as soon as sendEvent returns.
    QDragEnterEvent event(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&stage.canvasRow(), &event);
    return event.isAccepted();
}

// Enters and drops, then lets the outcome land: whether the drop was taken.
bool drop(CanvasStage& stage, std::unique_ptr<QMimeData> data) {
    // A drop follows an enter, as in a real drag. The answer to the enter is ignored here; the
    // result is what the drop event itself says.
    enter(stage, *data);
    QDropEvent event(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&stage.canvasRow(), &event);
    // Runs while data is still alive, because the function owns it until it returns.
    finishStageTurn();
    return event.isAccepted();
}

// The marker keeps "no error" apart from an empty message and shows up readably when a comparison
// fails.
QString errorOf(const CanvasStage& stage) {
    return stage.imageDropError().value_or(QStringLiteral("<none>"));
}

// The assets a drop added: all but the fixture's own.
std::vector<const ImageAsset*> assetsOf(const EditorSession& session) {
    std::vector<const ImageAsset*> assets;
    for (const auto& entry : session.document().assets.imagesById()) {
        if (entry.first != AssetID("swatch")) {
            // The pointers lead into the session's assets, so read them before the document
            // changes again.
            assets.push_back(&entry.second);
        }
    }
    return assets;
}

// Whether the canvas shows its content's first-display centre in the middle, within a rounded point.
bool showsContentCentred(const CanvasView& canvas) {
    // The controller's centre is unscaled while the scroll view works in scaled points, hence the
    // multiplication.
    const double scale = canvas.controller().scale();
    const Point expected = canvas.controller().initialCenter();
    const Point shown = canvas.scrollView().visibleCenter();
    // Scroll origins are whole points, which can put the centre off by up to half a point: in a
    // view 400 wide, a centre of 210.5 wants origin 10.5, gets 11 and shows 211.
    return std::abs(shown.x - expected.x * scale) <= 0.5 && std::abs(shown.y - expected.y * scale) <= 0.5;
}

// Opens a new project, and so another project file, in the session.
void openAnotherProject(EditorSession& session, const std::string& name) {
    const std::filesystem::path parent = testHome() / "Designs" / name;
    // The name also becomes the folder, so two names give two separate project files.
    std::filesystem::create_directories(parent);
    session.createWorkspaceProject(name, parent);
}

} // namespace

class CanvasStageTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void readsTheSessionIntoTheCanvasAndTheDock() {
        StageUnderTest harness;
        // A reference into the controller, so it should be read before later changes. The checks
        // further down fetch the inputs again.
        const CanvasInputs& inputs = harness.stage().canvas().controller().inputs();
        QCOMPARE(inputs.document, harness.session().document());
        QCOMPARE(inputs.commands.size(), harness.session().renderCommands().size());
        QCOMPARE(inputs.workspaceRootURL, std::optional(harness.workspaceRoot()));
        QCOMPARE(inputs.pageSize, harness.session().viewportSize());

        harness.session().switchTool(EditorTool::comment);
        finishStageTurn();
        // The overlays follow the active tool: shown with the comment tool, hidden again once
        // another tool is chosen.
        QVERIFY(harness.stage().canvas().controller().inputs().showsCommentOverlays);
        QCOMPARE(harness.stage().canvas().controller().inputs().activeTool, EditorTool::comment);
        harness.session().switchTool(EditorTool::rect);
        finishStageTurn();
        QVERIFY(!harness.stage().canvas().controller().inputs().showsCommentOverlays);

        // Built without a workspace, so there is no root for the canvas to resolve files against.
        StageUnderTest loose(false);
        QVERIFY(!loose.stage().canvas().controller().inputs().workspaceRootURL);
    }

    void callbacksReachTheSession() {
        // One callback and its effect: setUp prepares the session, act calls the callback, check
        // reads the result, and undoSteps is the history that must be left behind.
        struct Row {
            const char* name;
            // May be empty, in which case the loop skips it.
            std::function<void(EditorSession&)> setUp;
            std::function<void(const CanvasCallbacks&)> act;
            std::function<bool(const EditorSession&)> check;
            // Counts the steps of setUp and act together. A reply row has 2, one for creating the
            // comment and one for the reply; selecting or switching tools in setUp adds none.
            int undoSteps;
        };
        const std::vector<Row> rows = {
            {"select",
             {},
             [](const CanvasCallbacks& c) { c.onSelect(NodeID("box")); },
             [](const EditorSession& s) {
                 return s.selection().selectedNodeIds() == std::vector{NodeID("box")};
             },
             0},
            {"select many",
             {},
             [](const CanvasCallbacks& c) {
                 c.onSelectMany({NodeID("box"), NodeID("photo")});
             },
             [](const EditorSession& s) { return s.selection().selectedNodeIds().size() == 2; },
             0},
            {"move",
             {},
             [](const CanvasCallbacks& c) {
                 // The two points give a movement, not a destination: (0, 0) to (10, 5) takes the
                 // box from (20, 30) to (30, 35).
                 c.onMoveNodes({NodeID("box")}, {0, 0}, {10, 5});
             },
             [](const EditorSession& s) {
                 return frameOf(s, "box") == Rect{30, 35, 100, 50};
             },
             1},
            {"resize by points",
             {},
             [](const CanvasCallbacks& c) {
                 // Without a previewed frame the drag decides: (120, 80) to (140, 90) adds 20 and
                 // 10 to a 100 x 50 box, giving 120 x 60 with the top left corner fixed.
                 c.onResizeNode(NodeID("box"), ResizeHandle::bottomTrailing, {120, 80}, {140, 90},
                                std::nullopt);
             },
             [](const EditorSession& s) {
                 return frameOf(s, "box") == Rect{20, 30, 120, 60};
             },
             1},
            {"resize to the previewed frame",
             {},
             [](const CanvasCallbacks& c) {
                 // The same drag with a frame given. The frame wins over the points, so the box
                 // ends at 200 x 100 and not at 120 x 60.
                 c.onResizeNode(NodeID("box"), ResizeHandle::bottomTrailing, {120, 80}, {140, 90},
                                Rect{20, 30, 200, 100});
             },
             [](const EditorSession& s) {
                 return frameOf(s, "box") == Rect{20, 30, 200, 100};
             },
             1},
            {"resize of a locked node is refused",
             {},
             [](const CanvasCallbacks& c) {
                 // A refusal leaves both the frame and the undo history untouched.
                 c.onResizeNode(NodeID("locked"), ResizeHandle::bottomTrailing, {260, 140}, {300, 180},
                                std::nullopt);
             },
             [](const EditorSession& s) {
                 return frameOf(s, "locked") == Rect{200, 100, 60, 40};
             },
             0},
            {"crop",
             {},
             [](const CanvasCallbacks& c) {
                 c.onUpdateImageTransform(NodeID("photo"), {5, 6, 2});
             },
             [](const EditorSession& s) {
                 return s.document().find(NodeID("photo"))->authored.imageTransform ==
                        ImageTransform{5, 6, 2};
             },
             1},
            {"crop with scale 0 is refused",
             {},
             [](const CanvasCallbacks& c) {
                 // Scale 0 is turned down as a whole: the offsets 5 and 6 are not applied either,
                 // and the transform stays at its default.
                 c.onUpdateImageTransform(NodeID("photo"), {5, 6, 0});
             },
             [](const EditorSession& s) {
                 return s.document().find(NodeID("photo"))->authored.imageTransform ==
                        ImageTransform{0, 0, 1};
             },
             0},
            {"active tool", [](EditorSession& s) { s.switchTool(EditorTool::rect); },
             [](const CanvasCallbacks& c) {
                 // The rectangle becomes the fifth child of the page. If QVERIFY returns early on
                 // failure, it leaves this lambda alone, and the row's check still runs.
                 const std::optional<NodeID> made = c.onUseActiveTool({10, 10}, {60, 60}, {});
                 QVERIFY(made.has_value());
             },
             [](const EditorSession& s) { return s.document().find(NodeID("page"))->children.size() == 5; },
             1},
            {"comment",
             {},
             [](const CanvasCallbacks& c) {
                 c.onCreateComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const EditorSession& s) { return s.document().comments.size() == 1; },
             1},
            {"reply as the designer",
             [](EditorSession& s) {
                 s.createComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const CanvasCallbacks& c) { c.onAddCommentReply(CommentID("comment"), "Done"); },
             [](const EditorSession& s) {
                 // Kept in a local because replies refers into it; a reference into a temporary
                 // list would dangle.
                 const std::vector<DesignComment> comments = s.document().comments.all();
                 const std::vector<CommentReply>& replies = comments.front().replies;
                 // The callback receives just an id and a text, so the author's name has to be
                 // filled in behind it.
                 return replies.size() == 1 &&
                        replies.front().author == std::optional<std::string>("Designer");
             },
             2},
            {"comment status",
             [](EditorSession& s) {
                 s.createComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const CanvasCallbacks& c) {
                 c.onSetCommentStatus(CommentID("comment"), CommentStatus::resolved);
             },
             [](const EditorSession& s) {
                 return s.document().comments.all().front().status == CommentStatus::resolved;
             },
             2},
            {"comment body",
             [](EditorSession& s) {
                 s.createComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const CanvasCallbacks& c) { c.onUpdateComment(CommentID("comment"), " Look there "); },
             [](const EditorSession& s) { return s.document().comments.all().front().body == "Look there"; },
             2},
            {"delete comment",
             [](EditorSession& s) {
                 s.createComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const CanvasCallbacks& c) { c.onDeleteComment(CommentID("comment")); },
             [](const EditorSession& s) { return s.document().comments.size() == 0; }, 2},
            {"select comment",
             [](EditorSession& s) {
                 s.createComment(CommentAnchor::point({5, 5}), "Look here");
             },
             [](const CanvasCallbacks& c) { c.onSelectComment(CommentID("comment")); },
             [](const EditorSession& s) {
                 // Selecting a comment also switches to the comment tool. Neither is an undo step,
                 // so the count of 1 is the creation in setUp.
                 return s.selectedCommentId() == std::optional(CommentID("comment")) &&
                        s.activeTool() == EditorTool::comment;
             },
             1},
            {"text",
             {},
             [](const CanvasCallbacks& c) { c.onUpdateTextNode(NodeID("label"), "Bye"); },
             [](const EditorSession& s) {
                 return s.document().find(NodeID("label"))->authored.text ==
                        std::optional<std::string>("Bye");
             },
             1},
            {"text edit target",
             {},
             [](const CanvasCallbacks& c) {
                 // The callback's return value is the point of this row, so it is compared here,
                 // and the check that follows has nothing left to test.
                 QCOMPARE(c.onBeginTextEdit({210, 210}), std::optional(NodeID("label")));
             },
             [](const EditorSession&) { return true; },
             0},
            {"delete selection", [](EditorSession& s) { s.select(NodeID("box")); },
             [](const CanvasCallbacks& c) { c.onDeleteSelection(); },
             [](const EditorSession& s) { return !s.document().contains(NodeID("box")); }, 1},
            {"delete node",
             {},
             [](const CanvasCallbacks& c) { c.onDeleteNode(NodeID("photo")); },
             [](const EditorSession& s) { return !s.document().contains(NodeID("photo")); },
             1},
            {"reorder selection", [](EditorSession& s) { s.select(NodeID("box")); },
             [](const CanvasCallbacks& c) { c.onReorderSelection(LayerOrderAction::bringToFront); },
             [](const EditorSession& s) {
                 // Children are ordered from back to front, so the frontmost node is the last one.
                 // Sending to the back, in the next row, puts a node first.
                 return s.document().find(NodeID("page"))->children.back() == NodeID("box");
             },
             1},
            {"reorder node",
             {},
             [](const CanvasCallbacks& c) { c.onReorderNode(NodeID("label"), LayerOrderAction::sendToBack); },
             [](const EditorSession& s) {
                 return s.document().find(NodeID("page"))->children.front() == NodeID("label");
             },
             1},
        };
        StageUnderTest harness;
        for (const Row& row : rows) {
            // The rows share one harness. Loading the fixture again removes the previous row's
            // edits and history, without which the counts would add up.
            harness.reload();
            if (row.setUp) {
                row.setUp(harness.session());
            }
            row.act(callbacksOf(harness));
            // The check has to come before the count, since counting undoes the very change it
            // looks at.
            QVERIFY2(row.check(harness.session()), row.name);
            QVERIFY2(undoSteps(harness.session()) == row.undoSteps, row.name);
        }
    }

    void autosaveFailureLeavesTheChangeAppliedAndUnsaved() {
        StageUnderTest harness;
        // The workspace must exist here, as it is dereferenced on the next line to find the
        // document file.
        EditorSession& session = harness.session();
        // A folder where the document file should be: every write of it fails.
        const std::filesystem::path document = *session.workspace()->activeDocumentURL;
        std::filesystem::remove(document);
        std::filesystem::create_directory(document);
        session.switchTool(EditorTool::rect);
        // The callback returns no id when the save fails, yet the node is in the document, as the
        // fifth child shows. An empty result therefore does not mean that nothing changed.
        QCOMPARE(callbacksOf(harness).onUseActiveTool({10, 10}, {60, 60}, {}), std::optional<NodeID>());
        QCOMPARE(session.document().find(NodeID("page"))->children.size(), std::size_t{5});
        QVERIFY(session.hasUnpersistedDocumentChanges());
        QVERIFY(session.canUndo());
        // The stage's error message belongs to image drops, so a failed save leaves it empty.
        QVERIFY(!harness.stage().imageDropError());
    }

    void duplicateMoveCopiesAndMovesTheCopies() {
        StageUnderTest harness;
        // Returns the selected ids, or throws on a wrong count. QCOMPARE cannot be used in a
        // lambda that returns a value, because on failure it returns without one. The check also
        // makes the indexing below valid.
        const auto copiesSelected = [&harness](std::size_t count) {
            std::vector<NodeID> selected = harness.session().selection().selectedNodeIds();
            if (selected.size() != count) {
                throw std::logic_error("a different number of nodes is selected");
            }
            return selected;
        };
        // One id: the copy moves and ends selected; the source stays.
        callbacksOf(harness).onDuplicateMoveNodes({NodeID("box")}, {0, 0}, {30, 40});
        const std::vector<NodeID> one = copiesSelected(1);
        QVERIFY(one.front() != NodeID("box"));
        // The copy starts at the source's frame and moves by (30, 40), from (20, 30) to (50, 70).
        QCOMPARE(frameOf(harness.session(), one.front().rawValue().c_str()),
                 std::optional(Rect{50, 70, 100, 50}));
        QCOMPARE(frameOf(harness.session(), "box"), std::optional(Rect{20, 30, 100, 50}));

        // Two ids: both copied, both copies moved and selected, the sources unmoved.
        harness.reload();
        callbacksOf(harness).onDuplicateMoveNodes({NodeID("box"), NodeID("photo")}, {0, 0}, {10, 0});
        const std::vector<NodeID> two = copiesSelected(2);
        // The selection keeps the order of the ids passed in, so two[0] is the copy of the box,
        // moved from x 20 to 30, and two[1] that of the photo, moved from 40 to 50.
        QCOMPARE(frameOf(harness.session(), two[0].rawValue().c_str()), std::optional(Rect{30, 30, 100, 50}));
        QCOMPARE(frameOf(harness.session(), two[1].rawValue().c_str()), std::optional(Rect{50, 150, 80, 60}));
        QCOMPARE(frameOf(harness.session(), "photo"), std::optional(Rect{40, 150, 80, 60}));
    }

    void dropsImportOnlyTheFirstFile() {
        StageUnderTest harness;
        QVERIFY(drop(harness.stage(), std::unique_ptr<QMimeData>(
                                          filesData({writtenPNG("first.png"), writtenPNG("second.png")}))));
        // The drop counts as taken even though the second file is ignored, and no error is shown
        // for it.
        QCOMPARE(assetsOf(harness.session()).size(), std::size_t{1});
        QVERIFY(std::filesystem::exists(harness.workspaceRoot() / "Assets" / "first.png"));
        QVERIFY(!std::filesystem::exists(harness.workspaceRoot() / "Assets" / "second.png"));
        QVERIFY(!harness.stage().imageDropError());
    }

    void dropErrorStaysUntilALaterSuccess() {
        StageUnderTest harness;
        // Taking a drop and importing it are separate: a local file is accepted by its kind, and
        // the failure turns up later as a message.
        QVERIFY(drop(harness.stage(), std::unique_ptr<QMimeData>(filesData({writtenText("x.txt")}))));
        QCOMPARE(errorOf(harness.stage()), QStringLiteral("File 'x.txt' is not a supported image."));
        // The stage has not been shown, so isVisible() would be false either way. isVisibleTo()
        // asks whether the capsule would appear if the stage did.
        QVERIFY(harness.stage().imageDropErrorCapsule().isVisibleTo(&harness.stage()));
        // The message lies over the canvas, so mouse events have to pass through it.
        QVERIFY(harness.stage().imageDropErrorCapsule().testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(assetsOf(harness.session()).size(), std::size_t{0});
        // A failed import must leave no undo step behind, or undo would appear to do nothing.
        QVERIFY(!harness.session().canUndo());
        test_support::saveScreenshot(harness.stage(), QStringLiteral("stage-drop-error"));

        auto text = std::make_unique<QMimeData>();
        text->setText(QStringLiteral("hello"));
        QVERIFY(!drop(harness.stage(), std::move(text)));
        // A refused drop is neither a success nor a new failure, so the earlier message stands.
        QCOMPARE(errorOf(harness.stage()), QStringLiteral("File 'x.txt' is not a supported image."));

        QVERIFY(drop(harness.stage(), std::unique_ptr<QMimeData>(filesData({writtenPNG("later.png")}))));
        QCOMPARE(errorOf(harness.stage()), QStringLiteral("<none>"));
        QVERIFY(!harness.stage().imageDropErrorCapsule().isVisibleTo(&harness.stage()));
    }

    void unreadableDropsShowTheirMessage() {
        StageUnderTest harness;
        auto emptyFile = std::make_unique<QMimeData>();
        // A file URL with an empty path: it passes as a local file by its scheme but names nothing
        // to read.
        emptyFile->setUrls({QUrl(QStringLiteral("file:"))});
        QVERIFY(drop(harness.stage(), std::move(emptyFile)));
        QCOMPARE(errorOf(harness.stage()), QStringLiteral("Could not read dropped file."));

        auto nullImage = std::make_unique<QMimeData>();
        // The data claims to hold an image, but a null QImage has no pixels to encode, which leads
        // to a different message from the unreadable file.
        nullImage->setImageData(QImage());
        QVERIFY(drop(harness.stage(), std::move(nullImage)));
        QCOMPARE(errorOf(harness.stage()), QStringLiteral("Could not import dropped image."));
        QCOMPARE(assetsOf(harness.session()).size(), std::size_t{0});
        QVERIFY(!harness.session().canUndo());
    }

    void droppedImageDataBecomesPNG() {
        StageUnderTest harness;
        QVERIFY(drop(harness.stage(), std::unique_ptr<QMimeData>(imageData())));
        const std::vector<const ImageAsset*> assets = assetsOf(harness.session());
        QCOMPARE(assets.size(), std::size_t{1});
        QCOMPARE(assets.front()->mimeType->raw(), std::string("image/png"));
        // With a workspace the asset refers to a file by a path relative to the workspace root,
        // which is why the two are joined below.
        const auto* path = std::get_if<AssetSource::LocalPath>(&assets.front()->source.value());
        QVERIFY(path != nullptr);
        std::ifstream file(harness.workspaceRoot() / path->path.raw(), std::ios::binary);
        char signature[8] = {};
        file.read(signature, 8);
        // The first eight bytes of a PNG file are its signature, so this checks what was written
        // and not just the declared type. The length is passed explicitly so that the bytes are
        // taken as they are.
        QCOMPARE(QByteArray(signature, 8), QByteArray("\x89PNG\r\n\x1a\n", 8));

        // Without a workspace the session keeps the bytes in the document; nothing is shown.
        StageUnderTest loose(false);
        QVERIFY(drop(loose.stage(), std::unique_ptr<QMimeData>(imageData())));
        const std::vector<const ImageAsset*> embedded = assetsOf(loose.session());
        QCOMPARE(embedded.size(), std::size_t{1});
        QVERIFY(embedded.front()->source.embedded() != nullptr);
        QCOMPARE(embedded.front()->name.raw(), std::string("Dropped Image"));
        QCOMPARE(embedded.front()->mimeType->raw(), std::string("image/png"));
        // More than eight bytes means that there is content beyond the signature.
        QVERIFY(embedded.front()->source.embedded()->bytes().size() > 8);
        QVERIFY(!loose.stage().imageDropError());
    }

    void dragsOfOtherKindsAreRefusedWithoutHighlight() {
        StageUnderTest harness;
        CanvasStage& stage = harness.stage();
        QMimeData text;
        text.setText(QStringLiteral("hello"));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.com/a.png"))});
        // Plain text and a web address are both refused. A URL is therefore not enough: it has to
        // be a local file.
        for (const QMimeData* data : {&text, &web}) {
            QVERIFY(!enter(stage, *data));
            QVERIFY(!stage.isImageDropTargeted());
        }

        // The same data serves the hover and then the drop, so it is handed over with std::move at
        // the end.
        std::unique_ptr<QMimeData> files(filesData({writtenPNG("hover.png")}));
        QVERIFY(enter(stage, *files));
        QVERIFY(stage.isImageDropTargeted());
        QDragLeaveEvent leave;
        // Leaving is one of the two ways in which the highlight ends; the drop below is the other.
        QCoreApplication::sendEvent(&stage.canvasRow(), &leave);
        QVERIFY(!stage.isImageDropTargeted());
        QVERIFY(drop(stage, std::move(files)));
        QVERIFY(!stage.isImageDropTargeted());
    }

    void animateRowComesAndGoesWithTheWorkspaceMode() {
        int made = 0;
        // Becomes null by itself when the widget is destroyed, which lets the test tell a deleted
        // panel from a hidden one.
        QPointer<QWidget> panel;
        // The factory captures made and panel by reference. They are declared before the harness
        // so that they outlive it.
        StageUnderTest harness(true,
                               [&made, &panel](EditorSession&, const DesignEditorTheme&, QWidget* parent) {
                                   ++made;
                                   panel = new QWidget(parent);
                                   panel->setObjectName(QStringLiteral("probeTimeline"));
                                   return panel.data();
                               });
        CanvasStage& stage = harness.stage();
        stage.show();
        // The positions below come from the real layout, so the stage has to be on screen before
        // they are read.
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        finishStageTurn();
        const int designDockBottom = stage.toolDock().geometry().bottom();
        QCOMPARE(made, 0);
        // QRect::bottom() is top + height - 1, hence the extra 1 besides the margin. The factory
        // has not run yet: the panel is made on first need.
        QCOMPARE(designDockBottom, stage.canvasRow().height() - 1 - BottomToolDock::bottomMargin);

        harness.session().switchWorkspace(EditorWorkspaceMode::animate);
        finishStageTurn();
        QCOMPARE(made, 1);
        QVERIFY(panel);
        QCOMPARE(panel->height(), 188);
        QCOMPARE(panel->width(), stage.width());
        // The dock moves up by the panel's height of 188 and a gap of 8, 196 in total.
        QCOMPARE(stage.toolDock().geometry().bottom(), designDockBottom - 188 - 8);

        harness.session().switchWorkspace(EditorWorkspaceMode::design);
        finishStageTurn();
        // Leaving the mode destroys the panel and puts the dock back. The next visit builds a new
        // one, so made reaches 2.
        QVERIFY(!panel);
        QCOMPARE(stage.toolDock().geometry().bottom(), designDockBottom);
        harness.session().switchWorkspace(EditorWorkspaceMode::animate);
        finishStageTurn();
        QCOMPARE(made, 2);
    }

    void theFirstOpenedFileIsCentredAsAtFirstDisplay() {
        StageUnderTest harness(false);
        CanvasStage& stage = harness.stage();
        const CanvasView& canvas = stage.canvas();
        // The program's order: the window is shown over its placeholder document, and its file opens before
        // the first display's turn.
        stage.show();
        openAnotherProject(harness.session(), "Opened");
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        finishStageTurn();
        QVERIFY(showsContentCentred(canvas));

        // The same file read again, and a later file, keep the person's scroll.
        canvas.scrollView().scrollTo({0, 0});
        harness.reload();
        QCOMPARE(canvas.scrollView().visibleOrigin(), (Point{0, 0}));
        // Confirms that (0, 0) is not the centred position, since the origin checks around it
        // would otherwise prove nothing.
        QVERIFY(!showsContentCentred(canvas));
        openAnotherProject(harness.session(), "Later");
        finishStageTurn();
        QCOMPARE(canvas.scrollView().visibleOrigin(), (Point{0, 0}));
    }

    void scrubReachesThePreviewValuesInOneEmission() {
        StageUnderTest harness;
        harness.session().load(test_support::animatedBalancedProject());
        harness.session().switchWorkspace(EditorWorkspaceMode::animate);
        finishStageTurn();
        // Set after the switch to the animate workspace has settled, so the turn that follows
        // carries the change of time alone.
        harness.session().setAnimationPreviewTime(0.1);
        finishStageTurn();
        const auto& shown = harness.stage().canvas().controller().inputs().animationPreviewValuesByNodeId;
        QCOMPARE(shown, harness.session().animationPreviewValuesByNodeId());
        // Guards the comparison above, which two empty maps would also pass.
        QVERIFY(!shown.empty());
    }

    // The readout keeps its corner 14 points from the canvas's left and bottom edges while the dock leaves it
    // free; on a canvas so narrow that the dock reaches over that corner, it stands 14 points above the dock.
    void theCursorReadoutStaysClearOfTheToolDock() {
        // At 1100 the dock leaves the corner free, and at 480 it reaches over it, so the two
        // widths cover both placements.
        for (const int width : {1100, 480}) {
            StageUnderTest harness;
            QVERIFY(test_support::showStageWithCursorReadout(harness, {width, 700}));
            CanvasView& canvas = harness.stage().canvas();
            const QWidget& readout = canvas.cursorCoordinateOverlay();
            QVERIFY(readout.isVisible());
            // Readout and dock have different parents' coordinates, so both frames are mapped to
            // the stage before they are compared.
            const QRect readoutFrame(readout.mapTo(&harness.stage(), QPoint(0, 0)), readout.size());
            const QWidget& dock = harness.stage().toolDock();
            const QRect dockFrame(dock.mapTo(&harness.stage(), QPoint(0, 0)), dock.size());
            QVERIFY2(!readoutFrame.intersects(dockFrame), qPrintable(QString::number(width)));
            QCOMPARE(readoutFrame.left(), 14);
            // 14 plus the readout's width is its right edge when it stands in the corner; a dock
            // starting left of that would cover it.
            const bool dockReachesTheCorner = dockFrame.left() < 14 + readoutFrame.width();
            QCOMPARE(dockReachesTheCorner, width == 480);
            // Top plus height is the true lower edge, one more than QRect::bottom() would give.
            QCOMPARE(readoutFrame.top() + readoutFrame.height(),
                     dockReachesTheCorner ? dockFrame.top() - 14 : canvas.height() - 14);
            test_support::saveScreenshot(harness.stage(), QStringLiteral("stage-readout-%1").arg(width));
        }
    }

    void screenshots() {
        // The factory returns a plain coloured surface, enough to fill the animate row in the
        // second picture.
        StageUnderTest harness(true, [](EditorSession&, const DesignEditorTheme& theme, QWidget* parent) {
            return new PlainColumnSurface(ThemeRole::rightColumnSurface, theme, parent);
        });
        QVERIFY(test_support::showStageWithCursorReadout(harness, {1100, 760}));
        test_support::saveScreenshot(harness.stage(), QStringLiteral("stage-design"));
        harness.session().switchWorkspace(EditorWorkspaceMode::animate);
        // The row is added in this turn; without it the second picture could still show the design
        // layout.
        finishStageTurn();
        test_support::saveScreenshot(harness.stage(), QStringLiteral("stage-animate"));
    }
};

ZENTIK_QT_TEST(CanvasStageTests)

} // namespace zentik

#include "CanvasStageTests.moc"

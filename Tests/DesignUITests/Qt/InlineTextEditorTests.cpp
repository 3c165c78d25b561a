/*
 * Exercises editing text in place on the canvas. A double click or the text tool opens an overlay
 * editor on a node, typing changes a draft, and a commit writes the draft to the document as one
 * undo step. The tests load small projects built in code into a real session and show a
 * CanvasStage on it through EditingStage. Mouse events go to the hosting view and keys to the text
 * view; finishStageTurn() must then run before the edit state, the overlay widgets or the document
 * are checked.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/InlineNativeTextView.hpp"
#include "DesignUI/Canvas/InlineTextEditOverlay.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/ShownStage.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace zentik {

using test_support::finishStageTurn;
using test_support::placedNode;
using test_support::testHome;

namespace {

DesignNode editedText(const char* id, const Rect& frame, const char* text, const std::string& fill) {
    DesignNode node = placedNode(id, NodeType::text, frame, fill);
    node.authored.text = text;
    return node;
}

// A page 600 x 400 with the red bold 24-point heading "heading" (40, 40, 240, 40), "label" (40, 120, 200, 30)
// without a size in half-transparent red, the locked text "locked" (40, 180, 200, 30), the 10 x 10 text "dot"
// at (320, 40), "shaded" with a gradient (320, 120, 160, 30) and the rect "box" (320, 200, 80, 60).
DesignDocument editingDocument(bool withHeading = true) {
    std::vector<DesignNode> nodes;
    // Leaving the heading out changes nothing else: the other nodes keep their ids and frames, so
    // loading this variant looks like the same document with one node removed.
    if (withHeading) {
        DesignNode heading = editedText("heading", {40, 40, 240, 40}, "Heading", "#FF0000");
        heading.authored.style.fontSize = 24;
        heading.authored.style.fontWeight = 800;
        nodes.push_back(std::move(heading));
    }
    // The last two hex digits are the alpha, 0x80 or 128 of 255. The font size is left unset on
    // purpose, as the comment above says.
    nodes.push_back(editedText("label", {40, 120, 200, 30}, "Hello", "#FF000080"));
    DesignNode locked = editedText("locked", {40, 180, 200, 30}, "Fixed", "#000000");
    locked.authored.isLocked = true;
    nodes.push_back(std::move(locked));
    nodes.push_back(editedText("dot", {320, 40, 10, 10}, "x", "#000000"));
    DesignNode shaded = editedText("shaded", {320, 120, 160, 30}, "Shade", "#000000");
    // A gradient has no single colour the editor could take for its text, which makes this node
    // the case for the fallback colour.
    shaded.authored.style.fill = Paint::linearGradient(
        {GradientStop{ColorValue("#FF0000"), 0}, GradientStop{ColorValue("#0000FF"), 1}}, {0, 0}, {1, 0});
    nodes.push_back(std::move(shaded));
    nodes.push_back(placedNode("box", NodeType::rect, {320, 200, 80, 60}));
    return test_support::canvasDocument({600, 400}, std::move(nodes));
}

ZentikProject editingProject(bool withHeading = true) {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Editing";
    project.document = editingDocument(withHeading);
    return project;
}

// A page 600 x 400 with a title as a new project starts with: "Spring Launch" in 44-point extra bold at
// (48, 48), hugging its width and height.
ZentikProject titleProject() {
    // No width or height is set, and that is what makes the node hug its text. The position is
    // absolute, so x and y apply.
    DesignNode title = test_support::makeNode("title", NodeType::text);
    title.authored.text = "Spring Launch";
    title.authored.layout.positioning = PositioningMode::absolute;
    title.authored.layout.x = 48;
    title.authored.layout.y = 48;
    title.authored.style.fontSize = 44;
    title.authored.style.fontWeight = 800;
    title.authored.style.fill = Paint(ColorValue("#0F172A"));
    // Takes the schema version and metadata from the editing project and replaces only its
    // document.
    ZentikProject project = editingProject();
    project.document = test_support::canvasDocument({600, 400}, {std::move(title)});
    return project;
}

// The canvas stage on a real session holding the editing document, shown.
class EditingStage {
  public:
    // Only a stage with a workspace has a document file, which another can take the place of.
    explicit EditingStage(bool withWorkspace = false, const ZentikProject& project = editingProject()) {
        if (withWorkspace) {
            // The counter lives as long as the process, so each stage with a workspace gets a
            // folder of its own (InlineText/1, InlineText/2 and so on).
            static int projects = 0;
            const std::filesystem::path parent = testHome() / "InlineText" / std::to_string(++projects);
            std::filesystem::create_directories(parent);
            session_->createWorkspaceProject("Editing", parent);
        }
        // Loaded before the stage is built, so the stage starts on this document. With a workspace
        // it also replaces the content of the project just created.
        session_->load(project);
        stage_ = std::make_unique<CanvasStage>(bridge_, theme_, CanvasStageCallbacks{},
                                               std::make_shared<CanvasPrecisionOverlaysPreference>(
                                                   DefaultsStore(testHome() / "inline-defaults")),
                                               TimelinePanelFactory{});
        stage_->resize(900, 640);
        stage_->show();
        stage_->activateWindow();
        // The tests check keyboard focus, which needs an active window. The result is stored
        // because a failed check inside a constructor would not stop the calling test; each test
        // verifies exposed() itself.
        exposed_ = QTest::qWaitForWindowExposed(stage_.get()) && QTest::qWaitForWindowActive(stage_.get());
        finishStageTurn();
    }

    bool exposed() const { return exposed_; }
    EditorSession& session() const { return *session_; }
    CanvasStage* stage() const { return stage_.get(); }
    // After this only the session, textOf() and theme() may be used, since the other accessors go
    // through the stage. The session lives on, so a test can see what the teardown wrote.
    void destroyStage() { stage_.reset(); }
    CanvasView& canvas() const { return stage_->canvas(); }
    CanvasDocumentHostingView& hosting() const { return canvas().scrollView().hostingView(); }
    InlineTextEditOverlay& editor() const { return canvas().inlineTextEditor(); }
    InlineNativeTextView& textView() const { return editor().textView(); }
    const DesignEditorTheme& theme() const { return theme_; }

    void show(double scale, Point page) const { test_support::showCanvasAt(canvas(), scale, page); }
    QPointF viewPoint(Point page) const { return test_support::canvasViewPoint(canvas(), page); }

    // The node's frame at the canvas scale, in the viewport's pixels.
    QRectF viewFrame(const char* id) const {
        const Rect frame = session_->resolvedLayout()[NodeID(id)]->globalFrame;
        const double scale = canvas().controller().scale();
        const QPointF origin = viewPoint({frame.x, frame.y});
        return {origin.x(), origin.y(), frame.width * scale, frame.height * scale};
    }

    // The events go straight to the hosting view, at the middle of the node rounded to whole
    // pixels. A press there also ends an edit that is still open, so one call can commit one node
    // and open another.
    void doubleClick(const char* id) const {
        QTest::mouseDClick(&hosting(), Qt::LeftButton, {}, viewFrame(id).center().toPoint());
        finishStageTurn();
    }

    // Gives nullopt both for a node that doesn't exist and for one without text.
    std::optional<std::string> textOf(const char* id) const {
        const DesignNode* node = session_->document().find(NodeID(id));
        return node != nullptr ? node->authored.text : std::nullopt;
    }

    // A reference into the controller's state: it changes as the edit goes on and dangles once the
    // stage is destroyed, so copy what has to outlast the edit.
    const std::optional<InlineTextEdit>& edit() const { return canvas().controller().state().inlineTextEdit; }

  private:
    // The order of these members matters. The session is made from the surroundings, the bridge
    // refers to the session, and the stage uses the bridge and the theme. Destruction runs the
    // other way, so the stage can still write to the session while it goes.
    DesignEditorTheme theme_{ColorScheme::light};
    test_support::EditorSessionSurroundings surroundings_{testHome()};
    std::unique_ptr<EditorSession> session_ = surroundings_.makeSession();
    SessionBridge bridge_{*session_};
    std::unique_ptr<CanvasStage> stage_;
    bool exposed_ = false;
};

// Counts by really undoing, so the session is left at its earliest state; tests rely on that to
// check the restored text. The limit of 10 keeps a session that never runs out of steps from
// hanging the test, so a result of 10 means ten or more.
int undoCount(EditorSession& session) {
    int steps = 0;
    while (session.canUndo() && steps < 10) {
        session.undo();
        ++steps;
    }
    return steps;
}

// Font sizes are converted between pixels and points, so an exact comparison could fail on
// rounding alone.
bool closeTo(double value, double expected) {
    return std::abs(value - expected) < 0.01;
}

} // namespace

class InlineTextEditorTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aDoubleClickOpensTheEditorOverTheTextNode() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        // The page point (160, 60) is the centre of the heading, whose frame is (40, 40, 240, 40).
        stage.show(2, {160, 60});
        stage.doubleClick("heading");
        QVERIFY(stage.edit().has_value());
        QVERIFY(stage.editor().isVisible());
        // The editor is a child of the hosting view, so its geometry and viewFrame() are in the
        // same coordinates and can be compared directly.
        QCOMPARE(stage.editor().parentWidget(), &stage.hosting());
        QCOMPARE(QRectF(stage.editor().geometry()), stage.viewFrame("heading"));
        QCOMPARE(stage.textView().toPlainText(), QStringLiteral("Heading"));
        QVERIFY(stage.textView().hasFocus());
        // "Heading" has seven characters, so the cursor stands at the end of the text.
        QCOMPARE(stage.textView().textCursor().position(), 7);
        QCOMPARE(stage.editor().toolTip(), QStringLiteral("Edit text. Ctrl-Return saves, Escape cancels."));
        QCOMPARE(stage.session().selection().selectedNodeIds(), std::vector<NodeID>{NodeID("heading")});

        // A click inside the editor is its own; the edit goes on.
        QTest::mouseClick(&stage.editor(), Qt::LeftButton, {}, {1, 1});
        finishStageTurn();
        QVERIFY(stage.edit().has_value());

        // It follows scrolling.
        const QPoint before = stage.editor().pos();
        stage.canvas().scrollView().scrollTo({stage.canvas().scrollView().visibleOrigin().x + 30,
                                              stage.canvas().scrollView().visibleOrigin().y});
        finishStageTurn();
        // Scrolling 30 to the right moves the content, and the editor with it, 30 pixels to the
        // left.
        QCOMPARE(stage.editor().pos(), before - QPoint(30, 0));
    }

    // Three separate reasons to refuse: the node is locked, the node is not text, or the active
    // tool is not select. The last case uses "label", which opens normally with the select tool.
    void lockedNodesAndOtherToolsStartNothing() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("locked");
        QVERIFY(!stage.edit().has_value());
        stage.doubleClick("box");
        QVERIFY(!stage.edit().has_value());
        stage.session().switchTool(EditorTool::pan);
        finishStageTurn();
        stage.doubleClick("label");
        QVERIFY(!stage.edit().has_value());
    }

    void ctrlReturnCommitsOneUndoStep() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        // Control is enough to commit, whether it comes alone, with the keypad's Enter key or
        // together with Shift.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier,
              Qt::ControlModifier | Qt::ShiftModifier}) {
            stage.doubleClick("label");
            QTest::keyClicks(&stage.textView(), QStringLiteral(" you"));
            // Return without Control is ordinary typing and puts a line break into the draft.
            QTest::keyClick(&stage.textView(), Qt::Key_Return);
            QTest::keyClicks(&stage.textView(), QStringLiteral("there"));
            const Qt::Key key = modifiers.testFlag(Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return;
            QTest::keyClick(&stage.textView(), key, modifiers);
            finishStageTurn();
            QVERIFY(!stage.edit().has_value());
            QVERIFY(stage.editor().isHidden());
            QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello you\nthere"));
            // All the typing, line break included, makes a single step. Undoing it here also puts
            // "Hello" back, which the next round of the loop starts from.
            QCOMPARE(undoCount(stage.session()), 1);
            QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello"));
            // Lets the stage take in the undo before the next double click.
            finishStageTurn();
        }
    }

    void escapeWithAnyModifiersCancels() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral("!!"));
        QTest::keyClick(&stage.textView(), Qt::Key_Escape, Qt::ShiftModifier);
        finishStageTurn();
        QVERIFY(!stage.edit().has_value());
        QVERIFY(stage.editor().isHidden());
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello"));
        // A cancelled edit must leave no undo step, not even one that changes nothing.
        QVERIFY(!stage.session().canUndo());
    }

    void aPressOnTheCanvasCommits() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral("!"));
        // The box is outside the editor, so the press reaches the canvas and ends the edit by
        // writing the draft.
        QTest::mouseClick(&stage.hosting(), Qt::LeftButton, {}, stage.viewFrame("box").center().toPoint());
        finishStageTurn();
        QVERIFY(!stage.edit().has_value());
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello!"));
    }

    void inputUpdatesKeepTypingAndANewSessionReplacesTheText() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral(" typed"));
        // The session's next pass and a zoom update the editor without touching the text.
        stage.canvas().setInputs(stage.canvas().controller().inputs());
        stage.show(1.5, {100, 100});
        QCOMPARE(stage.textView().toPlainText(), QStringLiteral("Hello typed"));
        QCOMPARE(stage.edit()->draftText, "Hello typed");

        // The first edit is still open here. The double click commits it and then opens "shaded",
        // so the text view must swap its text and put the cursor at the end, after five
        // characters, with nothing selected.
        stage.doubleClick("shaded");
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello typed"));
        QCOMPARE(stage.textView().toPlainText(), QStringLiteral("Shade"));
        QCOMPARE(stage.textView().textCursor().position(), 5);
        QVERIFY(!stage.textView().textCursor().hasSelection());
    }

    void theTextToolOpensTheEditorOnItsNewNode() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.session().switchTool(EditorTool::text);
        finishStageTurn();
        // The drag covers an area of the page without nodes, so it draws a new text node instead
        // of acting on an existing one.
        const QPoint from = stage.viewPoint({60, 260}).toPoint();
        const QPoint to = stage.viewPoint({260, 300}).toPoint();
        QTest::mousePress(&stage.hosting(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&stage.hosting(), to);
        QTest::mouseRelease(&stage.hosting(), Qt::LeftButton, {}, to);
        finishStageTurn();
        // The one-shot text tool handed back to select; the edit stays.
        QCOMPARE(stage.session().activeTool(), EditorTool::select);
        QVERIFY(stage.edit().has_value());
        QCOMPARE(stage.edit()->originalText, "New text");
        QVERIFY(stage.editor().isVisible());
        QCOMPARE(stage.textView().toPlainText(), QStringLiteral("New text"));
        // Copied by value, because the edit is gone after the commit while the new node still has
        // to be found.
        const NodeID created = stage.edit()->nodeId;

        // The new node starts with the text "New text"; selecting it all makes the typing replace
        // it instead of adding to it.
        stage.textView().selectAll();
        QTest::keyClicks(&stage.textView(), QStringLiteral("Title"));
        QTest::keyClick(&stage.textView(), Qt::Key_Return, Qt::ControlModifier);
        finishStageTurn();
        QCOMPARE(stage.session().document().find(created)->authored.text,
                 std::optional<std::string>("Title"));

        // The next change of tool commits.
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral("?"));
        // No key or click ends this edit; the change of tool alone writes the draft.
        stage.session().switchTool(EditorTool::rect);
        finishStageTurn();
        QVERIFY(!stage.edit().has_value());
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello?"));
    }

    void theEditorTakesTheNodesFontAndColour() {
        const DesignDocument document = editingDocument();
        const DesignNode& heading = *document.find(NodeID("heading"));
        DesignNode twelve = heading;
        twelve.authored.style.fontSize = 12;
        // The function returns points, so the check converts back to pixels: 12 at scale 2 is 24
        // pixels, which is 18 points at 96 dpi, and 18 * 96 / 72 = 24.
        QVERIFY(closeTo(inlineTextEditorFont(twelve, 2, 96).pointSizeF() * 96 / 72, 24));
        DesignNode unsized = heading;
        unsized.authored.style.fontSize.reset();
        // Without a size the node counts as 18: 18 * 1.5 = 27 pixels, or 16.2 points at 120 dpi.
        QVERIFY(closeTo(inlineTextEditorFont(unsized, 1.5, 120).pointSizeF() * 120 / 72, 27));
        QVERIFY(inlineTextEditorFont(heading, 1, 96).families().startsWith(QStringLiteral("Inter")));

        // The rows stand on both sides of the limits at 350, 500, 650, 750 and 850, so a limit
        // moved by one fails. No weight at all means normal.
        const std::vector<std::pair<std::optional<std::int64_t>, QFont::Weight>> weights{
            {std::nullopt, QFont::Normal},
            {349, QFont::Light},
            {350, QFont::Normal},
            {499, QFont::Normal},
            {500, QFont::Medium},
            {649, QFont::Medium},
            {650, QFont::DemiBold},
            {749, QFont::DemiBold},
            {750, QFont::Bold},
            {849, QFont::Bold},
            {850, QFont::ExtraBold}};
        for (const auto& [weight, expected] : weights) {
            QCOMPARE(inlineTextEditorWeight(weight), expected);
        }

        const QColor label(10, 20, 30);
        // The node's own alpha is kept: 0x80 becomes 128. The label colour passed in is used only
        // when the fill gives no plain colour.
        QCOMPARE(inlineTextEditorColor(*document.find(NodeID("label")), label), QColor(255, 0, 0, 128));
        QCOMPARE(inlineTextEditorColor(*document.find(NodeID("shaded")), label), label);
        DesignNode unfilled = heading;
        unfilled.authored.style.fill.reset();
        QCOMPARE(inlineTextEditorColor(unfilled, label), label);
        // A colour name is not read as a colour here, so it ends in the fallback just like a
        // missing fill.
        unfilled.authored.style.fill = Paint(ColorValue("red"));
        QCOMPARE(inlineTextEditorColor(unfilled, label), label);

        // Through the canvas: the heading at 200 % in 48-pixel bold red.
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.show(2, {160, 60});
        stage.doubleClick("heading");
        const QFont font = stage.textView().font();
        // The heading's 24 at scale 2 makes 48 pixels. The widget's own dpi is used for the
        // conversion, as it differs between screens.
        QVERIFY(closeTo(font.pointSizeF() * stage.textView().logicalDpiY() / 72, 48));
        // The heading's weight of 800 lies in the band from 750 to 849, which maps to bold and not
        // to extra bold.
        QCOMPARE(font.weight(), QFont::Bold);
        QCOMPARE(stage.textView().palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    void aSmallNodeGetsAMinimumEditorCentredOnIt() {
        // The minimum is 48 x 32 around the same centre: the 10 x 10 box has its centre at (105,
        // 105), and taking off 24 and 16 gives (81, 89). A box that is already larger is returned
        // unchanged.
        QCOMPARE(inlineTextEditorBox({100, 100, 10, 10}), QRectF(81, 89, 48, 32));
        QCOMPARE(inlineTextEditorBox({0, 0, 200, 50}), QRectF(0, 0, 200, 50));

        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.show(1, {300, 100});
        stage.doubleClick("dot");
        QVERIFY(stage.edit().has_value());
        // At scale 1 the node is only 10 x 10 pixels, so both sides come from the minimum.
        QCOMPARE(stage.editor().size(), QSize(48, 32));
        QCOMPARE(QRectF(stage.editor().geometry()).center(), stage.viewFrame("dot").center());
    }

    void aTextThatHugsItsWidthIsEditedWholeOnOneLine() {
        const struct {
            double scale;
            const char* screenshot;
        } rows[] = {{0.48, "title-edit-48"}, {0.61, nullptr}, {1, "title-edit-100"}, {2, "title-edit-200"}};
        for (const auto& row : rows) {
            EditingStage stage(false, titleProject());
            QVERIFY(stage.exposed());
            stage.show(row.scale, {230, 74});
            stage.doubleClick("title");
            QVERIFY(stage.editor().isVisible());
            InlineNativeTextView& view = stage.textView();
            // The view's font already includes the zoom, so these measurements are in the same
            // pixels as the viewport.
            const QFontMetricsF metrics(view.font());
            QCOMPARE(view.document()->firstBlock().layout()->lineCount(), 1);
            QVERIFY2(view.viewport()->width() >= metrics.horizontalAdvance(QStringLiteral("Spring Launch")),
                     "the whole line is in view");
            QVERIFY(view.viewport()->height() >= metrics.height());
            // Both scroll bars at zero show that no part of the text has been scrolled out of view
            // to make it fit.
            QCOMPARE(view.verticalScrollBar()->value(), 0);
            QCOMPARE(view.horizontalScrollBar()->value(), 0);
            // The widget sits on whole pixels while the node's frame may not, so the centres may
            // differ by up to a pixel in each direction.
            const QPointF offCentre =
                QRectF(stage.editor().geometry()).center() - stage.viewFrame("title").center();
            QVERIFY2(std::abs(offCentre.x()) <= 1 && std::abs(offCentre.y()) <= 1, "centred on the node");
            if (row.screenshot != nullptr) {
                QVERIFY(test_support::saveScreenshot(*stage.stage(), QString::fromLatin1(row.screenshot)));
            }

            // The box grows with what is typed, on one line, and then with each line break.
            const int width = stage.editor().width();
            QTest::keyClicks(&view, QStringLiteral(" for everyone"));
            QCOMPARE(view.document()->firstBlock().layout()->lineCount(), 1);
            QVERIFY(stage.editor().width() > width);
            QVERIFY(view.viewport()->width() >=
                    metrics.horizontalAdvance(QStringLiteral("Spring Launch for everyone")));
            const int height = stage.editor().height();
            QTest::keyClick(&view, Qt::Key_Return);
            QTest::keyClicks(&view, QStringLiteral("2025"));
            // The new line must add about one line spacing; the cut to a whole number and the
            // extra pixel allow for rounding.
            QVERIFY(stage.editor().height() >= height + int(metrics.lineSpacing()) - 1);
            QCOMPARE(view.verticalScrollBar()->value(), 0);
        }
    }

    void aWrappedTextsEditorGrowsToItsLines() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        // The page point (140, 135) is the centre of the label's frame (40, 120, 200, 30).
        stage.show(1, {140, 135});
        stage.doubleClick("label");
        InlineNativeTextView& view = stage.textView();
        QTest::keyClicks(&view, QStringLiteral(" and welcome to the spring launch of the new collection"));
        const QRectF frame = stage.viewFrame("label");
        // This node has a fixed width, so the editor keeps it and wraps; only the height may grow.
        QCOMPARE(stage.editor().width(), int(std::lround(frame.width())));
        // The typed text has no line break, so it is one block, and the line count of its layout
        // is the number of wrapped lines.
        const int lines = view.document()->firstBlock().layout()->lineCount();
        QVERIFY(lines >= 3);
        QVERIFY(stage.editor().height() >= int(lines * QFontMetricsF(view.font()).lineSpacing()));
        QCOMPARE(view.verticalScrollBar()->value(), 0);
    }

    void theBorderIsOnePixelAtAnyZoom() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        // Far below and far above full size: a border scaled with the page would vanish at the
        // first and be several pixels thick at the second.
        for (const double scale : {0.25, 4.0}) {
            stage.show(scale, {140, 135});
            stage.doubleClick("label");
            QVERIFY(stage.editor().isVisible());
            const QImage image = stage.editor().grab().toImage();
            // Halfway down, the pixels from the left edge inwards cross the border and then the
            // empty margin, clear of corners and text.
            const int middle = image.height() / 2;
            const QColor accent = toQColor(stage.theme().accent());
            QVERIFY2(test_support::isColour(image.pixel(0, middle), accent, 8),
                     qPrintable(QString::number(scale)));
            // The pixel right next to the border is fully transparent, which proves the border is
            // no thicker than one pixel and that the editor paints no background there.
            QCOMPARE(qAlpha(image.pixel(1, middle)), 0);
            QCOMPARE(qAlpha(image.pixel(2, middle)), 0);
            QVERIFY(test_support::isColour(image.pixel(image.width() / 2, 0), accent, 8));
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, 1)), 0);
        }
    }

    void aNodeThatGoesHidesTheEditorAndItsCommitWritesNothing() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("heading");
        QTest::keyClicks(&stage.textView(), QStringLiteral("!"));
        // An agent's reload of the same file without the heading.
        stage.session().load(editingProject(false));
        finishStageTurn();
        QVERIFY(stage.editor().isHidden());
        QVERIFY(stage.edit().has_value());
        // The press ends the leftover edit. With the heading gone there is nothing to write to, so
        // no undo step appears and the node is not brought back.
        QTest::mouseClick(&stage.hosting(), Qt::LeftButton, {}, stage.viewFrame("box").center().toPoint());
        finishStageTurn();
        QVERIFY(!stage.edit().has_value());
        QVERIFY(!stage.session().canUndo());
        QVERIFY(!stage.session().document().contains(NodeID("heading")));
    }

    void tearingTheCanvasDownWritesTheDraftOnce() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral(" kept"));
        // No commit key or click comes first: the teardown itself has to write the draft, and a
        // single undo step shows that it did so only once.
        stage.destroyStage();
        finishStageTurn();
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello kept"));
        QCOMPARE(undoCount(stage.session()), 1);
    }

    void tearingDownAfterLoadingAnotherDocumentWritesNothing() {
        // Opening another document needs a workspace, hence the true.
        EditingStage stage(true);
        QVERIFY(stage.exposed());
        stage.doubleClick("label");
        QTest::keyClicks(&stage.textView(), QStringLiteral(" lost"));
        const std::filesystem::path other = stage.session().workspace()->rootURL / "other.zentik";
        // The other file holds the same nodes under the same ids. A late commit would therefore
        // find a "label" to write to and show up as "Hello lost".
        ZentikProjectCodec().write(editingProject(), other);
        stage.session().openWorkspaceDocument(other);
        finishStageTurn();
        // Unlike a reload of the same document, opening another file ends the edit at once, so the
        // teardown below has no draft left to write.
        QVERIFY(!stage.edit().has_value());
        stage.destroyStage();
        finishStageTurn();
        QCOMPARE(stage.textOf("label"), std::optional<std::string>("Hello"));
        QVERIFY(!stage.session().canUndo());
    }

    void screenshotOfAHeadingEditedAtTwiceTheSize() {
        EditingStage stage;
        QVERIFY(stage.exposed());
        stage.show(2, {160, 80});
        stage.doubleClick("heading");
        QVERIFY(stage.editor().isVisible());
        // Here a picture that can't be saved fails the test.
        QVERIFY(test_support::saveScreenshot(*stage.stage(), QStringLiteral("text-edit")));
    }
};

ZENTIK_QT_TEST(InlineTextEditorTests)

} // namespace zentik

#include "InlineTextEditorTests.moc"

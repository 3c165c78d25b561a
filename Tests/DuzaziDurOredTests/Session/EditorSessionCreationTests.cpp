/*
 * Drives performActiveTool() with press and release points and checks what each editor tool makes
 * of them: nodes, image placeholders with their assets, comments, or nothing. Each test lays out a
 * small document with known geometry, chooses a tool, performs a gesture and then reads the node,
 * selection, undo history and active tool. Creation tools are one-shot: after creating, the
 * session falls back to its last persistent tool unless the tool was made sticky, so a test that
 * creates twice in one session must set stickiness or switch tools again. Most cases are rows of a
 * table, with a new session per row so that ids and history start over.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOredTests/Session/CanvasEditingFixture.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makePage;
using test_support::placedContainer;
using test_support::placedNode;

// page-1 (0, 0, 1000 x 800) holding a freeform frame "box" at (100, 500) and a row "row-1" at (600, 500),
// both 300 x 200.
DesignDocument creationCanvas() {
    // The page sits at the origin, so global points and page coordinates are the same numbers
    // here. Nothing else lies above y = 500, which is why presses such as (100, 50) and (100, 250)
    // reach the bare page.
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1", 1000, 800));
    attach(document, NodeID("page-1"),
           placedContainer("box", NodeType::frame, LayoutDirection::freeform, {100, 500, 300, 200}));
    attach(document, NodeID("page-1"),
           placedContainer("row-1", NodeType::row, LayoutDirection::row, {600, 500, 300, 200}));
    return document;
}

// page-1 placed at (200, 100), 1000 x 800. In it "frame-1" at global (300, 200, 400 x 300) and, drawn over
// it, "frame-2" at global (500, 300, 300 x 300) holding the rectangle "badge" at global (550, 350, 50 x 50).
DesignDocument nestedContainers() {
    // The helpers take positions relative to the parent: frame-2 is placed at (300, 200), and
    // adding the page's (200, 100) gives the global (500, 300). The page is moved off the origin
    // on purpose of the checks, as a mix-up of global and local coordinates would otherwise go
    // unnoticed. The two frames overlap from (500, 300) to (700, 500).
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = makePage("page-1", 1000, 800);
    page.authored.layout.x = 200;
    page.authored.layout.y = 100;
    addRootPage(document, page);
    attach(document, NodeID("page-1"),
           placedContainer("frame-1", NodeType::frame, LayoutDirection::freeform, {100, 100, 400, 300}));
    attach(document, NodeID("page-1"),
           placedContainer("frame-2", NodeType::frame, LayoutDirection::freeform, {300, 200, 300, 300}));
    attach(document, NodeID("frame-2"), placedNode("badge", NodeType::rect, {50, 50, 50, 50}));
    return document;
}

class EditorSessionCreationTest : public test_support::CanvasEditingFixture {
  protected:
    // Lays the document out first and picks the tool afterwards, so the returned session is ready
    // for a gesture. Takes the document by value and moves it on, which lets callers pass a
    // freshly built one without a copy.
    std::unique_ptr<EditorSession> sessionWithTool(DesignDocument document, EditorTool tool) {
        std::unique_ptr<EditorSession> session = laidOutSession(std::move(document));
        session->switchTool(tool);
        return session;
    }
};

TEST_F(EditorSessionCreationTest, RectangleToolTurnsTheGestureIntoTheRectangle) {
    const CanvasModifierKeys none;
    const CanvasModifierKeys shift = CanvasModifierKeys::shift;
    const CanvasModifierKeys option = CanvasModifierKeys::option;
    const CanvasModifierKeys both{CanvasModifierKeys::shift, CanvasModifierKeys::option};
    // The expected rectangle is in page coordinates, which equal the gesture's global ones because
    // the page of creationCanvas() starts at (0, 0).
    struct Row {
        const char* name;
        Point from;
        Point to;
        CanvasModifierKeys modifiers;
        Rect expected;
    };
    // A gesture is a click only if it moves less than 4 on both axes: (3, 3) gives the default 160
    // x 100, while (3, 30) is a drag whose width is raised to 8. With Option the press is the
    // centre: a span of 40 x 10 from (200, 150) becomes 80 x 20 at (160, 140). Shift is applied
    // before that doubling, so both together give 40 x 40, then 80 x 80 at (160, 110). Snapping
    // moves x from 3 to 0 and leaves the width at 160.
    const std::vector<Row> rows = {
        {"click", {100, 50}, {100, 50}, none, {100, 50, 160, 100}},
        {"moved under 4 on both axes", {100, 50}, {103, 53}, none, {100, 50, 160, 100}},
        {"click ignores Shift and Option", {100, 50}, {100, 50}, both, {100, 50, 160, 100}},
        {"3 x 30 drag floors the short side", {100, 50}, {103, 80}, none, {100, 50, 8, 30}},
        {"drag up and left", {140, 90}, {100, 50}, none, {100, 50, 40, 40}},
        {"Shift squares by the larger side", {100, 50}, {140, 60}, shift, {100, 50, 40, 40}},
        {"Option centres on the press", {200, 150}, {240, 160}, option, {160, 140, 80, 20}},
        {"Shift and Option", {200, 150}, {240, 160}, both, {160, 110, 80, 80}},
        {"snaps to the page's left edge", {3, 50}, {3, 50}, none, {0, 50, 160, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new session per row keeps the id at "rect"; in a shared one the next rectangle would
        // be "rect-2", and the one-shot tool would no longer be active.
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::rect);
        const std::optional<NodeID> id = session->performActiveTool(row.from, row.to, row.modifiers);
        ASSERT_EQ(id, NodeID("rect"));
        const DesignNode& node = nodeOf(*session, "rect");
        EXPECT_EQ(node.name, "Rectangle");
        EXPECT_EQ(node.type, NodeType::rect);
        EXPECT_EQ(node.parentId, NodeID("page-1"));
        EXPECT_EQ(node.authored.layout.x, row.expected.x);
        EXPECT_EQ(node.authored.layout.y, row.expected.y);
        EXPECT_EQ(node.authored.layout.width, Dimension::fixed(row.expected.width));
        EXPECT_EQ(node.authored.layout.height, Dimension::fixed(row.expected.height));
    }
}

TEST_F(EditorSessionCreationTest, EachCreationIsOneSelectedUndoStepWithAFreshId) {
    const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::rect);
    // Needed for the second call: without stickiness the first creation would hand over to the
    // last persistent tool, and the next click would not create a rectangle.
    session->setStickyCreation(true, EditorTool::rect);
    EXPECT_EQ(session->performActiveTool({100, 50}), NodeID("rect"));
    EXPECT_EQ(session->performActiveTool({100, 250}), NodeID("rect-2"));

    EXPECT_EQ(session->selection().selectedNodeIds(), std::vector<NodeID>{NodeID("rect-2")});
    EXPECT_EQ(undoLabel(*session), "Create Rectangle");
    EXPECT_EQ(undoCount(*session), 2u);
    EXPECT_TRUE(session->canUndo());
    // A single undo must take away the whole second creation and nothing of the first, which shows
    // that the two gestures were not merged into one step.
    session->undo();
    EXPECT_FALSE(session->document().contains(NodeID("rect-2")));
    EXPECT_TRUE(session->document().contains(NodeID("rect")));
}

TEST_F(EditorSessionCreationTest, ClickSizesAndNodesPerTool) {
    struct Row {
        EditorTool tool;
        std::string id;
        std::string name;
        NodeType type;
        Dimension width;
        Dimension height;
    };
    // Text is the odd one out: a click gives it a fixed width of 160 but a height that hugs its
    // content, while the other four tools fix both sides.
    const std::vector<Row> rows = {
        {EditorTool::frame, "frame", "Frame", NodeType::frame, Dimension::fixed(240), Dimension::fixed(160)},
        {EditorTool::rect, "rect", "Rectangle", NodeType::rect, Dimension::fixed(160), Dimension::fixed(100)},
        {EditorTool::ellipse, "ellipse", "Ellipse", NodeType::ellipse, Dimension::fixed(120),
         Dimension::fixed(120)},
        {EditorTool::text, "text", "Text", NodeType::text, Dimension::fixed(160), Dimension::hug()},
        {EditorTool::image, "image", "Image", NodeType::image, Dimension::fixed(220), Dimension::fixed(150)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), row.tool);
        ASSERT_EQ(session->performActiveTool({100, 50}), NodeID(row.id));
        const DesignNode& node = nodeOf(*session, row.id);
        EXPECT_EQ(node.name, row.name);
        EXPECT_EQ(node.type, row.type);
        EXPECT_EQ(node.authored.layout.x, 100);
        EXPECT_EQ(node.authored.layout.y, 50);
        EXPECT_EQ(node.authored.layout.width, row.width);
        EXPECT_EQ(node.authored.layout.height, row.height);
        // From here on the checks are for what creation must leave alone: no children, no
        // metadata, and neither hidden nor locked.
        EXPECT_TRUE(node.children.empty());
        EXPECT_EQ(node.metadata, NodeMetadata{});
        EXPECT_FALSE(node.authored.isHidden);
        EXPECT_FALSE(node.authored.isLocked);
    }
}

TEST_F(EditorSessionCreationTest, StylesComeFromTheToolsOptions) {
    // Starts from the defaults and changes two fields, so the frame checks below cover both the
    // changed values and the fill and stroke colour that pass through untouched.
    EditorCreationOptions boxed = EditorCreationOptions::defaultFrame();
    boxed.cornerRadius = 5;
    boxed.strokeWidth = 3;
    EditorCreationOptions rounded = EditorCreationOptions::defaultEllipse();
    rounded.cornerRadius = 9;
    rounded.stroke = Paint::solid("#111111");
    rounded.strokeWidth = 2;

    const std::unique_ptr<EditorSession> session = laidOutSession(creationCanvas());
    session->setCreationOptions(boxed, EditorTool::frame);
    session->setCreationOptions(rounded, EditorTool::ellipse);
    for (const EditorTool tool :
         {EditorTool::frame, EditorTool::rect, EditorTool::ellipse, EditorTool::text}) {
        // The tool has to be chosen anew in each round, since the previous creation has already
        // returned the session to its persistent tool. All four clicks hit the same spot, so later
        // nodes may end up inside the new frame; that does no harm, because the checks look nodes
        // up by id and read only style and text.
        session->switchTool(tool);
        session->performActiveTool({100, 50});
    }

    // The whole style is compared, so fields left unset here must be unset on the node as well; a
    // stray font size on the frame, for instance, would fail.
    StyleProperties frame;
    frame.fill = Paint::solid("#FFFFFF");
    frame.stroke = Paint::solid("#CBD5E1");
    frame.strokeWidth = 3;
    frame.cornerRadius = 5;
    EXPECT_EQ(nodeOf(*session, "frame").authored.style, frame);

    // No options were set for this tool, so these are its defaults. The changes made for the frame
    // and the ellipse must not leak into it, and it has no stroke.
    StyleProperties rect;
    rect.fill = Paint::solid("#2563EB");
    rect.cornerRadius = 12;
    EXPECT_EQ(nodeOf(*session, "rect").authored.style, rect);

    // An ellipse has no corners, whatever the options say.
    StyleProperties ellipse;
    // The corner radius of 9 from the options is left out on purpose of the comparison: the node's
    // radius must stay unset, not become 0 or 9.
    ellipse.fill = Paint::solid("#38BDF8");
    ellipse.stroke = Paint::solid("#111111");
    ellipse.strokeWidth = 2;
    EXPECT_EQ(nodeOf(*session, "ellipse").authored.style, ellipse);

    StyleProperties text;
    text.fill = Paint::solid("#0F172A");
    text.fontSize = 32;
    text.fontWeight = 700;
    const DesignNode& textNode = nodeOf(*session, "text");
    EXPECT_EQ(textNode.authored.style, text);
    EXPECT_EQ(textNode.authored.text, "New text");
    // Only the text tool fills in placeholder content; other nodes have no text at all, which
    // differs from an empty string.
    EXPECT_EQ(nodeOf(*session, "rect").authored.text, std::nullopt);
}

TEST_F(EditorSessionCreationTest, TextIsFixedWideOnlyWhenDraggedWiderThanEight) {
    struct Row {
        const char* name;
        Point to;
        Dimension width;
    };
    // Presses start at x = 100, and the 30 units of height make every row a drag, not a click. The
    // width is floored to 8 before the test for "wider than 8", so 6 and 8 both end at 8 and hug,
    // while 109 - 100 = 9 is the first whole width that stays fixed.
    const std::vector<Row> rows = {
        {"120 wide", {220, 80}, Dimension::fixed(120)},
        {"6 wide, floored to 8", {106, 80}, Dimension::hug()},
        {"exactly 8 wide", {108, 80}, Dimension::hug()},
        {"9 wide", {109, 80}, Dimension::fixed(9)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::text);
        session->performActiveTool({100, 50}, row.to, CanvasModifierKeys());
        EXPECT_EQ(layoutOf(*session, "text").width, row.width);
        EXPECT_EQ(layoutOf(*session, "text").height, Dimension::hug());
    }
}

TEST_F(EditorSessionCreationTest, NewNodesFloatInRowsAndFlowInFreeformContainers) {
    struct Row {
        Point press;
        std::string parent;
        PositioningMode positioning;
    };
    // The presses fall inside box (x 100 to 400, y 500 to 700), inside row-1 (x 600 to 900, same
    // y) and on the bare page. A row arranges its in-flow children itself, so a new node there is
    // positioned absolutely to stay where it was drawn.
    const std::vector<Row> rows = {
        {{150, 550}, "box", PositioningMode::inFlow},
        {{650, 550}, "row-1", PositioningMode::absolute},
        {{100, 50}, "page-1", PositioningMode::inFlow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.parent);
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::rect);
        session->performActiveTool(row.press);
        EXPECT_EQ(nodeOf(*session, "rect").parentId, NodeID(row.parent));
        EXPECT_EQ(layoutOf(*session, "rect").positioning, row.positioning);
    }
}

TEST_F(EditorSessionCreationTest, TheParentIsTheAimedContainerInItsOwnCoordinates) {
    struct Row {
        const char* name;
        std::optional<std::string> selected;
        Point press;
        std::string parent;
        // The press point relative to the expected parent, that is, its global position minus the
        // parent's global origin.
        Point origin;
    };
    // The press (530, 310) lies in both frames: from frame-1 at (300, 200) it is (230, 110), from
    // frame-2 at (500, 300) it is (30, 10). The right edge of frame-1 is 300 + 400 = 700 and
    // counts as inside, so the selection still wins there although frame-2 covers that point too.
    // A selected rectangle cannot hold children, so the hit test decides. Outside the page the
    // offsets go negative: -300 - 200 = -500 and -300 - 100 = -400.
    const std::vector<Row> rows = {
        {"selected frame under the press wins over the frame on top",
         "frame-1",
         {530, 310},
         "frame-1",
         {230, 110}},
        {"selected frame, press on its right edge", "frame-1", {700, 310}, "frame-1", {400, 110}},
        {"nothing selected: the frame on top", std::nullopt, {530, 310}, "frame-2", {30, 10}},
        {"selected rectangle: its container from the hit test", "badge", {560, 360}, "frame-2", {60, 60}},
        {"outside every page: the first page", std::nullopt, {-300, -300}, "page-1", {-500, -400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionWithTool(nestedContainers(), EditorTool::rect);
        if (row.selected) {
            // Selecting a node must leave the rectangle tool active, because the gesture that
            // follows depends on it.
            session->select(NodeID(*row.selected));
        }
        session->performActiveTool(row.press);
        EXPECT_EQ(nodeOf(*session, "rect").parentId, NodeID(row.parent));
        EXPECT_EQ(layoutOf(*session, "rect").x, row.origin.x);
        EXPECT_EQ(layoutOf(*session, "rect").y, row.origin.y);
    }
}

TEST_F(EditorSessionCreationTest, WithoutAPageTheMissingParentReachesTheCallerAndTheToolStays) {
    const std::unique_ptr<EditorSession> session =
        sessionWithTool(DesignDocument::empty("0.1"), EditorTool::rect);
    try {
        // With no page to fall back on, the parent becomes the id "page", which the document does
        // not contain. The command error is not swallowed by the session, so callers have to be
        // ready for the throw. It is caught by hand here because both its value and its text are
        // checked.
        session->performActiveTool({10, 10});
        FAIL() << "expected parentNotFound";
    } catch (const CommandError& error) {
        EXPECT_EQ(error, CommandError::parentNotFound(NodeID("page")));
        EXPECT_STREQ(error.what(), "Parent 'page' does not exist.");
    }
    // The throw must come before any follow-up: no return to the persistent tool, no selection of
    // a node that was not made, and no undo step.
    EXPECT_EQ(session->activeTool(), EditorTool::rect);
    EXPECT_TRUE(session->selection().isEmpty());
    EXPECT_FALSE(session->canUndo());
}

TEST_F(EditorSessionCreationTest, PlaceholdersTakeFreshAssetsInOneUndoStepEach) {
    const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::image);
    EditorCreationOptions imageOptions = EditorCreationOptions::defaultImage();
    imageOptions.imageContentMode = ImageContentMode::fill;
    // Deliberately a conspicuous colour: the style check below would reveal it if the image tool
    // copied its fill like the shape tools do.
    imageOptions.fill = Paint::solid("#FF0000");
    session->setCreationOptions(imageOptions, EditorTool::image);
    session->setStickyCreation(true, EditorTool::image);

    EXPECT_EQ(session->performActiveTool({100, 50}), NodeID("image"));
    EXPECT_EQ(session->performActiveTool({100, 250}, {200, 330}, CanvasModifierKeys()), NodeID("image-2"));

    const DesignNode& second = nodeOf(*session, "image-2");
    // The asset id takes the same kind of suffix as the node id, so the second placeholder gets an
    // asset of its own and does not share the first one's.
    EXPECT_EQ(second.authored.imageAssetId, AssetID("image-placeholder-2"));
    EXPECT_EQ(second.authored.imageContentMode, ImageContentMode::fill);
    // Only the content mode of the image options counts.
    EXPECT_EQ(second.authored.style, StyleProperties{});
    EXPECT_EQ(second.authored.imageTransform, (ImageTransform{0, 0, 1}));
    EXPECT_EQ(nodeOf(*session, "image").authored.imageAssetId, AssetID("image-placeholder"));

    const std::optional<ImageAsset> asset = session->document().assets[AssetID("image-placeholder-2")];
    // Stops the test here if the asset is absent, since the lines below dereference the optional.
    ASSERT_TRUE(asset.has_value());
    EXPECT_EQ(asset->name, CanonicalText("Image Placeholder"));
    EXPECT_EQ(asset->source, AssetSource::referencedAsset("placeholder"));
    EXPECT_EQ(asset->mimeType, std::nullopt);
    // The asset takes its pixel size from the drag: 200 - 100 = 100 wide and 330 - 250 = 80 high.
    EXPECT_EQ(asset->pixelSize, (Size{100, 80}));
    EXPECT_TRUE(asset->metadata.empty());

    EXPECT_EQ(session->selection().selectedNodeIds(), std::vector<NodeID>{NodeID("image-2")});
    EXPECT_EQ(undoLabel(*session), "Create image placeholder");
    // One undo has to remove the node and its asset together. If they were separate steps, one of
    // the two would survive, leaving either an orphaned asset or a node pointing at a missing one.
    session->undo();
    EXPECT_FALSE(session->document().contains(NodeID("image-2")));
    EXPECT_FALSE(session->document().assets.containsImage(AssetID("image-placeholder-2")));
    EXPECT_TRUE(session->document().assets.containsImage(AssetID("image-placeholder")));
}

TEST_F(EditorSessionCreationTest, OneShotToolsReturnToTheLastPersistentTool) {
    struct Row {
        const char* name;
        EditorWorkspaceMode mode;
        EditorTool lastPersistent;
        EditorTool creating;
        bool sticky;
        EditorTool expected;
    };
    // The last persistent tool is used only if the current mode offers it and it is not itself
    // one-shot; otherwise the session falls back to select. Prototype mode has no Move, hence the
    // fourth row, and the fifth stores the rectangle tool as if it were persistent. Stickiness
    // comes before all of this and keeps the creating tool.
    const std::vector<Row> rows = {
        {"to Move", EditorWorkspaceMode::design, EditorTool::move, EditorTool::rect, false, EditorTool::move},
        {"to Hand", EditorWorkspaceMode::design, EditorTool::pan, EditorTool::image, false, EditorTool::pan},
        {"sticky stays", EditorWorkspaceMode::design, EditorTool::move, EditorTool::rect, true,
         EditorTool::rect},
        {"mode lacks the last tool", EditorWorkspaceMode::prototype, EditorTool::move, EditorTool::ellipse,
         false, EditorTool::select},
        {"the last tool is one-shot itself", EditorWorkspaceMode::design, EditorTool::rect,
         EditorTool::ellipse, false, EditorTool::select},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(creationCanvas());
        session->switchWorkspace(row.mode);
        session->setStickyCreation(row.sticky, row.creating);
        // Both tools are written directly, since the last row needs a combination that holds a
        // one-shot tool as the persistent one. This comes after switchWorkspace() so that the
        // gesture starts from exactly these values, whatever the mode switch did to the tool.
        EditorSessionTestAccess::setLastPersistentTool(*session, row.lastPersistent);
        EditorSessionTestAccess::setActiveTool(*session, row.creating);
        EXPECT_TRUE(session->performActiveTool({100, 50}).has_value());
        EXPECT_EQ(session->activeTool(), row.expected);
    }
}

TEST_F(EditorSessionCreationTest, StickinessIsForOneShotToolsOnly) {
    const std::unique_ptr<EditorSession> session = laidOutSession(creationCanvas());
    // Requests for tools that are not one-shot are ignored without an error. Move and comment stay
    // active after use anyway, so only the text tool ends up in the set.
    session->setStickyCreation(true, EditorTool::move);
    session->setStickyCreation(true, EditorTool::comment);
    session->setStickyCreation(true, EditorTool::text);
    EXPECT_EQ(session->stickyCreationTools(), std::set<EditorTool>{EditorTool::text});
    session->setStickyCreation(false, EditorTool::text);
    EXPECT_TRUE(session->stickyCreationTools().empty());
}

TEST_F(EditorSessionCreationTest, SelectMoveAndHandCreateNothing) {
    for (const EditorTool tool : {EditorTool::select, EditorTool::move, EditorTool::pan}) {
        SCOPED_TRACE(std::string(toText(tool)));
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), tool);
        const std::size_t nodeCount = session->document().nodesById.size();
        // The drag spans 100 x 100, well past the click limit, so nothing being created is due to
        // the tool and not to a gesture that is too small.
        EXPECT_EQ(session->performActiveTool({100, 50}, {200, 150}, CanvasModifierKeys()), std::nullopt);
        EXPECT_EQ(session->document().nodesById.size(), nodeCount);
        EXPECT_FALSE(session->canUndo());
        EXPECT_EQ(session->activeTool(), tool);
    }
}

TEST_F(EditorSessionCreationTest, TheCommentToolPinsANewCommentWhereTheGesturePoints) {
    struct Row {
        const char* name;
        Point from;
        Point to;
        CommentAnchor expected;
    };
    // The first point lies on page-1 and still gives a plain point, so a page does not count as a
    // node to pin to. The second gesture moves by (2, 1), under 4 on both axes, and is a click
    // anchored at its press. The third is dragged up and left; its rectangle is normalized to the
    // corner (300, 100) with 350 - 300 = 50 by 130 - 100 = 30.
    const std::vector<Row> rows = {
        {"click on empty canvas", {300, 100}, {300, 100}, CommentAnchor::point({300, 100})},
        {"click on a node", {150, 550}, {152, 551}, CommentAnchor::pointOnNode({150, 550}, NodeID("box"))},
        {"drag on empty canvas", {350, 130}, {300, 100}, CommentAnchor::rect({300, 100, 50, 30})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), EditorTool::comment);
        const std::size_t nodeCount = session->document().nodesById.size();
        // The result stands for a created node, so it is empty here even though a comment was
        // added. The new comment is found through selectedCommentId() instead.
        EXPECT_EQ(session->performActiveTool(row.from, row.to, CanvasModifierKeys()), std::nullopt);

        ASSERT_TRUE(session->selectedCommentId().has_value());
        // The lookup yields a pointer that may be null, so it is checked before use. It points
        // into the session's document and is read before anything edits that document.
        const DesignComment* comment = session->document().comments[*session->selectedCommentId()];
        ASSERT_NE(comment, nullptr);
        EXPECT_EQ(comment->body, "New comment");
        EXPECT_EQ(comment->anchor, row.expected);
        EXPECT_EQ(comment->status, CommentStatus::open);
        EXPECT_EQ(session->document().nodesById.size(), nodeCount);
        EXPECT_EQ(undoLabel(*session), "Create comment");
        EXPECT_EQ(undoCount(*session), 1u);
        // Unlike the creation tools, the comment tool stays active without being made sticky.
        EXPECT_EQ(session->activeTool(), EditorTool::comment);
    }
}

TEST_F(EditorSessionCreationTest, GesturesWithoutFiniteNumbersDoNothing) {
    using test_support::infinity;
    using test_support::nan;
    const CanvasModifierKeys option = CanvasModifierKeys::option;
    struct Row {
        const char* name;
        Point from;
        Point to;
        CanvasModifierKeys modifiers;
        // Comments ignore Option, so a doubling that overflows is no gesture of theirs.
        bool reachesComments;
    };
    // Finite end points are not enough, as the span must be finite too: 1e308 - (-1e308) is 2e308,
    // above the largest double of about 1.8e308, and becomes infinite. In the last row the span of
    // 1.7e308 still fits, and only the doubling for Option, to 3.4e308, overflows.
    const std::vector<Row> rows = {
        {"NaN press", {nan, 50}, {100, 50}, {}, true},
        {"infinite release", {100, 50}, {100, infinity}, {}, true},
        {"a span that overflows", {-1e308, 50}, {1e308, 60}, {}, true},
        {"Option doubling that overflows", {0, 50}, {1.7e308, 60}, option, false},
    };
    for (const EditorTool tool : {EditorTool::rect, EditorTool::image, EditorTool::comment}) {
        for (const Row& row : rows) {
            // Without Option's doubling the last row is a valid drag for the comment tool and
            // would pin a comment, so the expectations below would not hold for it.
            if (tool == EditorTool::comment && !row.reachesComments) {
                continue;
            }
            SCOPED_TRACE(std::string(toText(tool)) + ": " + row.name);
            const std::unique_ptr<EditorSession> session = sessionWithTool(creationCanvas(), tool);
            EXPECT_EQ(session->performActiveTool(row.from, row.to, row.modifiers), std::nullopt);
            EXPECT_FALSE(session->canUndo());
            EXPECT_TRUE(session->document().comments.empty());
            // Even a one-shot tool stays active after a rejected gesture, because the return to
            // the persistent tool belongs to a creation that took place.
            EXPECT_EQ(session->activeTool(), tool);
        }
    }
}

} // namespace
} // namespace zentik

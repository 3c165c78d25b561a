/*
 * Checks how a document and its layout turn into a flat list of render commands: the painting
 * order, hidden nodes, errors, the contents of each kind of command, reuse of an earlier list,
 * repeated entries and very deep trees. Most tests attach nodes to a page, build the document and
 * compare node ids or whole commands. Those that need an altered layout or hand in a list call the
 * layout engine and the builder themselves. Containers are given a fill wherever their id should
 * show up in the list, since an unpainted one draws nothing.
 */
#include "DesignRendering/NodeCommand.hpp"
#include "RenderTesting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

using Ids = std::vector<std::string>;

// A copy of the one command of `id`, which must be of the given kind.
template <class Payload> Payload only(const std::vector<RenderCommand>& commands, const std::string& id) {
    // Handed back after a recorded failure so that the caller can go on. The fatal ASSERT macros
    // return without a value and can't be used in a function that returns one.
    const Payload none{};
    for (const RenderCommand& command : commands) {
        if (commandNodeId(command) == NodeID(id)) {
            const Payload* payload = std::get_if<Payload>(&command);
            EXPECT_NE(payload, nullptr) << id << " drew another kind of command";
            return payload ? *payload : none;
        }
    }
    ADD_FAILURE() << "no command for " << id;
    return none;
}

TEST(RenderOrder, ChildrenArePaintedInFlowThenAbsoluteThenOverlay) {
    DesignDocument document = pageDocument();
    // The fill makes the parent itself appear in the expected order. B and D need none, as a
    // rectangle is drawn even when bare.
    attach(document, "page", filled(fixedNode("parent", NodeType::frame, 200, 200)));
    DesignNode a = filled(fixedNode("A", NodeType::rect));
    a.authored.layout.positioning = PositioningMode::absolute;
    DesignNode c = filled(fixedNode("C", NodeType::rect));
    c.authored.layout.positioning = PositioningMode::overlay;
    DesignNode e = filled(fixedNode("E", NodeType::rect));
    e.authored.layout.positioning = PositioningMode::absolute;
    attach(document, "parent", a);
    attach(document, "parent", fixedNode("B", NodeType::rect));
    attach(document, "parent", c);
    attach(document, "parent", fixedNode("D", NodeType::rect));
    attach(document, "parent", e);
    // A's subtree is finished before the next sibling starts.
    attach(document, "A", fixedNode("A-child", NodeType::ellipse));

    // The list A, B, C, D, E splits into in-flow B and D, absolute A and E, and overlay C. A-child
    // was attached last of all but still comes before E.
    EXPECT_EQ(nodeIds(build(document)), (Ids{"page", "parent", "B", "D", "A", "A-child", "E", "C"}));
}

// Long lists are read a few children at a time, ahead of the drawing; a child's own subtree is drawn while
// its later siblings wait. The lengths fall on and around the places where the next children are read.
// The same holds over the lists a layout pass read.
TEST(RenderOrder, LongListsKeepTheOrderOfShortOnes) {
    LayoutScratch scratch;
    for (const int count : {8, 9, 16, 17, 24, 25, 41}) {
        DesignDocument document = pageDocument();
        attach(document, "page", filled(fixedNode("parent", NodeType::frame, 200, 200)));
        Ids inFlow{"page", "parent"};
        Ids absolute;
        Ids overlay;
        for (int index = 0; index < count; ++index) {
            const std::string id = "c-" + std::to_string(index);
            DesignNode child = filled(fixedNode(id, NodeType::frame));
            Ids* drawnWith = &inFlow;
            // The first test wins where both match: child 34 is 4 modulo 5 and 6 modulo 7, and
            // counts as absolute. Only the list of 41 is long enough to contain it.
            if (index % 5 == 4) {
                child.authored.layout.positioning = PositioningMode::absolute;
                drawnWith = &absolute;
            } else if (index % 7 == 6) {
                child.authored.layout.positioning = PositioningMode::overlay;
                drawnWith = &overlay;
            }
            attach(document, "parent", child);
            drawnWith->push_back(id);
            // The nested node follows its parent at once in the same group, whatever its own
            // positioning, because a subtree is drawn together with its root.
            if (index % 3 == 0) {
                attach(document, id, fixedNode(id + "-in", NodeType::ellipse));
                drawnWith->push_back(id + "-in");
            }
        }
        // From here on inFlow holds the whole expected order. For 8 children that is c-0, c-0-in,
        // c-1, c-2, c-3, c-3-in, c-5, c-7, then absolute c-4, then overlay c-6 and c-6-in.
        inFlow.insert(inFlow.end(), absolute.begin(), absolute.end());
        inFlow.insert(inFlow.end(), overlay.begin(), overlay.end());

        EXPECT_EQ(nodeIds(build(document)), inFlow) << count << " children";
        EXPECT_EQ(nodeIds(buildOverLayoutPass(document, scratch)), inFlow) << count << " children";
    }
}

TEST(RenderOrder, PagesAreDrawnInOrderAtTheirCanvasPlaces) {
    DesignDocument document = pageDocument("one", 1080, 100);
    test_support::addRootPage(document, test_support::makePage("two", 800, 100));
    DesignNode box = fixedNode("box", NodeType::rect, 30, 20);
    // Relative to the page: the page's origin is added to give the global frame, so x becomes 1200
    // + 5 = 1205 while y stays 7.
    box.authored.layout.x = 5;
    box.authored.layout.y = 7;
    attach(document, "two", box);

    const std::vector<RenderCommand> commands = build(document);
    EXPECT_EQ(nodeIds(commands), (Ids{"one", "two", "box"}));
    // Global frames: the second page lies 120 points right of the first.
    EXPECT_EQ(commandFrame(commands[1]), (Rect{1200, 0, 800, 100}));
    EXPECT_EQ(commandFrame(commands[2]), (Rect{1205, 7, 30, 20}));
}

TEST(RenderOrder, ADocumentWithoutPagesDrawsNothing) {
    const DesignDocument document = DesignDocument::empty("0.1");
    // No page means no node is visited, so the empty layout raises no layoutMissing.
    EXPECT_TRUE(RenderCommandBuilder().buildCommands(document, ResolvedLayout{}).empty());
}

TEST(HiddenNodes, AHiddenPageDrawsNothingWhileTheOthersDraw) {
    DesignDocument document = pageDocument("one");
    test_support::addRootPage(document, test_support::makePage("two"));
    attach(document, "one", fixedNode("on-one", NodeType::rect));
    attach(document, "two", fixedNode("on-two", NodeType::rect));
    document.nodesById.update(NodeID("one"), [](DesignNode& page) { page.authored.isHidden = true; });

    // The child of the hidden page is not hidden itself. It goes missing because a hidden node
    // ends its whole subtree.
    EXPECT_EQ(nodeIds(build(document)), (Ids{"two", "on-two"}));
}

// A refresh hands back the list it showed before: its commands, of other kinds and more of them, are written
// over or dropped, never kept.
TEST(RenderOrder, AHandedInListComesBackAsAFreshBuild) {
    DesignDocument larger = pageDocument();
    for (const char* id : {"one", "two", "three"}) {
        attach(larger, "page", filled(fixedNode(id, NodeType::ellipse)));
    }
    DesignDocument document = pageDocument();
    attach(document, "page", filled(fixedNode("rect", NodeType::rect)));
    const ResolvedLayout layout = LayoutEngine().layout(document, {1440, 900});

    // The handed-in list has four commands, a page and three ellipses, and the new one has two.
    // The second place changes from an ellipse to a rectangle and the last two places must go.
    EXPECT_EQ(RenderCommandBuilder().buildCommands(document, layout, build(larger)), build(document));
}

TEST(HiddenNodes, OnlyAVisibleNodeNeedsALayoutEntry) {
    DesignDocument document = pageDocument();
    DesignNode hidden = fixedNode("hidden", NodeType::frame);
    hidden.authored.isHidden = true;
    attach(document, "page", hidden);
    attach(document, "hidden", fixedNode("below-hidden", NodeType::rect));
    attach(document, "page", fixedNode("visible", NodeType::rect));
    ResolvedLayout layout = LayoutEngine().layout(document, {1440, 900});
    // The layout is made from the full document and then thinned out, so the missing entries are
    // the only thing that differs from a normal build.
    layout.nodesById.erase(NodeID("hidden"));
    layout.nodesById.erase(NodeID("below-hidden"));

    EXPECT_EQ(nodeIds(RenderCommandBuilder().buildCommands(document, layout)), (Ids{"page", "visible"}));

    // Now a node that should be drawn lacks its entry. The builder must throw and not quietly
    // leave the node out.
    layout.nodesById.erase(NodeID("visible"));
    // Caught by hand because both the error's value and its text are compared, which a check of
    // the type alone would not cover.
    try {
        RenderCommandBuilder().buildCommands(document, layout);
        ADD_FAILURE() << "expected layoutMissing";
    } catch (const RenderCommandBuilderError& error) {
        EXPECT_EQ(error, RenderCommandBuilderError::layoutMissing(NodeID("visible")));
        EXPECT_STREQ(error.what(), "layoutMissing(visible)");
    }
}

TEST(BuilderErrors, TextualFormNamesTheCaseAndTheId) {
    EXPECT_STREQ(RenderCommandBuilderError::nodeNotFound(NodeID("a b")).what(), "nodeNotFound(a b)");
    EXPECT_STREQ(RenderCommandBuilderError::layoutMissing(NodeID("x")).what(), "layoutMissing(x)");
    // The id is the same on both sides, so the case alone must make the errors differ.
    EXPECT_NE(RenderCommandBuilderError::nodeNotFound(NodeID("x")),
              RenderCommandBuilderError::layoutMissing(NodeID("x")));
}

TEST(BuilderErrors, TheIntegrityErrorPassesUnchanged) {
    DesignDocument document = pageDocument();
    attach(document, "page", fixedNode("text", NodeType::text));
    // Laid out while the document is still valid. The forbidden child is attached afterwards, so
    // the error has to come from the builder's own check and not from the layout step.
    const ResolvedLayout layout = LayoutEngine().layout(document, {1440, 900});
    attach(document, "text", fixedNode("child", NodeType::rect));
    try {
        RenderCommandBuilder().buildCommands(document, layout);
        ADD_FAILURE() << "expected the integrity error";
    } catch (const DesignDocumentError& error) {
        EXPECT_EQ(error, DesignDocumentError::textCannotHaveChildren(NodeID("text")));
    }
}

TEST(NodeCommands, APageAlwaysDrawsWithAWhiteFillUnlessItHasOne) {
    DesignDocument document = pageDocument("page", 400, 300);
    document.nodesById.update(NodeID("page"), [](DesignNode& page) {
        page.authored.style.stroke = Paint(ColorValue("#00FF00"));
        page.authored.style.strokeWidth = 2;
        page.authored.style.opacity = 0.5;
    });
    // The values are fill, stroke, stroke width, opacity, corner radius and effects. Only the
    // white fill is supplied by the builder; the stroke, its width and the opacity are the
    // authored ones.
    const RenderStyle expected{
        Paint::solid(ColorValue("#FFFFFF")), Paint(ColorValue("#00FF00")), 2, 0.5, 0, {}};
    EXPECT_EQ(build(document),
              (std::vector<RenderCommand>{RenderRect{NodeID("page"), Rect{0, 0, 400, 300}, expected}}));

    const Paint gradient =
        Paint::linearGradient({{ColorValue("#000000"), 0}, {ColorValue("#FFFFFF"), 1}}, {0, 0}, {1, 1});
    // The same page now has a fill of its own, which replaces the white even though it is not a
    // solid colour.
    document.nodesById.update(NodeID("page"),
                              [&gradient](DesignNode& page) { page.authored.style.fill = gradient; });
    EXPECT_EQ(only<RenderRect>(build(document), "page").style.fill, gradient);
}

TEST(NodeCommands, ContainersDrawABoxOnlyWithAFillOrAStroke) {
    DesignDocument document = pageDocument();
    DesignNode stroked = fixedNode("stroked", NodeType::card);
    stroked.authored.style.stroke = Paint(ColorValue("#FF0000"));
    attach(document, "page", stroked);
    // Has an effect but neither fill nor stroke, so no box is drawn for it. Its child must still
    // appear in the list.
    DesignNode shadowed = fixedNode("shadowed", NodeType::frame);
    shadowed.authored.style.effects = {
        StyleEffect{StyleEffect::Kind::shadow, ColorValue("#000000"), 0, 2, 4, 0.3}};
    attach(document, "page", shadowed);
    attach(document, "shadowed", fixedNode("inside-shadowed", NodeType::ellipse));
    // The name of each type doubles as the node's id, so the expected ids below read as type
    // names.
    for (NodeType type : {NodeType::row, NodeType::column, NodeType::group, NodeType::button}) {
        attach(document, "page", filled(fixedNode(std::string(toText(type)), type)));
    }
    // A rectangle is a shape and not a container, so it is drawn without any paint.
    attach(document, "page", fixedNode("bare-rect", NodeType::rect));

    const std::vector<RenderCommand> commands = build(document);
    EXPECT_EQ(nodeIds(commands),
              (Ids{"page", "stroked", "inside-shadowed", "row", "column", "group", "button", "bare-rect"}));
    const RenderRect bare = only<RenderRect>(commands, "bare-rect");
    // What an unstyled node carries: no fill, no stroke, a stroke width of 1, full opacity, square
    // corners and no effects.
    EXPECT_EQ(bare.style, (RenderStyle{std::nullopt, std::nullopt, 1, 1, 0, {}}));
}

TEST(NodeCommands, ShapesCarryTheirWholeStyleButNoFontFields) {
    DesignDocument document = pageDocument();
    DesignNode ellipse = fixedNode("ellipse", NodeType::ellipse, 50, 20);
    StyleProperties& style = ellipse.authored.style;
    style.fill = Paint(ColorValue("#ABCDEF"));
    style.stroke = Paint(ColorValue("#010203"));
    style.strokeWidth = 3;
    style.opacity = 0.25;
    style.cornerRadius = 6;
    // Font values on a shape are legal but have no effect: the expected style below has no place
    // for them.
    style.fontSize = 30;
    style.fontWeight = 700;
    style.effects = {StyleEffect{StyleEffect::Kind::shadow, ColorValue("#000000"), 1, 2, 3, 0.5}};
    attach(document, "page", ellipse);

    const RenderStyle expected{
        Paint(ColorValue("#ABCDEF")), Paint(ColorValue("#010203")), 3, 0.25, 6, style.effects};
    EXPECT_EQ(only<RenderEllipse>(build(document), "ellipse"),
              (RenderEllipse{NodeID("ellipse"), Rect{0, 0, 50, 20}, expected}));
}

TEST(NodeCommands, TextTakesDefaultsAndItsColourFromASolidFillOnly) {
    struct Row {
        std::optional<Paint> fill;
        std::string expectedColor;
    };
    // Its only stop is red, so the black expected for this row shows that no colour is picked out
    // of a gradient.
    const Paint gradient = Paint::radialGradient({{ColorValue("#FF0000"), 0}}, {0.5, 0.5}, 10);
    const Row rows[] = {
        {std::nullopt, "#000000"},
        {gradient, "#000000"},
        {Paint(ColorValue("#FF000080")), "#FF000080"},
    };
    // Each row gets a new document, so no fill carries over from the row before. The eight-digit
    // colour must come through whole, and the opacity of 0.75 travels in a field of its own.
    for (const Row& row : rows) {
        DesignDocument document = pageDocument();
        DesignNode text = test_support::makeNode("text", NodeType::text);
        text.authored.style.fill = row.fill;
        text.authored.style.opacity = 0.75;
        attach(document, "page", text);
        const RenderText drawn = only<RenderText>(build(document), "text");
        EXPECT_EQ(drawn.color.rawValue(), row.expectedColor);
        // Text that was never authored becomes an empty string and the size falls back to 16, but
        // the weight stays unset instead of getting a default.
        EXPECT_EQ(drawn.text, "");
        EXPECT_EQ(drawn.fontSize, 16);
        EXPECT_EQ(drawn.fontWeight, std::nullopt);
        EXPECT_EQ(drawn.opacity, 0.75);
    }
}

TEST(NodeCommands, TextCarriesItsAuthoredValues) {
    DesignDocument document = pageDocument();
    DesignNode text = test_support::makeNode("text", NodeType::text);
    text.authored.text = "Hi\nthere";
    text.authored.style.fontSize = 20;
    text.authored.style.fontWeight = 650;
    text.authored.style.stroke = Paint(ColorValue("#FF0000"));
    attach(document, "page", text);
    const std::vector<RenderCommand> commands = build(document);
    const RenderText drawn = only<RenderText>(commands, "text");
    // The frame is copied from the drawn command, so this comparison is about the other fields.
    // The red stroke leaves no trace: without a fill the colour is the default black.
    EXPECT_EQ(drawn,
              (RenderText{NodeID("text"), drawn.frame, "Hi\nthere", ColorValue("#000000"), 20, 650, 1}));
}

TEST(NodeCommands, ImagesDrawWithFitUnlessTheyHaveAMode) {
    DesignDocument document = pageDocument();
    document.assets.insert(ImageAsset{AssetID("photo"), "Photo", AssetSource::remoteURL("https://x/y.png")});
    DesignNode plain = fixedNode("plain", NodeType::image, 40, 30);
    plain.authored.imageAssetId = AssetID("photo");
    plain.authored.style.opacity = 0.5;
    attach(document, "page", plain);
    DesignNode stretched = fixedNode("stretched", NodeType::image, 40, 30);
    stretched.authored.imageAssetId = AssetID("photo");
    stretched.authored.imageContentMode = ImageContentMode::stretch;
    stretched.authored.imageTransform = ImageTransform{3, 4, 2};
    attach(document, "page", stretched);

    const std::vector<RenderCommand> commands = build(document);
    // With nothing authored the image gets the fit mode and the neutral transform of no offset and
    // scale 1. The opacity is taken from the node's style.
    EXPECT_EQ(only<RenderImage>(commands, "plain"),
              (RenderImage{NodeID("plain"), AssetID("photo"), Rect{0, 0, 40, 30}, ImageContentMode::fit,
                           ImageTransform{0, 0, 1}, 0.5}));
    // The transform is passed along as it was authored and is not worked into the frame, which
    // keeps its place and its size of 40 by 30.
    EXPECT_EQ(only<RenderImage>(commands, "stretched"),
              (RenderImage{NodeID("stretched"), AssetID("photo"), Rect{0, 0, 40, 30},
                           ImageContentMode::stretch, ImageTransform{3, 4, 2}, 1}));
}

// A checked document has no image without an asset, so the rule is seen on the node command alone.
TEST(NodeCommands, AnImageWithoutAnAssetDrawsNothing) {
    // Calls the function for a single node directly, as a full build would check the document
    // first.
    EXPECT_EQ(nodeCommand(test_support::makeNode("image", NodeType::image), Rect{0, 0, 10, 10}),
              std::nullopt);
}

TEST(NodeCommands, VectorAndAnimationNodesDrawNothingButTheirChildrenDraw) {
    for (NodeType type :
         {NodeType::path, NodeType::icon, NodeType::svg, NodeType::animate, NodeType::keyframe}) {
        DesignDocument document = pageDocument();
        // The fill is there to show that paint doesn't make these types draw, in contrast to the
        // containers above.
        attach(document, "page", filled(fixedNode("node", type)));
        attach(document, "node", fixedNode("child", NodeType::rect));
        EXPECT_EQ(nodeIds(build(document)), (Ids{"page", "child"})) << toText(type);
    }
}

TEST(Equality, EqualInputsGiveEqualListsAndOneChangeChangesOneCommand) {
    const DesignDocument document = test_support::balanced();
    const std::vector<RenderCommand> first = build(document);
    // The test changes command 500 below, so the list must be long enough to have one. A shorter
    // list has to stop the test here, before the access.
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(build(document), first);

    // The change is made to a copy, so the first document and its list stay as the basis for
    // comparison.
    DesignDocument changed = document;
    const NodeID target = commandNodeId(first[500]);
    // Opacity moves nothing and reorders nothing, so the two lists can be compared place by place.
    changed.nodesById.update(target, [](DesignNode& node) { node.authored.style.opacity = 0.5; });
    const std::vector<RenderCommand> second = build(changed);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        // Demands equality at every index but 500 and a difference at 500, so a change that
        // spreads and a change that gets lost both fail.
        EXPECT_EQ(first[index] == second[index], index != 500) << index;
    }
}

// A list written into the memory of an earlier, longer one holds the new commands alone.
TEST(Equality, AListWrittenIntoAnEarlierOneHoldsOnlyItsOwnCommands) {
    std::vector<RenderCommand> earlier = build(test_support::balanced());
    ASSERT_GT(earlier.size(), 1000u);
    DesignDocument document = pageDocument();
    attach(document, "page", filled(fixedNode("box", NodeType::rect)));

    // The old list is moved in so that its memory can be reused. It holds over a thousand commands
    // and the new document draws two, so any leftover would show in the comparisons.
    const std::vector<RenderCommand> written = RenderCommandBuilder().buildCommands(
        document, LayoutEngine().layout(document, {1440, 900}), std::move(earlier));
    EXPECT_EQ(written, build(document));
    EXPECT_EQ(nodeIds(written), (Ids{"page", "box"}));
}

TEST(RepeatedEntries, ARepeatedChildOrPageIsDrawnOnce) {
    DesignDocument document = pageDocument();
    attach(document, "page", fixedNode("a", NodeType::rect));
    attach(document, "page", fixedNode("b", NodeType::rect));
    // The page now lists a, b, a, and the next line lists the page itself twice. The first place
    // counts, so the second a neither moves nor repeats the first.
    document.nodesById.update(NodeID("page"), [](DesignNode& page) { page.children.push_back(NodeID("a")); });
    document.pages.push_back(NodeID("page"));
    EXPECT_EQ(nodeIds(build(document)), (Ids{"page", "a", "b"}));
}

TEST(RepeatedEntries, NestedRepeatsDrawEachNodeOnce) {
    DesignDocument document = test_support::duplicatedChildren(40);
    for (int level = 0; level < 40; ++level) {
        // Without paint the frames would give no commands, and the count below could not tell one
        // visit from several.
        document.nodesById.update(NodeID("frame-" + std::to_string(level)), [](DesignNode& frame) {
            frame.authored.style.fill = Paint(ColorValue("#000000"));
        });
    }
    // The page and the forty frames, each drawn once.
    EXPECT_EQ(build(document).size(), 41u);
}

// Table entries stored under other keys can carry the id of a sibling; a checked document allows that. Each
// id is drawn once, at its first place, however deep such pairs nest.
TEST(RepeatedEntries, EntriesSharingAnIdAreDrawnOnce) {
    constexpr int levels = 40;
    DesignDocument document = pageDocument();
    std::string parent = "page";
    for (int level = 0; level < levels; ++level) {
        const std::string shared = "node-" + std::to_string(level);
        const std::string alias = "alias-" + std::to_string(level);
        // The original is stored under its own id. The twin below has the same id but another key,
        // type and size, so the drawn frame tells which of the two was taken.
        DesignNode original = filled(test_support::makeNode(shared, NodeType::column));
        original.authored.layout.direction = LayoutDirection::column;
        attach(document, parent, original);
        DesignNode twin = filled(fixedNode(shared, NodeType::frame, 5, 5));
        twin.parentId = NodeID(parent);
        document.nodesById.insertOrAssign(NodeID(alias), twin);
        // Puts the twin ahead of the original, which makes it the first place of the shared id.
        document.nodesById.update(NodeID(parent), [&alias](DesignNode& node) {
            node.children.insert(node.children.begin(), NodeID(alias));
        });
        // The next pair hangs below the original. As children are found by id, both members of a
        // pair lead to it, and a walk that followed both would double its work at each of the 40
        // levels.
        parent = shared;
    }
    attach(document, parent, test_support::makeNode("leaf", NodeType::text));

    const std::vector<RenderCommand> commands = build(document);
    // The page, one command for each of the 40 pairs and the leaf: 42 in all.
    ASSERT_EQ(commands.size(), static_cast<std::size_t>(levels + 2));
    EXPECT_EQ(commandNodeId(commands[1]), NodeID("node-0"));
    // 5 by 5 is the size of the twin, the entry listed first.
    EXPECT_EQ(commandFrame(commands[1]), (Rect{0, 0, 5, 5}));
}

TEST(DeepDocuments, AHundredThousandLevelChainBuilds) {
    // A walk with a nested call for each level would be 100'000 calls deep here and could exhaust
    // the stack, so this test guards against recursion in building the list.
    const DesignDocument document = test_support::deep(100'000);
    const std::vector<RenderCommand> commands = build(document);
    ASSERT_EQ(commands.size(), 2u); // the page and the text at the bottom; the columns have no paint
    EXPECT_EQ(commandNodeId(commands[1]), NodeID("text-100000"));
}

} // namespace
} // namespace zentik

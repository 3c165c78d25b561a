/*
 * Narrows a layer tree by a text query, a state picker and a kind picker, and checks what is left.
 * The helpers build small trees and write one back as a line of ids, so an expected result is a
 * short string showing both nesting and order. Whole trees go through filteredLayerTree, while the
 * state and kind predicates are also asked directly about single rows, apart from the rule that
 * keeps ancestors.
 */
#include "DesignUI/Panels/LayerFilters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

// Designated initializers let a test name just the flags it is about; the rest keep the values of
// a plain, visible, unlocked row. C++ wants such names in the order of declaration, so the order
// of the fields matters to callers.
struct Flags {
    PositioningMode positioning = PositioningMode::inFlow;
    bool isHidden = false;
    bool isLocked = false;
};

// Children come in by value and are moved on, so a caller can hand over a whole subtree by moving
// its vector in. The deep tree test relies on that.
LayerTreeItem layer(const char* id, const char* name, NodeType type, std::vector<LayerTreeItem> children = {},
                    Flags flags = {}) {
    return LayerTreeItem(NodeID(id), name, type, std::nullopt, flags.positioning, LayoutDirection::freeform,
                         flags.isHidden, flags.isLocked, std::move(children));
}

// Two pages: a home page with a row of texts, a hidden frame with one visible and one hidden child, an
// absolute badge in a group; an about page with one locked image.
std::vector<LayerTreeItem> sampleTree() {
    std::vector<LayerTreeItem> tree;
    tree.push_back(layer(
        "home", "Home", NodeType::page,
        {layer("hero", "Hero", NodeType::row,
               {layer("title", "Spring Launch", NodeType::text), layer("cta", "Button", NodeType::button)}),
         layer("panel", "Panel", NodeType::frame,
               {layer("shown", "Shown dot", NodeType::ellipse),
                layer("gone", "Gone dot", NodeType::ellipse, {}, Flags{.isHidden = true})},
               Flags{.isHidden = true}),
         layer("group", "Cluster", NodeType::group,
               {layer("badge", "Badge", NodeType::rect, {},
                      Flags{.positioning = PositioningMode::absolute})})}));
    tree.push_back(
        layer("about", "About", NodeType::page,
              {layer("photo", "Caf\xC3\xA9 photo", NodeType::image, {}, Flags{.isLocked = true})}));
    return tree;
}

// The tree as "id(child child)" in order, pages separated by spaces.
std::string outline(const std::vector<LayerTreeItem>& items) {
    // An empty list gives an empty string, which is how a filter without matches reads. The call
    // for the children recurses once per level, so this suits shallow trees.
    std::string text;
    for (const LayerTreeItem& item : items) {
        if (!text.empty()) {
            text += ' ';
        }
        text += item.id.rawValue();
        if (!item.children.empty()) {
            text += '(' + outline(item.children) + ')';
        }
    }
    return text;
}

TEST(LayerFilterTest, FilteredTreeFollowsTheQueryAndBothPickers) {
    struct Row {
        const char* label;
        LayerFilter filter;
        std::string expected;
    };
    // A match brings its ancestors along but not its children: "page" matches both pages by type,
    // and nothing below them stays. An ancestor need not pass itself: under "visible" the hidden
    // panel stays for the sake of "shown". Nor does a flag pass down: under "hidden" the child
    // "shown" is dropped although its parent is hidden. The name holds é as one character, the
    // decomposed query as an e and a combining accent, so a plain byte comparison would miss it.
    const std::vector<Row> rows = {
        {"no filter", {}, "home(hero(title cta) panel(shown gone) group(badge)) about(photo)"},
        {"name, ancestors kept, others pruned", {.query = "launch"}, "home(hero(title))"},
        {"trimmed, any letter case", {.query = "  BUTTON \n"}, "home(hero(cta))"},
        {"by id", {.query = "cta"}, "home(hero(cta))"},
        {"positioning, though no name has the word", {.query = "absolute"}, "home(group(badge))"},
        {"type: every page", {.query = "page"}, "home about"},
        {"decomposed query finds a composed name", {.query = "cafe\xCC\x81"}, "about(photo)"},
        {"kind Text keeps only the paths to texts", {.kind = LayerKindFilter::text}, "home(hero(title))"},
        {"hidden: own flag only", {.state = LayerStateFilter::hidden}, "home(panel(gone))"},
        {"visible",
         {.state = LayerStateFilter::visible},
         "home(hero(title cta) panel(shown) group(badge)) about(photo)"},
        {"locked", {.state = LayerStateFilter::locked}, "about(photo)"},
        {"query and pickers together",
         {.query = "dot", .state = LayerStateFilter::visible, .kind = LayerKindFilter::shapes},
         "home(panel(shown))"},
        {"nothing matches", {.query = "zebra"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(outline(filteredLayerTree(sampleTree(), row.filter)), row.expected);
    }
}

TEST(LayerFilterTest, StateAndKindTablesJudgeTheRowsOwnFlagsAndType) {
    const LayerTreeItem hiddenLocked =
        layer("a", "A", NodeType::rect, {}, Flags{.isHidden = true, .isLocked = true});
    const LayerTreeItem plain = layer("b", "B", NodeType::rect);
    // With both flags set, the item passes hidden and locked alike; neither flag shadows the
    // other.
    EXPECT_EQ((std::vector<bool>{matches(hiddenLocked, LayerStateFilter::all),
                                 matches(hiddenLocked, LayerStateFilter::visible),
                                 matches(hiddenLocked, LayerStateFilter::hidden),
                                 matches(hiddenLocked, LayerStateFilter::locked),
                                 matches(hiddenLocked, LayerStateFilter::unlocked)}),
              (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ((std::vector<bool>{
                  matches(plain, LayerStateFilter::visible), matches(plain, LayerStateFilter::hidden),
                  matches(plain, LayerStateFilter::locked), matches(plain, LayerStateFilter::unlocked)}),
              (std::vector<bool>{true, false, false, true}));

    struct Row {
        NodeType type;
        LayerKindFilter passes; // besides `all`; `all` itself where no other case takes it
    };
    // Types listed with `all` pass no specific kind, so picking one keeps such a node just as the
    // ancestor of a match.
    const std::vector<Row> rows = {
        {NodeType::page, LayerKindFilter::all},          {NodeType::frame, LayerKindFilter::containers},
        {NodeType::row, LayerKindFilter::containers},    {NodeType::column, LayerKindFilter::containers},
        {NodeType::group, LayerKindFilter::containers},  {NodeType::text, LayerKindFilter::text},
        {NodeType::rect, LayerKindFilter::shapes},       {NodeType::ellipse, LayerKindFilter::shapes},
        {NodeType::path, LayerKindFilter::shapes},       {NodeType::image, LayerKindFilter::images},
        {NodeType::button, LayerKindFilter::containers}, {NodeType::card, LayerKindFilter::containers},
        {NodeType::icon, LayerKindFilter::shapes},       {NodeType::svg, LayerKindFilter::shapes},
        {NodeType::animate, LayerKindFilter::all},       {NodeType::keyframe, LayerKindFilter::all},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(toText(row.type)));
        const LayerTreeItem item = layer("n", "N", row.type);
        // Going through all the cases checks the refusals too: a rect has to pass `all` and
        // `shapes` and fail the others.
        for (const LayerKindFilter filter : allCases<LayerKindFilter>()) {
            EXPECT_EQ(matches(item, filter), filter == LayerKindFilter::all || filter == row.passes)
                << toText(filter);
        }
    }
}

// Raw text is matched with its letter case, so "Containers" gives no value. The titles are looked
// up by the number of the case, so reordering an enum without its titles would show the wrong
// words.
TEST(LayerFilterTest, RawValuesNameTheCasesAndTitlesFollowTheirOrder) {
    EXPECT_EQ(fromText<LayerStateFilter>("unlocked"), LayerStateFilter::unlocked);
    EXPECT_EQ(fromText<LayerKindFilter>("containers"), LayerKindFilter::containers);
    EXPECT_EQ(fromText<LayerKindFilter>("Containers"), std::nullopt);
    EXPECT_EQ(layerStateFilterTitles[static_cast<std::size_t>(LayerStateFilter::locked)], "Locked");
    EXPECT_EQ(layerKindFilterTitles[static_cast<std::size_t>(LayerKindFilter::all)], "Any");
}

TEST(LayerFilterTest, QueryOfWhiteSpaceIsNoFilter) {
    EXPECT_FALSE(isFilteringLayers({.query = "   \t"}));
    // Taken literally, three spaces would match no name here and empty the tree.
    EXPECT_EQ(outline(filteredLayerTree(sampleTree(), {.query = "   "})), outline(sampleTree()));
    EXPECT_TRUE(isFilteringLayers({.query = "x"}));
    EXPECT_TRUE(isFilteringLayers({.state = LayerStateFilter::locked}));
    EXPECT_TRUE(isFilteringLayers({.kind = LayerKindFilter::images}));
}

// One stack frame for each of 100000 levels could exhaust the stack. The trees are also destroyed
// when the test ends, so tearing down such a chain has to cope with the depth as well.
TEST(LayerFilterTest, DeepTreeFiltersWithoutRecursingPerLevel) {
    constexpr int depth = 100000;
    LayerTreeItem chain = layer("leaf", "Needle", NodeType::text);
    for (int level = 0; level < depth; ++level) {
        std::vector<LayerTreeItem> children;
        children.push_back(std::move(chain)); // an initializer list would copy the chain at every level
        chain = layer("g", "G", NodeType::group, std::move(children));
    }
    std::vector<LayerTreeItem> pageChildren;
    pageChildren.push_back(std::move(chain));
    std::vector<LayerTreeItem> tree;
    tree.push_back(layer("page", "Page", NodeType::page, std::move(pageChildren)));
    const std::vector<LayerTreeItem> filtered = filteredLayerTree(tree, {.query = "needle"});
    ASSERT_EQ(filtered.size(), 1U);
    const LayerTreeItem* item = &filtered.front();
    int levels = 0;
    while (!item->children.empty()) {
        item = &item->children.front();
        ++levels;
    }
    // One step from the page to the outermost group, 99999 between the groups and one to the leaf
    // make 100001.
    EXPECT_EQ(levels, depth + 1);
    EXPECT_EQ(item->id, NodeID("leaf"));
}

} // namespace
} // namespace zentik

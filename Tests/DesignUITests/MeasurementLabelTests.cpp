/*
 * Checks the distances shown between a selected node, its neighbours and its container, and the
 * short texts shown during a gesture. Most measuring tests build a page, lay it out, select nodes
 * and compare the complete list of labels, so order counts as much as content: nearest neighbours
 * first, then the container. The drag and resize tests go through CanvasController, where the
 * previewed frame replaces the one laid out. The feedback tests fill GesturePreviews by hand,
 * without a canvas.
 */
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/MeasurementLabels.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DesignUITests/ScopedDefaultLocale.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;
using test_support::ScopedDefaultLocale;

// The container distances expected below, such as 500 and 400 beyond "n", follow from this size.
const Size measuredPageSize{1000, 800};

// The page "page" 1000 x 800 holding `children`, laid out.
CanvasInputs measuredInputs(std::vector<DesignNode> children, std::vector<NodeID> selected) {
    CanvasInputs inputs =
        canvasInputs(canvasDocument(measuredPageSize, std::move(children)), measuredPageSize);
    // The last id is the primary, the node that gets measured, so the order of `selected` matters.
    inputs.selection = SelectionState(std::move(selected));
    return inputs;
}

std::vector<MeasurementLabel> labelsOf(const CanvasInputs& inputs, double renderScale = 1) {
    return measurementLabels(inputs.document, inputs.selection, inputs.layout, renderScale);
}

// The points are in rendered coordinates, the distance in those of the document; at a scale other
// than 1 the two differ.
MeasurementLabel label(MeasurementAxis axis, const char* from, const char* to, Point start, Point end,
                       double distance) {
    return {axis, NodeID(from), NodeID(to), start, end, distance};
}

// The labels of the container (the page) around "n" (400, 300, 100, 100) on the 1000 x 800 page.
std::vector<MeasurementLabel> pageLabelsOfN(double scale = 1) {
    // The lines run through the middle of "n", at y 350 and x 450. The far sides give 1000 - 500 =
    // 500 and 800 - 400 = 400. The scale moves the points and leaves the distances alone.
    return {
        label(MeasurementAxis::horizontal, "page", "n", {0, 350 * scale}, {400 * scale, 350 * scale}, 400),
        label(MeasurementAxis::horizontal, "n", "page", {500 * scale, 350 * scale},
              {1000 * scale, 350 * scale}, 500),
        label(MeasurementAxis::vertical, "page", "n", {450 * scale, 0}, {450 * scale, 300 * scale}, 300),
        label(MeasurementAxis::vertical, "n", "page", {450 * scale, 400 * scale}, {450 * scale, 800 * scale},
              400),
    };
}

// Container labels go last even when they are shorter than a neighbour's, so they are appended
// here, not sorted in.
std::vector<MeasurementLabel> withPageLabelsOfN(std::vector<MeasurementLabel> neighbours, double scale = 1) {
    for (MeasurementLabel& container : pageLabelsOfN(scale)) {
        neighbours.push_back(std::move(container));
    }
    return neighbours;
}

struct NoLabelsRow {
    std::string what;
    std::vector<NodeID> selected;
};

// "n" and "m" lie 100 apart, so an empty result cannot come from a lack of gaps. In the last two
// rows the primary is a missing node or a page, and the measuring does not fall back to "n".
TEST(MeasurementLabelTests, NoSelectionAPageOrAMissingPrimaryMeasureNothing) {
    const std::vector<NoLabelsRow> rows = {
        {"nothing selected", {}},
        {"a page", {NodeID("page")}},
        {"a missing id", {NodeID("n"), NodeID("ghost")}},
        {"a page selected last", {NodeID("n"), NodeID("page")}},
    };
    for (const NoLabelsRow& row : rows) {
        const CanvasInputs inputs = measuredInputs({placedNode("n", NodeType::rect, {400, 300, 100, 100}),
                                                    placedNode("m", NodeType::rect, {600, 300, 50, 50})},
                                                   row.selected);
        EXPECT_TRUE(labelsOf(inputs).empty()) << row.what;
    }
}

TEST(MeasurementLabelTests, AnOverlappingNeighbourGivesNoLabelAndADiagonalOneGivesOneOnEachAxis) {
    const CanvasInputs inputs = measuredInputs({placedNode("n", NodeType::rect, {400, 300, 100, 100}),
                                                placedNode("over", NodeType::rect, {450, 350, 100, 100}),
                                                placedNode("diagonal", NodeType::rect, {530, 420, 40, 40})},
                                               {NodeID("n")});
    // "diagonal" starts 20 below the bottom of "n" at 400 and 30 right of its side at 500, so it
    // yields two labels, the shorter first. Both lines leave from the middle of "n", even though x
    // 450 does not cross the neighbour at all. "over" shares space with "n" on both axes and
    // yields none.
    EXPECT_EQ(labelsOf(inputs),
              withPageLabelsOfN({
                  label(MeasurementAxis::vertical, "n", "diagonal", {450, 400}, {450, 420}, 20),
                  label(MeasurementAxis::horizontal, "n", "diagonal", {500, 350}, {530, 350}, 30),
              }));
}

TEST(MeasurementLabelTests, NineNeighboursKeepTheSixShortestInDocumentOrderOnTiesThenTheContainer) {
    // Nine nodes to the right of "n", each a horizontal gap: 50, 10, 30, 10, 70, 30, 90, 20, 10 (in this
    // order); they overlap "n" vertically, so none has a vertical label.
    const std::vector<double> gaps = {50, 10, 30, 10, 70, 30, 90, 20, 10};
    std::vector<DesignNode> children{placedNode("n", NodeType::rect, {400, 300, 100, 100})};
    for (std::size_t index = 0; index < gaps.size(); ++index) {
        // The y offsets reach 40 at most, which keeps each node beside "n" and within its height
        // of 100.
        children.push_back(placedNode("k" + std::to_string(index), NodeType::rect,
                                      {500 + gaps[index], 300 + double(index) * 5, 10, 10}));
    }
    const CanvasInputs inputs = measuredInputs(std::move(children), {NodeID("n")});
    // The temporary string behind c_str() lives until label has returned, long enough for the id
    // to be built from it.
    const auto gapLabel = [&](std::size_t index) {
        return label(MeasurementAxis::horizontal, "n", ("k" + std::to_string(index)).c_str(), {500, 350},
                     {500 + gaps[index], 350}, gaps[index]);
    };
    // The three gaps of 10 come in the order k1, k3, k8, then 20, then the two of 30. The gaps of
    // 50, 70 and 90 fall outside the six.
    EXPECT_EQ(labelsOf(inputs), withPageLabelsOfN({gapLabel(1), gapLabel(3), gapLabel(8), gapLabel(7),
                                                   gapLabel(2), gapLabel(5)}));
}

TEST(MeasurementLabelTests, EqualDistancesKeepDocumentOrderAcrossAHundredNeighbours) {
    // A hundred nodes 10 to the right of "n", the last one 5 away.
    std::vector<DesignNode> children{placedNode("n", NodeType::rect, {400, 300, 100, 100})};
    for (int index = 0; index < 100; ++index) {
        // The nearest node comes last in the document, so a search that stopped once it had six
        // candidates would miss it.
        const double gap = index == 99 ? 5 : 10;
        children.push_back(placedNode("k" + std::to_string(index), NodeType::rect,
                                      {500 + gap, 300 + double(index % 9), 10, 10}));
    }
    const std::vector<MeasurementLabel> labels = labelsOf(measuredInputs(std::move(children), {NodeID("n")}));
    std::vector<std::string> nearest;
    // Neighbours precede the container labels, so the first entries are theirs. Each lies to the
    // right of "n", which makes it the `to` end of its label.
    for (std::size_t index = 0; index < measuredNeighbourCount; ++index) {
        nearest.push_back(labels[index].toNodeId->rawValue());
    }
    EXPECT_EQ(nearest, (std::vector<std::string>{"k99", "k0", "k1", "k2", "k3", "k4"}));
}

TEST(MeasurementLabelTests, AnEdgeTheNodeSticksOutOfHasNoContainerLabel) {
    DesignNode frame = placedNode("frame", NodeType::frame, {100, 100, 300, 200});
    CanvasInputs inputs = measuredInputs({std::move(frame)}, {NodeID("inner")});
    test_support::attach(inputs.document, NodeID("frame"),
                         placedNode("inner", NodeType::rect, {-20, 50, 100, 40}));
    // Attaching changes the document alone, so the layout has to be computed again, and the
    // selection set again after it. "inner" then stands at (80, 150): its left edge is 20 outside
    // the frame, which begins at 100, and that side has no label. The others measure 400 - 180,
    // 150 - 100 and 300 - 190.
    inputs = canvasInputs(inputs.document, measuredPageSize);
    inputs.selection = SelectionState({NodeID("inner")});
    EXPECT_EQ(labelsOf(inputs),
              (std::vector<MeasurementLabel>{
                  label(MeasurementAxis::horizontal, "inner", "frame", {180, 170}, {400, 170}, 220),
                  label(MeasurementAxis::vertical, "frame", "inner", {130, 100}, {130, 150}, 50),
                  label(MeasurementAxis::vertical, "inner", "frame", {130, 190}, {130, 300}, 110),
              }));
}

TEST(MeasurementLabelTests, HiddenNodesAreNeverMeasuredAndTheirChildrenOnlyWithALayoutEntry) {
    DesignNode hidden = placedNode("hidden", NodeType::frame, {600, 300, 100, 100});
    hidden.authored.isHidden = true;
    CanvasInputs inputs = measuredInputs(
        {placedNode("n", NodeType::rect, {400, 300, 100, 100}), std::move(hidden)}, {NodeID("n")});
    test_support::attach(inputs.document, NodeID("hidden"),
                         placedNode("child", NodeType::rect, {10, 10, 20, 20}));
    inputs = canvasInputs(inputs.document, measuredPageSize);
    inputs.selection = SelectionState({NodeID("n")});
    // The hidden frame has a layout entry, so it is the flag that keeps it out of the labels. It
    // would otherwise show up at a distance of 100.
    ASSERT_NE(inputs.layout[NodeID("hidden")], nullptr);
    // The child stands at 600 + 10, which is 110 from the right edge of "n" at 500.
    EXPECT_EQ(labelsOf(inputs), withPageLabelsOfN({label(MeasurementAxis::horizontal, "n", "child",
                                                         {500, 350}, {610, 350}, 110)}));

    // Without a layout entry the child yields nothing.
    inputs.layout.nodesById.erase(NodeID("child"));
    EXPECT_EQ(labelsOf(inputs), pageLabelsOfN());
}

// The layout with its entries in the opposite order: the labels must not depend on the order a layout holds.
ResolvedLayout reversedEntries(const ResolvedLayout& layout) {
    ResolvedLayout reversed;
    for (auto entry = std::make_reverse_iterator(layout.nodesById.end());
         entry != std::make_reverse_iterator(layout.nodesById.begin()); ++entry) {
        // Entries are copied from last to first, and the given layout stays as it was.
        reversed.nodesById.emplace(entry->first, entry->second);
    }
    return reversed;
}

TEST(MeasurementLabelTests, ADragMeasuresTheNearestOfEveryParentAndPageAtTheirPreviewedFrames) {
    // "m" and "n" are dragged 30 to the right: "m" is 40 left of "n" there (70 where it was laid out). The
    // ties "t1" and "t2" (60) compete for the sixth place, which "t1" takes by document order.
    DesignNode group = placedNode("group", NodeType::frame, {380, 450, 300, 200});
    CanvasInputs inputs =
        measuredInputs({placedNode("t1", NodeType::rect, {560, 330, 20, 20}),
                        placedNode("t2", NodeType::rect, {560, 360, 20, 20}),
                        placedNode("n", NodeType::rect, {370, 300, 100, 100}),
                        placedNode("m", NodeType::rect, {310, 320, 20, 20}),
                        placedNode("k", NodeType::rect, {558, 320, 20, 20}), std::move(group)},
                       {});
    test_support::attach(inputs.document, NodeID("group"),
                         placedNode("cousin", NodeType::rect, {20, 5, 40, 20}));
    DesignNode second = test_support::makePage("second", 500, 800);
    // Puts the second page beside the first, so that "away" lies at (1000, 240) in the shared
    // coordinates.
    second.authored.layout.x = 1000;
    test_support::addRootPage(inputs.document, std::move(second));
    test_support::attach(inputs.document, NodeID("second"),
                         placedNode("away", NodeType::rect, {0, 240, 50, 50}));
    inputs = canvasInputs(inputs.document, measuredPageSize);
    inputs.layout = reversedEntries(inputs.layout);
    // "n" comes last and is thus the primary; "m" moves along and is still measured as its
    // neighbour.
    inputs.selection = SelectionState({NodeID("m"), NodeID("n")});

    CanvasController canvas;
    canvas.setInputs(std::move(inputs));
    // Pressed on "n" and dragged 30 to the right, with "m": several nodes are bounded, not snapped.
    canvas.updateDrag({420, 350}, {420, 350}, {});
    // The first call, with equal points, marks the press; this one carries the travel of 30 that
    // puts "n" at x 400.
    canvas.updateDrag({420, 350}, {450, 350}, {});
    // "away" ends at y 290, 10 above "n", though it is on another page and far to the right; its
    // horizontal gap of 500 does not make the six. "cousin" stands at (400, 455) through its
    // parent "group", and both are listed. "m" ends at 360 in its preview, hence 40.
    EXPECT_EQ(canvas.measurementLabels(canvas.displayLayout(), 1),
              withPageLabelsOfN({
                  label(MeasurementAxis::vertical, "away", "n", {450, 290}, {450, 300}, 10),
                  label(MeasurementAxis::horizontal, "m", "n", {360, 350}, {400, 350}, 40),
                  label(MeasurementAxis::vertical, "n", "group", {450, 400}, {450, 450}, 50),
                  label(MeasurementAxis::vertical, "n", "cousin", {450, 400}, {450, 455}, 55),
                  label(MeasurementAxis::horizontal, "n", "k", {500, 350}, {558, 350}, 58),
                  label(MeasurementAxis::horizontal, "n", "t1", {500, 350}, {560, 350}, 60),
              }));
}

// The line index of the layout gives the labels the pass over every frame gives: a generated page of cards
// of small whole-point frames, where equal distances are common and document order decides, each node
// measured at its place and dragged to places around it, over frames a layout does not make too (a negative
// width, an x that is not a number).
TEST(MeasurementLabelTests, TheLineIndexMeasuresAsThePassOverEveryFrame) {
    DesignDocument document = test_support::cardPage(601);
    document.validateTreeIntegrity();
    ResolvedLayout layout = LayoutEngine().layout(document, measuredPageSize);
    std::vector<NodeID> ids;
    for (const auto& entry : layout.nodesById) {
        ids.push_back(entry.first);
    }
    // The broken frames go in before the index is built, so the index has to deal with them.
    // Neither is measured as a primary, since the loop below takes positions 0, 3, 6 and so on.
    layout.nodesById.at(ids[7]).globalFrame.width = -35;
    layout.nodesById.at(ids[11]).globalFrame.x = std::nan("");
    // Built once from the frames as laid out; the drag reaches the measuring through
    // InteractionFrames alone.
    const LayoutLineIndex lines(layout, document);
    std::size_t measured = 0;
    for (std::size_t index = 0; index < ids.size(); index += 3) {
        const NodeID& primary = ids[index];
        const SelectionState selection(std::vector<NodeID>{primary});
        const Rect& frame = layout.nodesById.at(primary).globalFrame;
        for (const Point travel : {Point{0, 0}, Point{37, -12}, Point{-250, 90}, Point{0.5, 600}}) {
            const DragPreview drag{
                {{primary, Rect{frame.x + travel.x, frame.y + travel.y, frame.width, frame.height}}}};
            const InteractionFrames frames(layout, &drag);
            const std::vector<MeasurementLabel> indexed =
                measurementLabels(document, selection, frames, 1, &lines);
            // The same call without the index serves as the reference. The order of the labels is
            // compared too, so ties have to fall the same way.
            ASSERT_EQ(indexed, measurementLabels(document, selection, frames, 1)) << primary.rawValue();
            measured += indexed.size();
        }
    }
    // Two empty lists would also be equal; this makes sure that the comparison had labels to work
    // on.
    EXPECT_GT(measured, 1000u);
}

TEST(MeasurementLabelTests, AtRenderScaleTwoPointsDoubleAndDistancesStay) {
    const CanvasInputs inputs = measuredInputs({placedNode("n", NodeType::rect, {400, 300, 100, 100}),
                                                placedNode("right", NodeType::rect, {530, 320, 40, 40})},
                                               {NodeID("n")});
    // The gap from 500 to 530 is drawn from 1000 to 1060 and still reads 30.
    EXPECT_EQ(labelsOf(inputs, 2),
              withPageLabelsOfN(
                  {label(MeasurementAxis::horizontal, "n", "right", {1000, 700}, {1060, 700}, 30)}, 2));
    // So small a difference in scale must not show: the page edge at 1000 would otherwise move to
    // 1000.05.
    EXPECT_EQ(labelsOf(inputs, 1.00005), labelsOf(inputs, 1));
}

TEST(MeasurementLabelTests, ANodeWithAFrameThatIsNotFiniteIsNotMeasured) {
    CanvasInputs inputs = measuredInputs({placedNode("n", NodeType::rect, {400, 300, 100, 100}),
                                          placedNode("far", NodeType::rect, {600, 300, 10, 10})},
                                         {NodeID("n")});
    // Changed after the layout has run, so the value reaches the measuring as it is. With its own
    // x, "far" would add a label of 100.
    inputs.layout.nodesById.at(NodeID("far")).globalFrame.x = std::numeric_limits<double>::infinity();
    EXPECT_EQ(labelsOf(inputs), pageLabelsOfN());
}

TEST(MeasurementLabelTests, TheMeasurementLayoutTakesTheDraggedAndResizedFramesWithoutAddingEntries) {
    const CanvasInputs inputs = measuredInputs({placedNode("a", NodeType::rect, {100, 100, 50, 50}),
                                                placedNode("b", NodeType::rect, {300, 100, 50, 50})},
                                               {});
    DragPreview drag;
    drag.framesByNodeId = {{NodeID("a"), {120, 90, 50, 50}}, {NodeID("ghost"), {0, 0, 5, 5}}};
    // An id without an entry, like "ghost", is skipped, not added. "a" sits directly on the page
    // at the origin, so its local and global frames agree. Its transform stays as laid out, and
    // nodes outside the gesture keep their entries whole.
    const ResolvedLayout measured =
        interactionMeasurementLayout(inputs.layout, drag, ResizedNodeFrame{NodeID("b"), {300, 100, 80, 60}});
    ASSERT_EQ(measured.size(), inputs.layout.size());
    EXPECT_EQ(measured[NodeID("ghost")], nullptr);
    const ResolvedNodeLayout& a = *measured[NodeID("a")];
    EXPECT_EQ(a.frame, (Rect{120, 90, 50, 50}));
    EXPECT_EQ(a.globalFrame, (Rect{120, 90, 50, 50}));
    EXPECT_EQ(a.globalTransform, inputs.layout[NodeID("a")]->globalTransform);
    EXPECT_EQ(measured[NodeID("b")]->globalFrame, (Rect{300, 100, 80, 60}));
    EXPECT_EQ(*measured[NodeID("page")], *inputs.layout[NodeID("page")]);
}

struct SignedRow {
    double value;
    std::string text;
};

TEST(MeasurementLabelTests, SignedRoundsHalvesAwayFromZeroAndRoundedTiesToEvenInTheLocale) {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // A half goes away from zero here, so 2.5 gives "+3" where `rounded` gives "2". The sign is
    // decided after rounding: -0.4 becomes a plain "0".
    const std::vector<SignedRow> signedRows = {
        {0.4, "0"}, {-0.4, "0"}, {0.5, "+1"}, {-0.5, "-1"}, {2.5, "+3"}, {-1234.5, "-1,235"}, {0, "0"},
    };
    for (const SignedRow& row : signedRows) {
        EXPECT_EQ(signedRounded(row.value), row.text) << row.value;
    }
    EXPECT_EQ(rounded(2.5), "2");
    EXPECT_EQ(rounded(1234.5), "1,234");
    const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // The same call now gives another separator, so the locale is read at the time of the call.
    EXPECT_EQ(rounded(1234.5), "1.234");
}

InteractionFeedbackLabel feedback(std::string text, Point position) {
    return {std::move(text), position};
}

// One node "a" dragged from (100, 40) to the preview frame `moved`.
GesturePreviews dragOfA(Rect moved) {
    GesturePreviews previews;
    // The session holds where the node started and the preview where it is now; the travel in the
    // label is the difference of the two.
    DragSession session;
    session.draggedNodeIds = {NodeID("a")};
    session.originalFrames = {{NodeID("a"), {100, 40, 50, 50}}};
    previews.dragSession = session;
    previews.drag = DragPreview{{{NodeID("a"), moved}}};
    return previews;
}

TEST(MeasurementLabelTests, FeedbackShowsTheCreationThenTheResizeThenTheDrag) {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // From (100, 40) the travel is 12.4 and -3.6, shown as +12 and -4. The text is rounded, the
    // position is not.
    GesturePreviews previews = dragOfA({112.4, 36.4, 50, 50});
    EXPECT_EQ(interactionFeedbackLabels(previews, 1),
              std::vector{feedback("x 112 y 36  +12 -4", {112.4, 36.4 - feedbackLabelLift})});
    // Earlier previews stay set while later ones are added, which shows the precedence. Size
    // labels stand at the right edge, 300 + 80 = 380, and 18 above the top, 200 - 18 = 182.
    previews.resize = ResizedNodeFrame{NodeID("b"), {300, 200, 80, 60}};
    EXPECT_EQ(interactionFeedbackLabels(previews, 1), std::vector{feedback("80 x 60", {380, 182})});
    previews.creationFrame = Rect{200, 300, 160, 100};
    EXPECT_EQ(interactionFeedbackLabels(previews, 1), std::vector{feedback("160 x 100", {360, 282})});
    // The lift is not scaled: 300 * 2 - 18 = 582.
    EXPECT_EQ(interactionFeedbackLabels(previews, 2), std::vector{feedback("160 x 100", {720, 582})});
    // 10 - 18 would be above the canvas, so the label is held at 0.
    previews.creationFrame = Rect{200, 10, 160, 100};
    EXPECT_EQ(interactionFeedbackLabels(previews, 1), std::vector{feedback("160 x 100", {360, 0})});
    EXPECT_TRUE(interactionFeedbackLabels(GesturePreviews{}, 1).empty());
}

TEST(MeasurementLabelTests, TheDragLabelStandsOverTheBoundsOfEveryDraggedNode) {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    GesturePreviews previews = dragOfA({110, 50, 50, 50});
    previews.drag->framesByNodeId[NodeID("b")] = {80, 70, 10, 10};
    previews.dragSession->draggedNodeIds.push_back(NodeID("b"));
    // The bounds of both frames begin at x 80, from "b", and y 50, from "a". Only "a" has a
    // starting frame, so the travel of +10 +10 comes from it. At scale 2 the label stands at 160
    // and 100 - 18 = 82.
    EXPECT_EQ(interactionFeedbackLabels(previews, 2), std::vector{feedback("x 80 y 50  +10 +10", {160, 82})});
}

TEST(MeasurementLabelTests, FramesAndTravelsThatAreNotFiniteGiveNoLabel) {
    const double nan = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    GesturePreviews creation;
    creation.creationFrame = Rect{nan, 0, 10, 10};
    EXPECT_TRUE(interactionFeedbackLabels(creation, 1).empty());
    GesturePreviews resize;
    resize.resize = ResizedNodeFrame{NodeID("b"), {0, 0, infinity, 10}};
    EXPECT_TRUE(interactionFeedbackLabels(resize, 1).empty());
    EXPECT_TRUE(interactionFeedbackLabels(dragOfA({nan, 40, 50, 50}), 1).empty());
    // Without the frame the drag started from there is no travel to state, and the whole label is
    // left out.
    GesturePreviews missingStart = dragOfA({110, 40, 50, 50});
    missingStart.dragSession->originalFrames.clear();
    EXPECT_TRUE(interactionFeedbackLabels(missingStart, 1).empty());
}

// The canvas with "a" (100, 40, 50, 50) alone on its page, "a" selected, with the stored preference.
CanvasController canvasWithA(bool showsPrecisionOverlays) {
    CanvasController controller;
    CanvasInputs inputs = measuredInputs({placedNode("a", NodeType::rect, {100, 40, 50, 50})}, {NodeID("a")});
    controller.setInputs(std::move(inputs));
    controller.setShowsPrecisionOverlays(showsPrecisionOverlays);
    return controller;
}

bool hasLayer(const CanvasController& controller, CanvasLayer layer) {
    // Kept in a local so that begin and end belong to the same vector.
    const std::vector<CanvasLayer> layers = controller.layers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// With the preference off, even a running drag adds neither layer. With it on and no gesture, the
// feedback layer is present but has no labels, while the measurement layer waits for a previewed
// frame.
TEST(MeasurementLabelTests, TheOverlaysFollowThePreferenceAndTheGesture) {
    CanvasController off = canvasWithA(false);
    off.updateDrag({110, 50}, {122.4, 46.4}, {});
    EXPECT_FALSE(hasLayer(off, CanvasLayer::measurements));
    EXPECT_FALSE(hasLayer(off, CanvasLayer::gestureFeedback));

    CanvasController on = canvasWithA(true);
    EXPECT_FALSE(on.showsMeasurementOverlay());
    EXPECT_FALSE(hasLayer(on, CanvasLayer::measurements));
    EXPECT_TRUE(hasLayer(on, CanvasLayer::gestureFeedback));
    EXPECT_TRUE(on.interactionFeedbackLabels(1).empty());
}

TEST(MeasurementLabelTests, ADraggedNodeIsMeasuredAndLabelledWhereItIsPreviewed) {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    CanvasController canvas = canvasWithA(true);
    canvas.updateDrag({110, 50}, {110, 50}, {});
    canvas.updateDrag({110, 50}, {122.4, 46.4}, {});
    // The checks that follow need a preview, so the test stops here without one.
    ASSERT_TRUE(canvas.state().gesture.dragPreview());
    EXPECT_TRUE(canvas.showsMeasurementOverlay());
    EXPECT_TRUE(hasLayer(canvas, CanvasLayer::measurements));
    EXPECT_EQ(canvas.interactionFeedbackLabels(1),
              std::vector{feedback("x 112 y 36  +12 -4", {112.4, 36.4 - feedbackLabelLift})});
    const std::vector<MeasurementLabel> labels = canvas.measurementLabels(canvas.displayLayout(), 1);
    ASSERT_EQ(labels.size(), 4U);
    // The line runs at 36.4 + 25 = 61.4, the middle of the previewed frame. "a" is alone on the
    // page, so the four labels are those of the container.
    EXPECT_EQ(labels.front(),
              label(MeasurementAxis::horizontal, "page", "a", {0, 61.4}, {112.4, 61.4}, 112.4));
}

TEST(MeasurementLabelTests, AResizeIsLabelledAndMeasuredAtItsPreviewNeverBelowTheMinimum) {
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    CanvasController canvas = canvasWithA(true);
    // The trailing handle of "a" (100, 40, 50, 50) dragged 200 to the left.
    canvas.updateResize(NodeID("a"), ResizeHandle::trailing, {150, 65}, {150, 65});
    canvas.updateResize(NodeID("a"), ResizeHandle::trailing, {150, 65}, {-50, 65});
    // The pointer asks for a width of 50 - 200 = -150; it is held at 8, and the left edge stays at
    // 100.
    ASSERT_EQ(canvas.resizedNodeFrame(), (ResizedNodeFrame{NodeID("a"), {100, 40, 8, 50}}));
    EXPECT_TRUE(hasLayer(canvas, CanvasLayer::measurements));
    EXPECT_EQ(canvas.interactionFeedbackLabels(1),
              std::vector{feedback("8 x 50", {108, 40 - feedbackLabelLift})});
    const std::vector<MeasurementLabel> labels = canvas.measurementLabels(canvas.displayLayout(), 1);
    ASSERT_EQ(labels.size(), 4U);
    // The second container label is the one to the right: 1000 - 108 = 892, taken from the limited
    // width.
    EXPECT_EQ(labels[1], label(MeasurementAxis::horizontal, "a", "page", {108, 65}, {1000, 65}, 892));
}

} // namespace
} // namespace zentik

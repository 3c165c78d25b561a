// Pointer queries of the canvas over the 10,000-node documents: hit testing runs on every idle pointer move
// and must stay close to a whole-tree integrity check; a drag's preview and drop proposal run on every
// pointer move while dragging, and snapping on every move of a moved, resized or drawn node; marquee
// selection and comment anchors run once per gesture. Layouts are computed once, before timing, and the
// documents are checked once, as the editor's document was when it was read or last changed. A pointer event
// must leave room for drawing in a 60 Hz frame.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/MultiSelection.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/LayoutEngine.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Size viewport{1440, 900};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The canvas lays out only a document that passed its integrity check, which leaves the check's proof on it.
ResolvedLayout checkedLayout(const DesignDocument& document) {
    document.validateTreeIntegrity();
    return LayoutEngine().layout(document, viewport);
}
const ResolvedLayout& balancedLayout() {
    static const ResolvedLayout layout = checkedLayout(balancedDocument());
    return layout;
}
const ResolvedLayout& wideLayout() {
    static const ResolvedLayout layout = checkedLayout(wideDocument());
    return layout;
}

// The first page's frame and its middle.
Rect firstPageFrame(const DesignDocument& document, const ResolvedLayout& layout) {
    return layout[document.pages.front()]->globalFrame;
}
Point middle(const Rect& frame) {
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

// Left of and above every page: nothing lies there.
constexpr Point overNothing{-10'000, -10'000};

// A point on the first page that no node but the page covers. The canvas does not pick pages, so nothing
// answers; a walk of the whole tree would try every node of every page to learn that.
Point overFirstPageBackground() {
    const ResolvedLayout& layout = balancedLayout();
    const Rect page = firstPageFrame(balancedDocument(), layout);
    for (double y = page.y + 1; y < page.maxY(); y += 9) {
        for (double x = page.x + 1; x < page.maxX(); x += 9) {
            const auto holds = [point = Point{x, y}](const auto& entry) {
                return entry.second.globalFrame.contains(point);
            };
            if (std::count_if(layout.nodesById.begin(), layout.nodesById.end(), holds) == 1) {
                return {x, y};
            }
        }
    }
    return overNothing;
}

enum class HitFigure { time, integrityRatio };

// The time reported is the hit test's alone, the document proven as on the canvas. For the ratio the check in
// the same iteration is the whole-tree one a document read from a file gets; it leaves its proof, so the hit
// test's own check still costs what it costs on the canvas.
void BM_HitTest(benchmark::State& state, Point (*point)(), HitFigure figure, double limit) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const Point tested = point();
    constexpr HitTestOptions canvasOptions{true, false};
    if (HitTestEngine().hitTest(tested, document, layout, canvasOptions)) {
        state.SkipWithError("the point lies over a node");
    }
    double integritySeconds = 0;
    double hitSeconds = 0;
    for (auto _ : state) {
        if (figure == HitFigure::integrityRatio) {
            document.integrityProof.clear();
        }
        const auto integrityStart = Clock::now();
        document.validateTreeIntegrity();
        benchmark::ClobberMemory();
        integritySeconds += secondsSince(integrityStart);

        const auto hitStart = Clock::now();
        benchmark::DoNotOptimize(HitTestEngine().hitTest(tested, document, layout, canvasOptions));
        const double seconds = secondsSince(hitStart);
        hitSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["integrity_ratio"] = hitSeconds / integritySeconds;
    if (figure == HitFigure::time) {
        setFigure(state, "time", limit, "ms");
    } else {
        setFigure(state, "integrity_ratio", limit, "x");
    }
}
Point pointOverNothing() {
    return overNothing;
}
BENCHMARK_CAPTURE(BM_HitTest, over_nothing, &pointOverNothing, HitFigure::time, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, over_nothing_against_integrity, &pointOverNothing, HitFigure::integrityRatio, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// A miss over a page, against the whole-tree check.
BENCHMARK_CAPTURE(BM_HitTest, over_page_background_against_integrity, &overFirstPageBackground,
                  HitFigure::integrityRatio, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A marquee over the whole first page; the other nine pages are walked without taking anything.
void BM_SelectNodesOverAPage(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const Rect marquee = firstPageFrame(document, layout);
    if (MarqueeSelectionEngine().selectNodes(marquee, document, layout).empty()) {
        state.SkipWithError("the marquee takes nothing");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MarqueeSelectionEngine().selectNodes(marquee, document, layout));
    }
    setFigure(state, "time", 5, "ms");
}
BENCHMARK(BM_SelectNodesOverAPage)->Name("BM_SelectNodesOverAPage/balanced")->Unit(benchmark::kMicrosecond);

void BM_CommentTarget(benchmark::State& state, const DesignDocument& (*document)(),
                      const ResolvedLayout& (*layout)()) {
    const CommentAnchorResolver resolver{32};
    const Point point = middle(firstPageFrame(document(), layout()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.targetNodeId(point, document(), layout()));
    }
    setFigure(state, "time", 5, "ms");
}
BENCHMARK_CAPTURE(BM_CommentTarget, balanced, &balancedDocument, &balancedLayout)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommentTarget, wide, &wideDocument, &wideLayout)->Unit(benchmark::kMicrosecond);

// What the proposal inside the wide row needs at least: each child of the row looked up in the document and
// its frame in the layout, in list order. Returns how many frames hold the point, so nothing is left out.
std::size_t bareChildLookups(const DesignDocument& document, const ResolvedLayout& layout,
                             const NodeID& parentId, Point point) {
    std::size_t holding = 0;
    for (const NodeID& childId : document.find(parentId)->children) {
        const DesignNode* child = document.find(childId);
        const ResolvedNodeLayout* entry = child != nullptr ? layout[child->id] : nullptr;
        holding += entry != nullptr && entry->globalFrame.contains(point) ? 1 : 0;
    }
    return holding;
}

// A drag of one text over the wide row, the pointer near the page's right edge: the proposal lists the row's
// 10,000 children as candidates and scans them up to the pointer. Its floor is a document and a layout lookup
// per child, some 20,000 probes of tables far larger than the caches. Pinned to two cores of a busy machine
// the bare lookups took 0.54 ms and the proposal 0.85 to 1.15 ms from run to run (1.56 times the lookups), so
// a fixed 1 ms judged the machine's load more than the proposal. The figure is the proposal against those
// lookups in the same iteration.
void BM_DropProposalInsideWideRow(benchmark::State& state) {
    const DesignDocument& document = wideDocument();
    const ResolvedLayout& layout = wideLayout();
    const Rect page = firstPageFrame(document, layout);
    const Rect row = layout[NodeID("row")]->globalFrame;
    const Point pointer{std::min(page.maxX(), row.maxX()) - 1, row.y + row.height / 2};
    const DragController drag;
    const NodeID dragged("text-0");
    const DragSession session = drag.update(
        drag.beginDrag({dragged}, middle(layout[dragged]->globalFrame), document, layout), pointer);
    const DropNegotiator negotiator;
    const DropProposal proposal = negotiator.proposal(session, document, layout);
    if (proposal.kind != DropProposalKind::reorderInsideFlow) {
        state.SkipWithError("the pointer is not over the row");
        return;
    }
    double lookupSeconds = 0;
    double proposalSeconds = 0;
    for (auto _ : state) {
        const auto lookupStart = Clock::now();
        benchmark::DoNotOptimize(bareChildLookups(document, layout, NodeID("row"), pointer));
        lookupSeconds += secondsSince(lookupStart);

        const auto proposalStart = Clock::now();
        benchmark::DoNotOptimize(negotiator.proposal(session, document, layout));
        const double seconds = secondsSince(proposalStart);
        proposalSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["index"] = static_cast<double>(*proposal.insertionIndex);
    state.counters["lookup_ratio"] = proposalSeconds / lookupSeconds;
    setFigure(state, "lookup_ratio", 2, "x");
}
BENCHMARK(BM_DropProposalInsideWideRow)
    ->Name("BM_DropProposal/inside_wide_row")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

std::size_t depthOf(const DesignDocument& document, const DesignNode& node) {
    std::size_t depth = 0;
    for (const DesignNode* current = &node; current != nullptr && current->parentId; ++depth) {
        current = document.find(*current->parentId);
    }
    return depth;
}

// How many rows and columns other than `except` hold the point.
std::size_t flowsHolding(const DesignDocument& document, const ResolvedLayout& layout, Point point,
                         const NodeID& except) {
    return static_cast<std::size_t>(
        std::count_if(layout.nodesById.begin(), layout.nodesById.end(), [&](const auto& entry) {
            const DesignNode* node = document.find(entry.first);
            return node != nullptr && !(node->id == except) &&
                   node->authored.layout.direction != LayoutDirection::freeform &&
                   entry.second.globalFrame.contains(point);
        }));
}

// Whether every ancestor of `node` holds the point. A drop's search walks down only through nodes holding the
// pointer, and a freeform parent's children may lie outside it, so a node elsewhere is never reached.
bool onPointerPath(const DesignDocument& document, const ResolvedLayout& layout, const DesignNode& node,
                   Point point) {
    for (const DesignNode* current = &node; current->parentId;) {
        current = document.find(*current->parentId);
        const ResolvedNodeLayout* entry = current != nullptr ? layout[current->id] : nullptr;
        if (entry == nullptr || !entry->globalFrame.contains(point)) {
            return false;
        }
    }
    return true;
}

// The balanced document with one of its deepest frames turned into a freeform card, and a node of the last
// page dragged to the card's middle. Of the deepest frames that the drop's search reaches at their middle,
// the card is the one whose middle the fewest rows and columns cover.
struct CardDrop {
    DesignDocument document;
    ResolvedLayout layout;
    DragSession session;
    NodeID card;
    std::size_t depth = 0;
    std::size_t flowsOver = 0;
};

CardDrop deepCardDrop() {
    const DesignDocument& balanced = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    struct Candidate {
        std::size_t depth;
        std::size_t flows;
        NodeID id;
    };
    std::optional<Candidate> chosen;
    for (const auto& [id, entry] : layout.nodesById) {
        const DesignNode* node = balanced.find(id);
        const Point centre = middle(entry.globalFrame);
        if (node == nullptr || node->type != NodeType::frame || node->children.empty() ||
            !onPointerPath(balanced, layout, *node, centre)) {
            continue;
        }
        const Candidate candidate{depthOf(balanced, *node), flowsHolding(balanced, layout, centre, id), id};
        if (!chosen || candidate.depth > chosen->depth ||
            (candidate.depth == chosen->depth &&
             (candidate.flows < chosen->flows ||
              (candidate.flows == chosen->flows && candidate.id < chosen->id)))) {
            chosen = candidate;
        }
    }
    if (!chosen) {
        return {};
    }
    CardDrop drop{balanced, {}, {}, chosen->id, chosen->depth, chosen->flows};
    drop.document.nodesById.update(drop.card, [](DesignNode& node) {
        node.type = NodeType::card;
        node.name = "Deep card";
        node.authored.layout.direction = LayoutDirection::freeform;
    });
    drop.layout = LayoutEngine().layout(drop.document, viewport);
    // The last node of the last page (p10-n999 at full size).
    const NodeID dragged("p" + std::to_string(balanced.pages.size()) + "-n999");
    const DragController drag;
    drop.session = drag.update(
        drag.beginDrag({dragged}, middle(drop.layout[dragged]->globalFrame), drop.document, drop.layout),
        middle(drop.layout[drop.card]->globalFrame));
    return drop;
}

// The walk down the pointer's path to a card at the deepest level. A row or column holding the pointer takes
// a drop before a card does, and one of them holds the middle of each deepest frame of the generated pages:
// that outcome also lists the row's children, so it costs more than the overlay one. The outcome depends on
// the fixture alone, so it is checked once rather than reported as a figure.
void BM_DropProposalOverDeepCard(benchmark::State& state) {
    static const CardDrop drop = deepCardDrop();
    const DropNegotiator negotiator;
    const DropProposal proposal = negotiator.proposal(drop.session, drop.document, drop.layout);
    const bool cardTakesIt = proposal.targetParentId == drop.card;
    const bool flowTakesIt = proposal.kind == DropProposalKind::insertIntoFlow;
    if (drop.card.rawValue().empty() || (drop.flowsOver == 0 ? !cardTakesIt : !flowTakesIt)) {
        state.SkipWithError("the drop does not go where the card's place says");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(negotiator.proposal(drop.session, drop.document, drop.layout));
    }
    state.counters["card_depth"] = static_cast<double>(drop.depth);
    state.counters["flows_over_card"] = static_cast<double>(drop.flowsOver);
    setFigure(state, "time", 0.2, "ms");
}
BENCHMARK(BM_DropProposalOverDeepCard)
    ->Name("BM_DropProposal/balanced_deep_card")
    ->Unit(benchmark::kMicrosecond);

// The frames drawn on every pointer move of a 100-node drag.
void BM_DragPreview(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    std::vector<NodeID> dragged;
    for (std::size_t index = 1; dragged.size() < 100; ++index) {
        dragged.emplace_back("p1-n" + std::to_string(index));
    }
    const DragController drag;
    const DragSession session = drag.update(drag.beginDrag(dragged, {0, 0}, document, layout), {13, -7});
    for (auto _ : state) {
        benchmark::DoNotOptimize(drag.preview(session));
    }
    setFigure(state, "time", 50, "us");
}
BENCHMARK(BM_DragPreview)->Name("BM_DragPreview/100_nodes")->Unit(benchmark::kMicrosecond);

// The canvas's own reducer.
const CanvasInteractionReducer canvasReducer{2, HitTestOptions{true, false}};

// A drag from the origin of the first `count` nodes of the first page; a single node is one in a row or
// column, so that its drop proposal searches the tree instead of stopping at its freeform parent.
DragSession balancedDrag(std::size_t count) {
    const DesignDocument& document = balancedDocument();
    const auto inFlowOfRowOrColumn = [&document](const NodeID& id) {
        const DesignNode* node = document.find(id);
        const DesignNode* parent =
            node != nullptr && node->parentId ? document.find(*node->parentId) : nullptr;
        return parent != nullptr && parent->authored.layout.direction != LayoutDirection::freeform;
    };
    std::vector<NodeID> dragged;
    for (std::size_t index = 1; dragged.size() < count && index < 1'000; ++index) {
        NodeID id("p1-n" + std::to_string(index));
        if (count > 1 || inFlowOfRowOrColumn(id)) {
            dragged.push_back(std::move(id));
        }
    }
    return DragController().beginDrag(dragged, {0, 0}, document, balancedLayout());
}

// A pointer move while dragging: the preview of every dragged node and a drop proposal.
void BM_ReduceWhileDragging(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const CanvasInteractionState dragging =
        CanvasInteractionState::dragging(balancedDrag(static_cast<std::size_t>(state.range(0))));
    const CanvasInteractionEvent moved =
        CanvasInteractionEvent::pointerMoved(middle(firstPageFrame(document, layout)));
    const SelectionState selection;
    const CanvasInteractionTransition first =
        canvasReducer.reduce(dragging, moved, document, layout, selection);
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvasReducer.reduce(dragging, moved, document, layout, selection));
    }
    state.counters["proposal"] = first.dropProposal ? 1 : 0;
    setFigure(state, "time", 1, "ms");
}
BENCHMARK(BM_ReduceWhileDragging)
    ->Name("BM_ReducePointerMoved/dragging")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

// A pointer move in idle hit-tests for the hover, over a node of the first page.
void BM_ReduceIdleMove(benchmark::State& state) {
    const DesignDocument& document = balancedDocument();
    const ResolvedLayout& layout = balancedLayout();
    const CanvasInteractionEvent moved =
        CanvasInteractionEvent::pointerMoved(middle(firstPageFrame(document, layout)));
    const CanvasInteractionState idle = CanvasInteractionState::idle();
    const SelectionState selection;
    const CanvasInteractionTransition first = canvasReducer.reduce(idle, moved, document, layout, selection);
    if (first.state == CanvasInteractionState::hovering(std::nullopt)) {
        state.SkipWithError("the pointer rests over no node");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvasReducer.reduce(idle, moved, document, layout, selection));
    }
    setFigure(state, "time", 1, "ms");
}
BENCHMARK(BM_ReduceIdleMove)->Name("BM_ReducePointerMoved/idle")->Unit(benchmark::kMicrosecond);

enum class Snap { move, resize };

// A small frame in the middle of the first page against the six lines of every visible node.
void BM_Snap(benchmark::State& state, Snap kind, const DesignDocument& (*document)(),
             const ResolvedLayout& (*layout)()) {
    const SnapEngine engine{6};
    const Point centre = middle(firstPageFrame(document(), layout()));
    const Rect frame{centre.x + 0.5, centre.y + 0.5, 37, 23};
    const std::unordered_set<NodeID> excluding;
    for (auto _ : state) {
        if (kind == Snap::move) {
            benchmark::DoNotOptimize(engine.snapMove(frame, excluding, document(), layout()));
        } else {
            benchmark::DoNotOptimize(engine.snapResize(frame, ResizeHandle::topLeading, excluding, document(),
                                                       layout(), Size{8, 8}));
        }
    }
    state.counters["nodes"] = static_cast<double>(layout().size());
    setFigure(state, "time", 1, "ms");
}
BENCHMARK_CAPTURE(BM_Snap, move_balanced, Snap::move, &balancedDocument, &balancedLayout)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Snap, resize_balanced, Snap::resize, &balancedDocument, &balancedLayout)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Snap, move_wide, Snap::move, &wideDocument, &wideLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Snap, resize_wide, Snap::resize, &wideDocument, &wideLayout)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench

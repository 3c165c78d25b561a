// The canvas's live previews over the 10-page balanced document: a drag step (the reducer, snapping and
// bounding of the dragged node, its distances to every other node and to its container, its travel label)
// runs on every pointer move while dragging, and must cost about as little on a 100-page document; a resize
// step
// re-lays out and redraws a copy of the whole document on every pointer move while resizing, and must cost
// little more than the layout and drawing the session does after the commit; a flow drop lays out a copy
// once per proposal. The document is laid out and drawn before timing, as the canvas receives it.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/FlowDropPreview.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Size previewPageSize{1440, 900};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the canvas holds for a document: checked, laid out and drawn once.
CanvasInputs canvasInputsOf(DesignDocument document) {
    CanvasInputs made;
    made.document = std::move(document);
    made.document.validateTreeIntegrity();
    made.layout = LayoutEngine().layout(made.document, previewPageSize);
    made.commands = RenderCommandBuilder().buildCommands(made.document, made.layout);
    made.pageSize = previewPageSize;
    return made;
}

const CanvasInputs& balancedInputs() {
    static const CanvasInputs inputs = canvasInputsOf(balancedDocument());
    return inputs;
}

// The balanced document of 100 pages, 100,000 nodes.
const CanvasInputs& largeBalancedInputs() {
    static const CanvasInputs inputs = canvasInputsOf(test_support::balanced(scaled(100)));
    return inputs;
}

// The first laid-out node whose parent lays it out as `direction`: a freeform child is dragged and resized
// by position, a row child reflows its siblings.
std::optional<NodeID> childOf(LayoutDirection direction, const CanvasInputs& inputs = balancedInputs()) {
    for (const auto& entry : inputs.document.nodesById) {
        const NodeID& id = entry.key;
        const DesignNode* parent =
            entry.value->parentId ? inputs.document.find(*entry.value->parentId) : nullptr;
        if (parent != nullptr && parent->type != NodeType::page && parent->children.size() > 1 &&
            parent->authored.layout.direction == direction && inputs.layout[id] != nullptr) {
            return id;
        }
    }
    return std::nullopt;
}

// Of the laid-out children of freeform containers, the widest: its lines lie far apart across the page, with
// many other nodes' lines between them.
std::optional<NodeID> widestFreeformChild(const CanvasInputs& inputs) {
    std::optional<NodeID> widest;
    double widestWidth = 0;
    for (const auto& entry : inputs.document.nodesById) {
        const DesignNode* parent =
            entry.value->parentId ? inputs.document.find(*entry.value->parentId) : nullptr;
        const auto* laidOut = inputs.layout[entry.key];
        if (parent != nullptr && parent->type != NodeType::page &&
            parent->authored.layout.direction == LayoutDirection::freeform && laidOut != nullptr &&
            laidOut->globalFrame.width > widestWidth) {
            widest = entry.key;
            widestWidth = laidOut->globalFrame.width;
        }
    }
    return widest;
}

Point centreOf(const NodeID& id, const CanvasInputs& inputs = balancedInputs()) {
    const Rect& frame = inputs.layout[id]->globalFrame;
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

CanvasController previewController(const NodeID& selected, const CanvasInputs& held = balancedInputs()) {
    CanvasController controller;
    CanvasInputs inputs = held;
    inputs.selection = SelectionState(std::vector<NodeID>{selected});
    controller.setInputs(std::move(inputs));
    return controller;
}

// Which node a drag step moves.
enum class Dragged { firstFreeformChild, widestFreeformChild };

// `inputs` names the document, so that each row builds only its own.
void BM_DragStep(benchmark::State& state, const CanvasInputs& (*inputs)(), Dragged which,
                 double limitMilliseconds) {
    const std::optional<NodeID> dragged = which == Dragged::widestFreeformChild
                                              ? widestFreeformChild(inputs())
                                              : childOf(LayoutDirection::freeform, inputs());
    if (!dragged) {
        state.SkipWithError("no freeform child");
        return;
    }
    CanvasController controller = previewController(*dragged, inputs());
    const Point press = centreOf(*dragged, inputs());
    CanvasControllerTestAccess::setGesture(
        controller,
        {TransientGesture::Drag{DragController().beginDrag({*dragged}, press, controller.inputs().document,
                                                           controller.inputs().layout),
                                std::nullopt,
                                std::nullopt,
                                {}}});
    int step = 0;
    for (auto _ : state) {
        ++step;
        const Point pointer{press.x + step % 40, press.y + step % 30};
        controller.applyInteraction(CanvasInteractionEvent::pointerMoved(pointer), {});
        // What the page content shows of the step besides the node: its distances and its travel label.
        benchmark::DoNotOptimize(controller.measurementLabels(controller.displayLayout(), 1));
        benchmark::DoNotOptimize(controller.interactionFeedbackLabels(1));
    }
    setFigure(state, "time", limitMilliseconds, "ms");
}

enum class ResizeFigure { time, layoutRatio };

// The ratio compares one resize step with one layout and one drawing of the same document, timed in the same
// iteration, so that the machine's speed cancels out.
void BM_ResizeStep(benchmark::State& state, ResizeFigure figure, double limit) {
    const std::optional<NodeID> resized = childOf(LayoutDirection::freeform);
    if (!resized) {
        state.SkipWithError("no freeform child");
        return;
    }
    CanvasController controller = previewController(*resized);
    const CanvasInputs& inputs = controller.inputs();
    const Rect& frame = inputs.layout[*resized]->globalFrame;
    const Point handle{frame.maxX(), frame.maxY()};
    double stepSeconds = 0;
    double layoutSeconds = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const auto stepStart = Clock::now();
        controller.updateResize(*resized, ResizeHandle::bottomTrailing, handle,
                                {handle.x + 10 + step % 20, handle.y + 10 + step % 15});
        benchmark::DoNotOptimize(controller.resizeDocumentPreview());
        const double seconds = secondsSince(stepStart);
        stepSeconds += seconds;
        state.SetIterationTime(seconds);
        if (controller.resizeDocumentPreview() == nullptr) {
            state.SkipWithError("the resize has no preview");
            return;
        }
        if (figure == ResizeFigure::layoutRatio) {
            const auto layoutStart = Clock::now();
            const ResolvedLayout layout = LayoutEngine().layout(inputs.document, inputs.pageSize);
            benchmark::DoNotOptimize(RenderCommandBuilder().buildCommands(inputs.document, layout));
            layoutSeconds += secondsSince(layoutStart);
        }
    }
    if (figure == ResizeFigure::time) {
        setFigure(state, "time", limit, "ms");
        return;
    }
    state.counters["layout_ratio"] = stepSeconds / layoutSeconds;
    setFigure(state, "layout_ratio", limit, "x");
}

void BM_FlowDropPreview(benchmark::State& state) {
    const std::optional<NodeID> moved = childOf(LayoutDirection::row);
    if (!moved) {
        state.SkipWithError("no row child");
        return;
    }
    const CanvasInputs inputs = previewController(*moved).inputs();
    const DesignNode* node = inputs.document.find(*moved);
    DropProposal proposal;
    proposal.kind = DropProposalKind::reorderInsideFlow;
    proposal.nodeId = *moved;
    proposal.targetParentId = node->parentId;
    proposal.positioning = PositioningMode::inFlow;
    // The canvas's own preview of a drag's proposal, without the drag.
    const FlowDropPreview preview;
    std::int64_t index = 0;
    for (auto _ : state) {
        // A new place each step: the canvas lays the copy out once per proposal change.
        index = 1 - index;
        proposal.insertionIndex = index;
        if (preview.layout(&proposal, inputs, 1) == nullptr) {
            state.SkipWithError("the proposal has no preview");
            return;
        }
    }
    setFigure(state, "time", 8, "ms");
}

} // namespace

BENCHMARK_CAPTURE(BM_DragStep, balanced, balancedInputs, Dragged::firstFreeformChild, 3)
    ->Unit(benchmark::kMillisecond);
// A pointer move comes every 8 to 16 ms; a step within 3 ms leaves the frame its painting whatever the
// document's size, so the 100-page document is held to the same figure as the 10-page one.
BENCHMARK_CAPTURE(BM_DragStep, balanced_100k, largeBalancedInputs, Dragged::firstFreeformChild, 3)
    ->Unit(benchmark::kMillisecond);
// The same for a frame thousands of points wide: only the lines near each of its own are snapping's to
// look at, not every line across its width.
BENCHMARK_CAPTURE(BM_DragStep, balanced_100k_wide, largeBalancedInputs, Dragged::widestFreeformChild, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizeStep, balanced, ResizeFigure::time, 12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizeStep, balanced_against_layout, ResizeFigure::layoutRatio, 1.5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlowDropPreview)->Name("BM_FlowDropPreview/balanced")->Unit(benchmark::kMillisecond);

} // namespace zentik::bench

// How the cost of a patch's operation grows: each `createFrame` of a patch is built, validated and applied on
// the working document, and the tree is checked after it, so an operation must cost what it changes, not what
// the document holds. Both comparisons time the two sides in the same iteration, so the ratio does not depend
// on the machine's mood between benchmarks:
// - 1,000 operations on the generated 10,000-node document against the same on its first 1,000-node page;
// - 16,000 operations on the 10,000-node document against 1,000, per operation;
// and both again with every frame under the first page, as an agent that fills one page sends them: a parent
// whose list grows by thousands must not make each addition cost the list. Moving every child out of a row of
// 16,000, last first, costs per move what it costs out of a row of 1,000: neither the list left nor the list
// joined is copied or read whole for each move.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignAI/AIPatch.hpp"
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A patch applies to a project that was read from its file, and reading checks the whole tree once; the
// documents here are checked the same way first, so that the timed patches measure their operations only.
DesignDocument checkedAsRead(DesignDocument document) {
    document.integrityProof.clear();
    document.validateTreeIntegrity();
    return document;
}

const DesignDocument& largeDocument() {
    static const DesignDocument document = checkedAsRead(balancedDocument());
    return document;
}

// The balanced document with its first page only: the same shapes at a tenth of the size.
const DesignDocument& onePageDocument() {
    static const DesignDocument document = [] {
        DesignDocument result = balancedDocument();
        const std::vector<NodeID> laterPages(result.pages.begin() + 1, result.pages.end());
        for (const NodeID& page : laterPages) {
            result.removeNode(page);
        }
        return checkedAsRead(std::move(result));
    }();
    return document;
}

// Where a patch puts its frames.
enum class FramePlacement { spread, underFirstPage };

// The parents the frames take in turn: the document's pages and frames in table order, or its first page.
std::vector<NodeID> frameParents(const DesignDocument& document, FramePlacement placement) {
    if (placement == FramePlacement::underFirstPage) {
        return {document.pages.front()};
    }
    std::vector<NodeID> parents;
    for (const auto& entry : document.nodesById) {
        if (entry.value->type == NodeType::page || entry.value->type == NodeType::frame) {
            parents.push_back(entry.key);
        }
    }
    return parents;
}

// `count` frames over the parents the placement names.
AIPatch createFrames(const DesignDocument& document, std::size_t count, FramePlacement placement) {
    const std::vector<NodeID> parents = frameParents(document, placement);
    AIPatch patch;
    patch.summary = "Generated frames";
    const NodeType type = CreateElementPayload::typeFor("createFrame");
    for (std::size_t index = 0; index < count; ++index) {
        patch.operations.emplace_back(CreateElementPayload(
            "createFrame", type, NodeID("made-" + std::to_string(index)), "Frame " + std::to_string(index),
            parents[index % parents.size()], std::nullopt, CreateElementPayload::defaultLayout(type),
            CreateElementPayload::defaultStyle(type), std::nullopt));
    }
    return patch;
}

// A `reparentNode` of every child of the row to the page, the last child first.
AIPatch moveRowChildrenToPage(const DesignDocument& document) {
    const DesignNode& row = *document.find(NodeID("row"));
    AIPatch patch;
    patch.summary = "Generated moves";
    for (auto child = row.children.rbegin(); child != row.children.rend(); ++child) {
        patch.operations.emplace_back(ReparentNodePayload(*child, *row.parentId, std::nullopt));
    }
    return patch;
}

// One application of the patch on the road to a commit, as `zentik patch apply` runs it.
double secondsToApply(const AIPatchProcessor& processor, const AIPatch& patch,
                      const DesignDocument& document) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(processor.preview(patch, document));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One side of a comparison: a patch of `count` operations applied to `document`.
struct PatchRun {
    std::string name;
    const DesignDocument& document;
    std::size_t count;
    AIPatch patch;
};

PatchRun framesRun(std::string name, const DesignDocument& document, std::size_t count,
                   FramePlacement placement) {
    AIPatch patch = createFrames(document, count, placement);
    return PatchRun{std::move(name), document, count, std::move(patch)};
}

// Times both sides in each iteration; reports each side's milliseconds per operation and, as the figure, the
// compared side's cost per operation over the baseline's.
void comparePerOperationCost(benchmark::State& state, const PatchRun& baseline, const PatchRun& compared,
                             const std::string& ratioName) {
    const AIPatchProcessor processor;
    const AIPatch& baselinePatch = baseline.patch;
    const AIPatch& comparedPatch = compared.patch;
    double baselineSeconds = 0;
    double comparedSeconds = 0;
    for (auto _ : state) {
        baselineSeconds += secondsToApply(processor, baselinePatch, baseline.document);
        comparedSeconds += secondsToApply(processor, comparedPatch, compared.document);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double baselinePerOperation = baselineSeconds / iterations / static_cast<double>(baseline.count);
    const double comparedPerOperation = comparedSeconds / iterations / static_cast<double>(compared.count);
    state.counters[baseline.name + "_ms_per_op"] = baselinePerOperation * 1e3;
    state.counters[compared.name + "_ms_per_op"] = comparedPerOperation * 1e3;
    state.counters[ratioName] = comparedPerOperation / baselinePerOperation;
    setFigure(state, ratioName, 1.5, "x");
}

void BM_PatchOperationCostByDocumentSize(benchmark::State& state, FramePlacement placement) {
    comparePerOperationCost(state, framesRun("small", onePageDocument(), 1'000, placement),
                            framesRun("large", largeDocument(), 1'000, placement), "size_ratio");
}
BENCHMARK_CAPTURE(BM_PatchOperationCostByDocumentSize, createFrame, FramePlacement::spread)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatchOperationCostByDocumentSize, createFrameUnderOnePage,
                  FramePlacement::underFirstPage)
    ->Unit(benchmark::kMillisecond);

void BM_PatchOperationCostByPatchSize(benchmark::State& state, FramePlacement placement) {
    comparePerOperationCost(state, framesRun("short", largeDocument(), 1'000, placement),
                            framesRun("long", largeDocument(), 16'000, placement), "length_ratio");
}
BENCHMARK_CAPTURE(BM_PatchOperationCostByPatchSize, createFrame, FramePlacement::spread)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatchOperationCostByPatchSize, createFrameUnderOnePage, FramePlacement::underFirstPage)
    ->Unit(benchmark::kMillisecond);

// A row of `count` texts on a page, checked as read.
const DesignDocument& rowDocument(std::size_t count) {
    static std::map<std::size_t, DesignDocument> documents;
    auto [place, isNew] = documents.try_emplace(count);
    if (isNew) {
        place->second = checkedAsRead(test_support::wide(count));
    }
    return place->second;
}

void BM_PatchMovesOutOfOneParent(benchmark::State& state) {
    const auto moves = [](std::string name, std::size_t count) {
        const DesignDocument& document = rowDocument(count);
        return PatchRun{std::move(name), document, count, moveRowChildrenToPage(document)};
    };
    comparePerOperationCost(state, moves("short", 1'000), moves("long", 16'000), "length_ratio");
}
BENCHMARK(BM_PatchMovesOutOfOneParent)
    ->Name("BM_PatchOperationCostByPatchSize/reparentOutOfOneRow")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

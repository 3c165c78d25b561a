// How the cost of a patch's operation grows: each `createFrame` of a patch is built, validated and applied on
// the working document, and the tree is checked after it, so an operation must cost what it changes, not what
// the document holds. Both comparisons time the two sides in the same iteration, so the ratio does not depend
// on the machine's mood between benchmarks:
// - 1,000 operations on the generated 10,000-node document against the same on its first 1,000-node page;
// - 16,000 operations on the 10,000-node document against 1,000, per operation.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignAI/AIPatch.hpp"
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The balanced document with its first page only: the same shapes at a tenth of the size.
const DesignDocument& onePageDocument() {
    static const DesignDocument document = [] {
        DesignDocument result = balancedDocument();
        const std::vector<NodeID> laterPages(result.pages.begin() + 1, result.pages.end());
        for (const NodeID& page : laterPages) {
            result.removeNode(page);
        }
        result.integrityProof.clear(); // as if read from a file
        return result;
    }();
    return document;
}

// `count` frames spread over the document's pages and frames in table order.
AIPatch createFrames(const DesignDocument& document, std::size_t count) {
    std::vector<NodeID> parents;
    for (const auto& entry : document.nodesById) {
        if (entry.value->type == NodeType::page || entry.value->type == NodeType::frame) {
            parents.push_back(entry.key);
        }
    }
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

// One application of the patch on the road to a commit, as `zentik patch apply` runs it.
double secondsToApply(const AIPatchProcessor& processor, const AIPatch& patch,
                      const DesignDocument& document) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(processor.preview(patch, document));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PatchOperationCostByDocumentSize(benchmark::State& state) {
    constexpr std::size_t operationCount = 1'000;
    const AIPatchProcessor processor;
    const DesignDocument& small = onePageDocument();
    const DesignDocument& large = balancedDocument();
    const AIPatch smallPatch = createFrames(small, operationCount);
    const AIPatch largePatch = createFrames(large, operationCount);
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += secondsToApply(processor, smallPatch, small);
        largeSeconds += secondsToApply(processor, largePatch, large);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["small_ms_per_op"] = smallSeconds * 1e3 / iterations / operationCount;
    state.counters["large_ms_per_op"] = largeSeconds * 1e3 / iterations / operationCount;
    state.counters["size_ratio"] = largeSeconds / smallSeconds;
    setFigure(state, "size_ratio", 1.5, "x");
}
BENCHMARK(BM_PatchOperationCostByDocumentSize)
    ->Name("BM_PatchOperationCostByDocumentSize/createFrame")
    ->Unit(benchmark::kMillisecond);

void BM_PatchOperationCostByPatchSize(benchmark::State& state) {
    constexpr std::size_t shortCount = 1'000;
    constexpr std::size_t longCount = 16'000;
    const AIPatchProcessor processor;
    const DesignDocument& document = balancedDocument();
    const AIPatch shortPatch = createFrames(document, shortCount);
    const AIPatch longPatch = createFrames(document, longCount);
    double shortSeconds = 0;
    double longSeconds = 0;
    for (auto _ : state) {
        shortSeconds += secondsToApply(processor, shortPatch, document);
        longSeconds += secondsToApply(processor, longPatch, document);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["short_ms_per_op"] = shortSeconds * 1e3 / iterations / shortCount;
    state.counters["long_ms_per_op"] = longSeconds * 1e3 / iterations / longCount;
    state.counters["length_ratio"] = (longSeconds / longCount) / (shortSeconds / shortCount);
    setFigure(state, "length_ratio", 1.5, "x");
}
BENCHMARK(BM_PatchOperationCostByPatchSize)
    ->Name("BM_PatchOperationCostByPatchSize/createFrame")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

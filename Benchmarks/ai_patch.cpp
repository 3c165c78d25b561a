// A 1,000-operation patch on the generated 10,000-node document: building its transaction (each operation
// built, validated and applied on a working copy) against dispatching that transaction on a command bus.
// The transaction should cost at most about twice the dispatch.

#include "BenchmarkDocuments.hpp"
#include "DesignAI/AIPatch.hpp"
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignCommands/CommandBus.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

const std::size_t createCount = bench::scaled(600);
const std::size_t styleCount = bench::scaled(200);
const std::size_t layoutCount = bench::scaled(100);
const std::size_t moveCount = bench::scaled(50);
const std::size_t deleteCount = bench::scaled(50);
const std::size_t operationCount = createCount + styleCount + layoutCount + moveCount + deleteCount;

std::string createdId(std::size_t index) {
    return "bench-" + std::to_string(index);
}

// Pages and frames, the nodes new elements may go under, in page order.
std::vector<NodeID> containers(const DesignDocument& document) {
    std::vector<NodeID> result;
    for (const auto& entry : document.nodesById) {
        if (entry.value->type == NodeType::page || entry.value->type == NodeType::frame) {
            result.push_back(entry.key);
        }
    }
    return result;
}

// Operations that all apply: creations (ids follow from the names), style and layout updates of created
// nodes, moves among the first two children of distinct containers, then deletions of created nodes that
// nothing else touches.
AIPatch generatedPatch(const DesignDocument& document) {
    const std::vector<NodeID> parents = containers(document);
    AIPatch patch;
    patch.summary = "Generated changes";
    for (std::size_t index = 0; index < createCount; ++index) {
        const std::string op = index % 2 == 0 ? "createFrame" : "createText";
        const NodeType type = CreateElementPayload::typeFor(op);
        CreateElementPayload element(op, type, std::nullopt, "Bench " + std::to_string(index),
                                     parents[index % parents.size()], std::nullopt,
                                     CreateElementPayload::defaultLayout(type),
                                     CreateElementPayload::defaultStyle(type), std::nullopt);
        patch.operations.emplace_back(std::move(element));
    }
    for (std::size_t index = 0; index < styleCount; ++index) {
        patch.operations.emplace_back(
            UpdateStylePayload(createdId(index), StylePatch::withColors("#112233", std::nullopt, 0.5)));
    }
    for (std::size_t index = 0; index < layoutCount; ++index) {
        LayoutPatch layout;
        layout.width = Dimension::fixed(120);
        layout.gap = 4;
        patch.operations.emplace_back(UpdateLayoutPayload(createdId(styleCount + index), layout));
    }
    std::size_t moves = 0;
    for (const NodeID& parentId : parents) {
        const DesignNode* parent = document.find(parentId);
        if (moves == moveCount) {
            break;
        }
        if (parent->children.size() >= 2) {
            patch.operations.emplace_back(MoveAfterPayload(parent->children[0], parent->children[1]));
            ++moves;
        }
    }
    for (std::size_t index = createCount - deleteCount; index < createCount; ++index) {
        patch.operations.emplace_back(DeleteNodePayload(createdId(index)));
    }
    return patch;
}

struct Workload {
    DesignDocument document = bench::balancedDocument();
    AIPatch patch = generatedPatch(document);
    AIPatchProcessor processor;
};

const Workload& workload() {
    static const Workload shared;
    return shared;
}

void BM_AIPatchTransaction(benchmark::State& state) {
    const Workload& work = workload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(work.processor.transaction(work.patch, work.document));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * work.patch.operations.size()));
}
BENCHMARK(BM_AIPatchTransaction)->Unit(benchmark::kMillisecond);

void BM_AIPatchDispatch(benchmark::State& state) {
    const Workload& work = workload();
    const Transaction transaction = work.processor.transaction(work.patch, work.document);
    for (auto _ : state) {
        CommandBus bus(work.document);
        bus.dispatch(transaction);
        benchmark::DoNotOptimize(bus.document());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * transaction.commands.size()));
}
BENCHMARK(BM_AIPatchDispatch)->Unit(benchmark::kMillisecond);

// Both steps in one run, so their ratio does not depend on the machine's mood between benchmarks.
void BM_AIPatchTransactionOverDispatch(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Workload& work = workload();
    Clock::duration building{};
    Clock::duration dispatching{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const Transaction transaction = work.processor.transaction(work.patch, work.document);
        const auto built = Clock::now();
        CommandBus bus(work.document);
        bus.dispatch(transaction);
        benchmark::DoNotOptimize(bus.document());
        building += built - start;
        dispatching += Clock::now() - built;
    }
    const double seconds = std::chrono::duration<double>(building).count();
    state.counters["transaction_ops_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * operationCount) / seconds);
    state.counters["ratio"] =
        benchmark::Counter(seconds / std::chrono::duration<double>(dispatching).count());
}
BENCHMARK(BM_AIPatchTransactionOverDispatch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik

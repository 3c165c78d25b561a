// Editing cost on the 10,000-node document: one dispatched single-node edit (its validation, apply and both
// integrity checks), undo and redo (snapshot swaps), and the memory a long undo history holds, which stays
// small only while snapshots share every node and table part an edit does not touch.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "ResidentMemory.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The text nodes of the balanced document, in table order.
const std::vector<NodeID>& textNodeIds() {
    static const std::vector<NodeID> ids = [] {
        std::vector<NodeID> result;
        for (const auto& entry : balancedDocument().nodesById) {
            if (entry.value->type == NodeType::text) {
                result.push_back(entry.key);
            }
        }
        return result;
    }();
    return ids;
}

UpdateTextCommand textEdit(std::size_t index) {
    const std::vector<NodeID>& ids = textNodeIds();
    return UpdateTextCommand(ids[index % ids.size()], "Edit " + std::to_string(index));
}

// First in the program: the allocator has not yet kept memory from other benchmarks.
void BM_EditHistoryResidentGrowth(benchmark::State& state) {
    const std::size_t editCount = scaled(1'000);
    const DesignDocument& document = balancedDocument();
    std::vector<UpdateTextCommand> edits;
    edits.reserve(editCount);
    for (std::size_t index = 0; index < editCount; ++index) {
        edits.push_back(textEdit(index));
    }
    for (auto _ : state) {
        CommandBus bus(document);
        const std::size_t before = residentBytesAfterTrim();
        for (const UpdateTextCommand& edit : edits) {
            bus.dispatch(edit);
        }
        const std::size_t after = residentBytes();
        if (bus.undoCount() != editCount) {
            state.SkipWithError("an edit was not kept on the undo history");
        }
        state.counters["rss_growth_MB"] = static_cast<double>(after > before ? after - before : 0) / 1e6;
    }
    setFigure(state, "rss_growth_MB", 20, "MB");
}
// One repetition: later ones would reuse memory the first freed and report less than it held.
BENCHMARK(BM_EditHistoryResidentGrowth)
    ->Name("BM_EditHistoryResidentGrowth/balanced")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

void BM_DispatchTextEdit(benchmark::State& state) {
    CommandBus bus(balancedDocument());
    std::vector<UpdateTextCommand> edits;
    for (std::size_t index = 0; index < 64; ++index) {
        edits.push_back(textEdit(index));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        bus.dispatch(edits[next++ % edits.size()]);
    }
    setFigure(state, "time", 3, "ms");
}
BENCHMARK(BM_DispatchTextEdit)->Name("BM_DispatchTextEdit/balanced")->Unit(benchmark::kMicrosecond);

// Undo and redo are timed alone; the opposite step that restores the history runs outside the clock.
void BM_Undo(benchmark::State& state) {
    CommandBus bus(balancedDocument());
    bus.dispatch(textEdit(0));
    for (auto _ : state) {
        const auto start = Clock::now();
        bus.undo();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        bus.redo();
    }
    setFigure(state, "time", 10, "us");
}
BENCHMARK(BM_Undo)->Name("BM_Undo/balanced")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Redo(benchmark::State& state) {
    CommandBus bus(balancedDocument());
    bus.dispatch(textEdit(0));
    for (auto _ : state) {
        bus.undo();
        const auto start = Clock::now();
        bus.redo();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    setFigure(state, "time", 10, "us");
}
BENCHMARK(BM_Redo)->Name("BM_Redo/balanced")->UseManualTime()->Unit(benchmark::kMicrosecond);

// 1,000 moves in one transaction: each of the first leaves goes to the front of another container. Every move
// is validated against the working copy and checked after it, so each must cost what it changes. The bus
// starts from a checked document, as it does after its first dispatch.
void BM_DispatchMoveTransaction(benchmark::State& state) {
    static const DesignDocument checked = [] {
        DesignDocument document = balancedDocument();
        document.validateTreeIntegrity();
        return document;
    }();
    std::vector<NodeID> containers;
    std::vector<NodeID> leaves;
    for (const auto& entry : checked.nodesById) {
        const NodeType type = entry.value->type;
        if (type == NodeType::page || type == NodeType::frame) {
            containers.push_back(entry.key);
        } else if (entry.value->children.empty()) {
            leaves.push_back(entry.key);
        }
    }
    // The smoke run's document has fewer leaves than the full run moves.
    const std::size_t moveCount = std::min<std::size_t>(1'000, leaves.size());
    std::vector<AnyEditorCommand> moves;
    for (std::size_t index = 0; index < moveCount; ++index) {
        moves.emplace_back(
            ReparentNodeCommand(leaves[index], containers[(index * 7) % containers.size()], 0));
    }
    const Transaction transaction("Move", moves);
    for (auto _ : state) {
        CommandBus bus(checked);
        bus.dispatch(transaction);
        benchmark::DoNotOptimize(bus.document());
    }
    setFigure(state, "time", 50, "ms");
}
BENCHMARK(BM_DispatchMoveTransaction)
    ->Name("BM_DispatchMoveTransaction/balanced")
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

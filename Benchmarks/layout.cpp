// Layout runs on every change the editor shows; a deep chain of hug columns must not measure each subtree
// once per ancestor, and one row of 10,000 fixed 20x20 children (no wrap) must cost little more than placing
// them.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

constexpr Size viewport{1440, 900};

// A page holding one row that holds `count` fixed 20x20 rectangles.
const DesignDocument& fixedRowDocument() {
    static const DesignDocument document = [] {
        constexpr std::size_t count = 10'000;
        DesignDocument result = DesignDocument::empty("0.1");
        test_support::addRootPage(result, test_support::makePage("page-1", 300'000, 100));
        DesignNode row = test_support::makeNode("row", NodeType::row);
        row.authored.layout.direction = LayoutDirection::row;
        row.parentId = NodeID("page-1");
        std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries;
        for (std::size_t index = 0; index < count; ++index) {
            DesignNode cell = test_support::makeNode("cell-" + std::to_string(index), NodeType::rect);
            cell.authored.layout.width = Dimension::fixed(20);
            cell.authored.layout.height = Dimension::fixed(20);
            cell.parentId = row.id;
            row.children.push_back(cell.id);
            const NodeID cellId = cell.id;
            entries.emplace_back(cellId, std::make_shared<const DesignNode>(std::move(cell)));
        }
        result.nodesById.update(NodeID("page-1"),
                                [](DesignNode& page) { page.children.push_back(NodeID("row")); });
        const NodeID rowId = row.id;
        entries.emplace_back(rowId, std::make_shared<const DesignNode>(std::move(row)));
        entries.emplace_back(NodeID("page-1"), result.nodesById.findShared(NodeID("page-1")));
        result.nodesById = NodeTable::fromEntries(std::move(entries));
        return result;
    }();
    return document;
}

void BM_Layout(benchmark::State& state, const DesignDocument& (*document)(), double limitMs) {
    const DesignDocument& laidOut = document();
    const LayoutEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.layout(laidOut, viewport));
    }
    setFigure(state, "time", limitMs, "ms");
}
BENCHMARK_CAPTURE(BM_Layout, balanced, &balancedDocument, 5.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Layout, deep, &deepDocument, 2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Layout, fixedRow, &fixedRowDocument, 5.0)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zentik::bench

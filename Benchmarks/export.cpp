// Exports the editor and agents ask for: a busy page as SVG, and a full-screen page with local images as a
// retina PNG. Layouts are computed once before timing; each export builds its own render commands.

#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

constexpr Size viewport{1440, 900};

// Builds a page's node table in one step: adding nodes one at a time would copy the page's children list
// on every addition.
class PageBuilder {
  public:
    explicit PageBuilder(double width, double height) : page_(fixtures::makePage("page-1", width, height)) {
        page_.authored.style.fill = Paint("#FFFFFF");
    }

    void add(DesignNode node, double x, double y) {
        node.authored.layout.x = x;
        node.authored.layout.y = y;
        node.parentId = page_.id;
        page_.children.push_back(node.id);
        NodeID id = node.id;
        entries_.emplace_back(std::move(id), std::make_shared<const DesignNode>(std::move(node)));
    }

    DesignDocument build(AssetStore assets = {}) && {
        DesignDocument document = DesignDocument::empty("0.1");
        document.pages.push_back(page_.id);
        NodeID pageId = page_.id;
        entries_.emplace_back(std::move(pageId), std::make_shared<const DesignNode>(std::move(page_)));
        document.nodesById = NodeTable::fromEntries(std::move(entries_));
        document.assets = std::move(assets);
        return document;
    }

  private:
    DesignNode page_;
    std::vector<std::pair<NodeID, NodeTable::ValuePointer>> entries_;
};

DesignNode sizedNode(const std::string& id, NodeType type, double width, double height) {
    DesignNode node = fixtures::makeNode(id, type);
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

DesignNode filledRect(const std::string& id, double width, double height, const char* color) {
    DesignNode node = sizedNode(id, NodeType::rect, width, height);
    node.authored.style.fill = Paint(color);
    node.authored.style.cornerRadius = 4;
    return node;
}

DesignNode textNode(const std::string& id, const std::string& text) {
    DesignNode node = fixtures::makeNode(id, NodeType::text);
    node.authored.text = text;
    node.authored.style.fontSize = 14;
    return node;
}

// A document laid out once, with what its exports need.
struct ExportFixture {
    DesignDocument document;
    ResolvedLayout layout;
    std::optional<std::filesystem::path> workspace;
};

// 10,000 drawable nodes on one page: rects, ellipses and texts in a grid.
const ExportFixture& busyPage() {
    static const ExportFixture fixture = [] {
        constexpr int columns = 100;
        PageBuilder page(4000, 4000);
        for (int index = 0; index < 10'000; ++index) {
            const std::string id = "node-" + std::to_string(index);
            const double x = (index % columns) * 40.0;
            const double y = (index / columns) * 40.0;
            switch (index % 3) {
            case 0:
                page.add(filledRect(id, 30, 30, "#3366FF"), x, y);
                break;
            case 1: {
                DesignNode ellipse = sizedNode(id, NodeType::ellipse, 30, 30);
                ellipse.authored.style.fill = Paint("#FF6633");
                ellipse.authored.style.stroke = Paint("#000000");
                page.add(std::move(ellipse), x, y);
                break;
            }
            default:
                page.add(textNode(id, "Cell " + std::to_string(index) + " & <more>"), x, y);
                break;
            }
        }
        DesignDocument document = std::move(page).build();
        ResolvedLayout layout = LayoutEngine().layout(document, viewport);
        return ExportFixture{std::move(document), std::move(layout), std::nullopt};
    }();
    return fixture;
}

// A temporary folder removed with everything in it when the program ends.
class TemporaryWorkspace {
  public:
    TemporaryWorkspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentik-bench-XXXXXX").native();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TemporaryWorkspace() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryWorkspace(const TemporaryWorkspace&) = delete;
    TemporaryWorkspace& operator=(const TemporaryWorkspace&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
};

// A 256 x 256 PNG photo stand-in with some structure, made by the exporter itself.
std::vector<std::uint8_t> samplePNG(int seed) {
    PageBuilder page(256, 256);
    for (int band = 0; band < 8; ++band) {
        const char* colors[] = {"#D94F30", "#2F80ED", "#27AE60", "#F2C94C"};
        page.add(filledRect("band-" + std::to_string(band), 256, 32, colors[(band + seed) % 4]), 0,
                 band * 32.0);
    }
    const DesignDocument document = std::move(page).build();
    const ResolvedLayout layout = LayoutEngine().layout(document, viewport);
    return ZentikExporter()
        .exportDocument(document, layout, ZentikExportScope::page(NodeID("page-1")), ZentikExportOptions{},
                        std::nullopt)
        .data;
}

// A 1440 x 900 page with 2,000 rects, 500 texts and 20 images read from local files in a workspace.
const ExportFixture& screenPage() {
    static const TemporaryWorkspace workspace;
    static const ExportFixture fixture = [] {
        constexpr int imageCount = 20;
        AssetStore assets;
        for (int index = 0; index < imageCount; ++index) {
            const std::string path = "Assets/photo-" + std::to_string(index) + ".png";
            std::filesystem::create_directories(workspace.path() / "Assets");
            writeFileAtomically(workspace.path() / path, samplePNG(index));
            assets.insert(
                ImageAsset{AssetID("photo-" + std::to_string(index)), "photo", AssetSource::localPath(path)});
        }
        PageBuilder page(1440, 900);
        for (int index = 0; index < 2'000; ++index) {
            page.add(filledRect("rect-" + std::to_string(index), 24, 16, index % 2 ? "#3366FF" : "#99AABB80"),
                     (index % 50) * 28.0, (index / 50) * 22.0);
        }
        for (int index = 0; index < 500; ++index) {
            page.add(textNode("text-" + std::to_string(index), "Label " + std::to_string(index)),
                     (index % 20) * 72.0, (index / 20) * 36.0);
        }
        for (int index = 0; index < imageCount; ++index) {
            DesignNode image = sizedNode("image-" + std::to_string(index), NodeType::image, 200, 120);
            image.authored.imageAssetId = AssetID("photo-" + std::to_string(index));
            image.authored.imageContentMode = ImageContentMode::fill;
            page.add(std::move(image), (index % 5) * 280.0 + 20, (index / 5) * 200.0 + 40);
        }
        DesignDocument document = std::move(page).build(std::move(assets));
        ResolvedLayout layout = LayoutEngine().layout(document, viewport);
        return ExportFixture{std::move(document), std::move(layout), workspace.path()};
    }();
    return fixture;
}

void BM_Export(benchmark::State& state, const ExportFixture& (*fixture)(), ZentikExportFormat format,
               double scale, double limitMs) {
    const ExportFixture& input = fixture();
    ZentikExportOptions options;
    options.format = format;
    options.scale = scale;
    const ZentikExportScope scope = ZentikExportScope::page(NodeID("page-1"));
    const ZentikExporter exporter;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            exporter.exportDocument(input.document, input.layout, scope, options, input.workspace));
    }
    setFigure(state, "time", limitMs, "ms");
}
BENCHMARK_CAPTURE(BM_Export, svg_10000_nodes, &busyPage, ZentikExportFormat::svg, 1.0, 20.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png_screen_scale_2, &screenPage, ZentikExportFormat::png, 2.0, 300.0)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

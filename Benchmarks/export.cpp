// Exports the editor and agents ask for: a busy page as SVG, and a full-screen page with local images as a
// retina PNG. Layouts are computed once before timing; each export builds its own render commands. The PNG
// export of the full-screen page is also run as a whole `zentik export` process (the program's path comes in
// as ZENTIK_PROGRAM) against `rsvg-convert` drawing the SVG that `zentik` exports of the same page, in the
// same iteration, so that the ratio travels between machines.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Platform/ProcessRunner.hpp"
#include "ProgramRuns.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace zentik::bench {
namespace {

constexpr Size viewport{1440, 900};

// Builds a page's node table in one step: adding nodes one at a time would copy the page's children list
// on every addition.
class PageBuilder {
  public:
    explicit PageBuilder(double width, double height)
        : page_(test_support::makePage("page-1", width, height)) {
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
    DesignNode node = test_support::makeNode(id, type);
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
    DesignNode node = test_support::makeNode(id, NodeType::text);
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

// A 1440 x 900 page with 1,500 rects, 500 ellipses, 500 texts and 20 images read from local files in a
// workspace.
const ScratchFolder& screenWorkspace() {
    static const ScratchFolder workspace("export");
    return workspace;
}

const ExportFixture& screenPage() {
    static const ExportFixture fixture = [] {
        const std::filesystem::path& folder = screenWorkspace().path();
        constexpr int imageCount = 20;
        AssetStore assets;
        for (int index = 0; index < imageCount; ++index) {
            const std::string path = "Assets/photo-" + std::to_string(index) + ".png";
            std::filesystem::create_directories(folder / "Assets");
            writeFileAtomically(folder / path, samplePNG(index));
            assets.insert(
                ImageAsset{AssetID("photo-" + std::to_string(index)), "photo", AssetSource::localPath(path)});
        }
        PageBuilder page(1440, 900);
        for (int index = 0; index < 2'000; ++index) {
            const double x = (index % 50) * 28.0;
            const double y = (index / 50) * 22.0;
            if (index % 4 == 3) {
                DesignNode ellipse = sizedNode("ellipse-" + std::to_string(index), NodeType::ellipse, 16, 16);
                ellipse.authored.style.fill = Paint("#F2994A");
                ellipse.authored.style.stroke = Paint("#333333");
                page.add(std::move(ellipse), x, y);
            } else {
                page.add(
                    filledRect("rect-" + std::to_string(index), 24, 16, index % 2 ? "#3366FF" : "#99AABB80"),
                    x, y);
            }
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
        return ExportFixture{std::move(document), std::move(layout), folder};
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

// A 1440 x 900 page holding one text of `length` bytes twice: hugging its width on one line, and wrapped in
// a frame that fills the rest of the page.
ExportFixture longTextPage(std::size_t length) {
    std::string text;
    text.reserve(length + 32);
    while (text.size() < length) {
        text += "lorem ipsum dolor sit amet ";
    }
    PageBuilder page(1440, 900);
    DesignNode line = textNode("line", text);
    page.add(std::move(line), 20, 10);
    DesignNode block = sizedNode("block", NodeType::text, 1400, 850);
    block.authored.text = std::move(text);
    block.authored.style.fontSize = 14;
    page.add(std::move(block), 20, 40);
    DesignDocument document = std::move(page).build();
    ResolvedLayout layout = LayoutEngine().layout(document, viewport);
    return ExportFixture{std::move(document), std::move(layout), std::nullopt};
}

// Drawing a hostile text of 20 MB costs what a text of 200 kB, which also overflows the same frames, does:
// only what can show is laid out. The render commands are built beforehand; building them copies the texts.
void BM_ExportLongText(benchmark::State& state) {
    const ExportFixture filling = longTextPage(200'000);
    const ExportFixture hostile = longTextPage(20'000'000);
    const std::vector<RenderCommand> fillingCommands =
        RenderCommandBuilder().buildCommands(filling.document, filling.layout);
    const std::vector<RenderCommand> hostileCommands =
        RenderCommandBuilder().buildCommands(hostile.document, hostile.layout);
    const Size page{1440, 900};
    const ZentikExporter exporter;
    double fillingSeconds = 0;
    double hostileSeconds = 0;
    for (auto _ : state) {
        const auto fillingStart = Clock::now();
        benchmark::DoNotOptimize(
            exporter.png(fillingCommands, page, page, {}, filling.document, std::nullopt));
        fillingSeconds += secondsSince(fillingStart);

        const auto hostileStart = Clock::now();
        benchmark::DoNotOptimize(
            exporter.png(hostileCommands, page, page, {}, hostile.document, std::nullopt));
        const double seconds = secondsSince(hostileStart);
        hostileSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["length_ratio"] = hostileSeconds / fillingSeconds;
    setFigure(state, "length_ratio", 1.2, "x");
}
BENCHMARK(BM_ExportLongText)
    ->Name("BM_ExportLongText/png_20MB_against_200kB")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program found first along PATH, as a shell would find it; none when it is missing.
std::optional<std::filesystem::path> programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::uintmax_t fileBytes(const std::filesystem::path& file) {
    return std::filesystem::file_size(file);
}

// The full-screen page as a project file in a git workspace beside its images, and its SVG export with the
// images inlined, so that the reference draws the same images.
struct ScreenProject {
    std::filesystem::path folder = screenWorkspace().path();
    std::filesystem::path document = folder / "screen.zentik";
    std::filesystem::path svg = folder / "screen.svg";

    ScreenProject() {
        writeProjectFile(document, screenPage().document);
        runProgramChecked("/usr/bin/env", {"git", "init", "-q"}, folder);
        runProgramChecked(ZENTIK_PROGRAM,
                          {"export", "--document", document.string(), "--format", "svg", "--out",
                           svg.string(), "--embed-images"},
                          folder);
    }
};

void BM_ExportCommandAgainstReference(benchmark::State& state) {
    const std::optional<std::filesystem::path> reference = programOnPath("rsvg-convert");
    if (!reference) {
        state.SkipWithError("rsvg-convert is missing (Debian package librsvg2-bin)");
        return;
    }
    const ScreenProject project;
    const std::filesystem::path png = project.folder / "screen.png";
    const std::filesystem::path referencePNG = project.folder / "reference.png";
    const std::vector<std::string> arguments = {"export",   "--document", project.document.string(),
                                                "--format", "png",        "--scale",
                                                "2",        "--out",      png.string()};
    const std::vector<std::string> referenceArguments = {"-z", "2", project.svg.string(), "-o",
                                                         referencePNG.string()};
    double commandSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const auto commandStart = Clock::now();
        runProgramChecked(ZENTIK_PROGRAM, arguments, project.folder);
        const double seconds = secondsSince(commandStart);
        commandSeconds += seconds;
        state.SetIterationTime(seconds);

        const auto referenceStart = Clock::now();
        runProgramChecked(*reference, referenceArguments, project.folder);
        referenceSeconds += secondsSince(referenceStart);
    }
    state.counters["reference_ratio"] = commandSeconds / referenceSeconds;
    state.counters["png_bytes"] = static_cast<double>(fileBytes(png));
    state.counters["reference_png_bytes"] = static_cast<double>(fileBytes(referencePNG));
    setFigure(state, "reference_ratio", 0.6, "x");
}
BENCHMARK(BM_ExportCommandAgainstReference)
    ->Name("BM_ExportCommandAgainstReference/png_screen_scale_2")
    ->Iterations(smokeRun() ? 1 : 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

// The project panel's hot paths: the layers tab's filter over the balanced document (10,000 nodes) with the
// flattening into rows; on a generated workspace of 50,000 entries with 2,000 images, one filter keystroke
// to the repainted file list, scrolling a page once thumbnails are cached, and the first paint of 30 rows
// of 4000 x 3000 JPEG thumbnails.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Panels/FileTreeRows.hpp"
#include "DesignUI/Panels/LayerFilters.hpp"
#include "DesignUI/Panels/LayerRowsModel.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileSearch.hpp"
#include "OffscreenApplication.hpp"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace zentik::bench {
namespace {

// Builds a session only to read its layer tree. The items are returned by value, so they outlive
// the session, which is destroyed when this function returns.
std::vector<LayerTreeItem> balancedLayerTree() {
    EditorBootstrapState bootstrap("Balanced", DesignDocument::empty("0.1"), Size{1440, 900});
    bootstrap.document = balancedDocument();
    const EditorSession session(
        std::move(bootstrap), std::nullopt, ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
    return session.layerTree();
}

// The tree is built once, ahead of the loop, so the time covers filtering and refilling the model
// but not the session or the document.
void BM_LayerFilterAndFlatten(benchmark::State& state) {
    const std::vector<LayerTreeItem> tree = balancedLayerTree();
    LayerRowsModel model;
    const LayerFilter filter{.query = "e"};
    for (auto _ : state) {
        // Each pass filters the same untouched tree rather than the previous result, so all passes
        // do equal work.
        model.reset(filteredLayerTree(tree, filter), {}, true);
    }
    state.counters["rows"] = model.rowCount();
    setFigure(state, "time", 10, "ms");
}
BENCHMARK(BM_LayerFilterAndFlatten)->Unit(benchmark::kMillisecond);

// 50 folders of 1,000 files each, every 25th file an image: 2,000 images among 50,000 entries.
std::vector<ZentikWorkspaceFileItem> generatedWorkspace() {
    std::vector<ZentikWorkspaceFileItem> folders;
    // Only the number of folders is scaled. Each folder keeps its 1,000 files, so the share of
    // images stays the same at any scale.
    const std::size_t folderCount = scaled(50);
    for (std::size_t folder = 0; folder < folderCount; ++folder) {
        ZentikWorkspaceFileItem item{"folder-" + std::to_string(folder),
                                     "folder-" + std::to_string(folder),
                                     ZentikWorkspaceFileKind::folder,
                                     {}};
        for (std::size_t file = 0; file < 1000; ++file) {
            // True for files 0, 25, 50 and so on up to 975, which is 40 images per folder and
            // 2,000 over 50 folders.
            const bool image = file % 25 == 0;
            const std::string name = "file-" + std::to_string(file) + (image ? ".png" : ".txt");
            item.children.push_back(ZentikWorkspaceFileItem{name,
                                                            item.relativePath + "/" + name,
                                                            image ? ZentikWorkspaceFileKind::image
                                                                  : ZentikWorkspaceFileKind::other,
                                                            {}});
        }
        // The move comes last because the file paths above are built from the folder's own
        // relativePath, as in "folder-3/file-25.png".
        folders.push_back(std::move(item));
    }
    return folders;
}

// Paints once at a fixed size and handles the events that showing the widget queued, so this
// first-time work is done before a caller starts measuring.
void showFileRows(FileTreeRows& rows) {
    rows.resize(280, 700);
    rows.show();
    rows.repaint();
    QApplication::processEvents();
}

// The listed files are never written: the root is an empty temporary folder, so the image rows
// have no picture to decode and the time is that of filtering, listing and painting.
void BM_FileFilterKeystrokeToRepaint(benchmark::State& state) {
    const std::vector<ZentikWorkspaceFileItem> files = generatedWorkspace();
    const QTemporaryDir root;
    FileTreeRows rows{DesignEditorTheme{}};
    rows.setItems(files, std::filesystem::path(root.path().toStdString()));
    showFileRows(rows);
    // The first pass filters by "file-" and the second by "file-1", so the query differs from the
    // previous one on every pass.
    bool longer = false;
    for (auto _ : state) {
        // Typing one more letter, then taking it back, in turn.
        rows.setItems(ZentikWorkspaceFileSearch::filter(files, longer ? "file-1" : "file-"),
                      std::filesystem::path(root.path().toStdString()));
        // repaint() paints before it returns. update() would only queue the paint for an event
        // loop that does not run here, leaving it out of the time.
        rows.viewport()->repaint();
        longer = !longer;
    }
    // This is the count left by the last pass, so it depends on the number of passes: an odd
    // number ends on "file-", an even one on "file-1".
    state.counters["rows"] = rows.rowsModel().rowCount();
    setFigure(state, "time", 30, "ms");
}
BENCHMARK(BM_FileFilterKeystrokeToRepaint)->Unit(benchmark::kMillisecond);

// A folder of `count` copies of one picture, named as the rows list them.
std::vector<ZentikWorkspaceFileItem> writtenImages(const QTemporaryDir& root, const QImage& picture,
                                                   const char* format, int count) {
    // The picture is encoded once and the other files are copies of it. The lower-cased format
    // serves as the extension, so "JPEG" gives "image-0.jpeg".
    const QString first = root.filePath(QStringLiteral("image-0.") + QString::fromLatin1(format).toLower());
    picture.save(first, format);
    std::vector<ZentikWorkspaceFileItem> items;
    for (int index = 0; index < count; ++index) {
        const std::string name =
            "image-" + std::to_string(index) + "." + QString::fromLatin1(format).toLower().toStdString();
        // Index 0 is the saved original itself; QFile::copy does not overwrite an existing file.
        if (index > 0) {
            QFile::copy(first, root.filePath(QString::fromStdString(name)));
        }
        // The name doubles as the relative path because the files lie directly in the root, so the
        // rows must be given that same root.
        items.push_back(ZentikWorkspaceFileItem{name, name, ZentikWorkspaceFileKind::image, {}});
    }
    return items;
}

void BM_FileScrollPageWithCachedThumbnails(benchmark::State& state) {
    // Declared before the rows so that it is destroyed after them: the folder is deleted with this
    // object.
    const QTemporaryDir root;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(37, 99, 235));
    const std::vector<ZentikWorkspaceFileItem> items = writtenImages(root, picture, "PNG", 200);
    FileTreeRows rows{DesignEditorTheme{}};
    rows.setItems(items, std::filesystem::path(root.path().toStdString()));
    showFileRows(rows);
    QScrollBar* bar = rows.verticalScrollBar();
    // Every thumbnail decoded once before measuring.
    for (int value = bar->minimum(); value <= bar->maximum(); value += bar->pageStep()) {
        bar->setValue(value);
        rows.viewport()->repaint();
        rows.thumbnails().waitForDecodes();
    }
    bar->setValue(0);
    for (auto _ : state) {
        // Steps through the same stops as the warm-up above, so no page comes up that was not
        // painted there. With a page step of 700 and a maximum of 1,500 the stops are 0, 700 and
        // 1,400, then 0 again, since 2,100 is past the end.
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        rows.viewport()->repaint();
    }
    setFigure(state, "time", 8, "ms");
}
BENCHMARK(BM_FileScrollPageWithCachedThumbnails)->Unit(benchmark::kMillisecond);

void BM_FileFirstPaintOfLargeJpegThumbnails(benchmark::State& state) {
    const QTemporaryDir root;
    // 12 million pixels of 4 bytes, so one picture takes 48 MB uncompressed.
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(220, 120, 40));
    const std::vector<ZentikWorkspaceFileItem> items = writtenImages(root, picture, "JPEG", 30);
    FileTreeRows rows{DesignEditorTheme{}};
    rows.setItems(items, std::filesystem::path(root.path().toStdString()));
    showFileRows(rows);
    // All 30 rows in view, where the usual height shows 26 of them.
    rows.resize(280, 30 * (FileTreeRows::rowHeight + FileTreeRows::rowSpacing));
    rows.repaint();
    for (auto _ : state) {
        // Each round starts without a decoded thumbnail, as a fresh tab does, and ends when all are shown.
        rows.thumbnails().clear();
        // The first paint meets an empty cache, the wait lets the pending decodes finish, and the
        // second paint draws their results. Without the wait, the round could end before the
        // thumbnails were ready.
        rows.viewport()->repaint();
        rows.thumbnails().waitForDecodes();
        rows.viewport()->repaint();
    }
    state.counters["decoded"] = rows.thumbnails().decodeCount();
    setFigure(state, "time", 150, "ms");
}
BENCHMARK(BM_FileFirstPaintOfLargeJpegThumbnails)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

// Qt widgets need a QApplication before they are constructed, so the benchmarks start through this
// helper instead of the library's stock main.
int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}

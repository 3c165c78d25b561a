// Opening a project in an editor window costs little beyond reading, laying out and drawing it: the time
// until the shown window's canvas has painted the visible part of the opened document whole against reading
// the file, laying it out and building its render commands in the same run, the same for a folder opened for
// the first time (no Git tracking yet), and the resident memory the open window adds against the peak of
// `zentik validate` on the same file. The project is 10,000 nodes on one page, which the window opens with in
// view, as a person's project opens on its page. The baseline reads the file as the command-line tool does,
// on one thread; the window reads the document's nodes on as many as the program's runner takes (up to four),
// so a machine with more cores opens it sooner against the same baseline. An agent's change shows soon after
// the window's poll sees it: from the poll tick that finds the new modification time to the repainted canvas.
// The first key typed into a folder just opened without Git fits the typing budget while that folder's Git
// start runs.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "OffscreenApplication.hpp"
#include "ProgramRuns.hpp"
#include "ResidentMemory.hpp"
#include "desktop/EditorWindowRegistry.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

constexpr double openMebibyte = 1024.0 * 1024.0;

// The opened project: 10,000 nodes on one page.
DesignDocument pageProject() {
    return test_support::cardPage(scaled(10'000));
}

// The page project as a loose project file in a scratch folder that is also the home of the windows'
// per-user defaults and installed tool, so the run leaves the user's own alone.
class OpenScratch {
  public:
    OpenScratch() : folder_("editor-open") {
        std::filesystem::create_directories(folder_.path() / "home");
        ::setenv("HOME", (folder_.path() / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
        std::filesystem::create_directories(folder_.path() / "projects");
        writeProjectFile(documentPath(), pageProject());
        // A small project that opens, as every project of a folder must for its first Git start to run.
        writeProjectFile(smallDocumentPath(), test_support::minimalValid());
    }

    std::filesystem::path documentPath() const { return folder_.path() / "projects" / "page.zentik"; }
    std::filesystem::path smallDocumentPath() const { return folder_.path() / "projects" / "small.zentik"; }
    // A folder never opened before, holding a copy of the page project and no `.git`.
    std::filesystem::path freshFolder() const {
        const std::filesystem::path folder = folder_.path() / "fresh" / std::to_string(++freshFolders_);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(documentPath(), folder / "page.zentik");
        return folder;
    }

  private:
    ScratchFolder folder_;
    mutable int freshFolders_ = 0;
};

const OpenScratch& openScratch() {
    static const OpenScratch scratch;
    return scratch;
}

// Whether the shown window has opened the document of `nodeCount` nodes and its canvas's last paint showed
// the whole visible part of it, drawn from that document's commands.
bool showsOpenedDocument(QMainWindow& window, const CanvasView& canvas, std::size_t nodeCount) {
    EditorRootView& root = EditorWindowRegistry::rootView(window);
    const EditorSession& session = root.session();
    const CanvasTileLayer& layer = canvas.tileLayer();
    return root.didOpenInitialURL() && session.document().nodesById.size() == nodeCount &&
           window.windowHandle() != nullptr && window.windowHandle()->isExposed() && canvas.isVisible() &&
           layer.lastFrameShowedScene() && layer.scene().pages == session.document().pages &&
           layer.commands().size() == session.renderCommands().size();
}

// Runs the event loop until the shown window has opened its document and its canvas has painted it, as a
// person sees it; gives the commands the canvas drew by then.
std::uint64_t openAndPaint(EditorWindowRegistry& windows, const std::filesystem::path& path,
                           std::size_t nodeCount) {
    QMainWindow& window = windows.openWindow(path);
    auto* canvas = window.findChild<CanvasView*>();
    if (canvas == nullptr) {
        throw std::runtime_error("the editor window has no canvas");
    }
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!showsOpenedDocument(window, *canvas, nodeCount)) {
        if (Clock::now() > deadline) {
            throw std::runtime_error("the editor window did not open and paint " + path.string());
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return canvas->tileLayer().drawnCommandCount();
}

// Runs the event loop until the Git start that a window of `windows` runs in `folder` once it has painted has
// marked the folder and ended, its first checkpoint made, so nothing measured next shares the cores with it.
void waitForGitTracking(const EditorWindowRegistry& windows, const std::filesystem::path& folder) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const auto starting = [&windows] {
        const std::vector<QMainWindow*> open = windows.windows();
        return std::any_of(open.begin(), open.end(), [](QMainWindow* window) {
            return EditorWindowRegistry::rootView(*window).isStartingGitTracking();
        });
    };
    while (!std::filesystem::exists(folder / workspace_layout::gitManagedMarkerFile) || starting()) {
        if (Clock::now() > deadline) {
            throw std::runtime_error("the opening did not start Git tracking in " + folder.string());
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void closeAll(EditorWindowRegistry& windows) {
    for (QMainWindow* window : windows.windows()) {
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::size_t nodeCountOf(const std::filesystem::path& path) {
    return ZentikProjectCodec().read(path).document.nodesById.size();
}

// The first window installs the tool and sets Qt up, and its opening starts the Git tracking of the projects'
// folder: none of that is a later opening's, which opens a tracked project as a person's next opening does.
void openFirstWindow(EditorWindowRegistry& windows, const OpenScratch& scratch) {
    openAndPaint(windows, scratch.smallDocumentPath(), nodeCountOf(scratch.smallDocumentPath()));
    waitForGitTracking(windows, scratch.smallDocumentPath().parent_path());
    closeAll(windows);
}

// Each iteration opens what `nextPath` gives into a new window and times it until the canvas has painted,
// beside the baseline of reading, laying out and drawing the same document; `afterOpening` runs untimed
// before the window closes. The ratio of the two sums is the row's figure.
template <class NextPath, class AfterOpening>
void measureOpenings(benchmark::State& state, double limit, NextPath&& nextPath,
                     AfterOpening&& afterOpening) {
    const OpenScratch& scratch = openScratch();
    EditorWindowRegistry windows(EditorServices::desktop(EditorSession::defaultExamplesRootURL()));
    const std::size_t nodeCount = nodeCountOf(scratch.documentPath());
    openFirstWindow(windows, scratch);
    double baselineSeconds = 0;
    double openSeconds = 0;
    double drawnCommands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path path = nextPath(scratch);
        state.ResumeTiming();
        const auto baselineStart = Clock::now();
        const ZentikProject project = ZentikProjectCodec().read(scratch.documentPath());
        const ResolvedLayout layout = LayoutEngine().layout(project.document, Size{1080, 1350});
        benchmark::DoNotOptimize(RenderCommandBuilder().buildCommands(project.document, layout).size());
        baselineSeconds += secondsSince(baselineStart);

        const auto openStart = Clock::now();
        const std::uint64_t drawn = openAndPaint(windows, path, nodeCount);
        const double seconds = secondsSince(openStart);
        // A paint of an empty view, with the document out of it, shows none of it.
        if (drawn == 0) {
            state.SkipWithError("the canvas drew none of the opened document");
            return;
        }
        drawnCommands += static_cast<double>(drawn);
        openSeconds += seconds;
        state.SetIterationTime(seconds);
        state.PauseTiming();
        afterOpening(windows, path);
        closeAll(windows);
        state.ResumeTiming();
    }
    state.counters["baseline_ratio"] = openSeconds / baselineSeconds;
    // What the painted frames drew, per opening: never 0, or the opening would have failed.
    state.counters["drawn_commands"] = benchmark::Counter(drawnCommands, benchmark::Counter::kAvgIterations);
    setFigure(state, "baseline_ratio", limit, "x");
}

// A tracked project opened until its page shows whole in the window: within 1.5 times reading, laying out and
// drawing the same bytes, as the window's own part (its widgets, its panels, the first frame of the visible
// part of the page) should cost no more than half again what the document's read and draw list cost.
void BM_OpenInEditorWindow(benchmark::State& state) {
    measureOpenings(
        state, 1.5, [](const OpenScratch& scratch) { return scratch.documentPath(); },
        [](const EditorWindowRegistry&, const std::filesystem::path&) {});
}
BENCHMARK(BM_OpenInEditorWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// A person's first opening of a folder: the window paints the document before Git tracking starts there, so
// the opening costs what an opening of a tracked project does. The limit is looser than that row's, as the
// first opening also writes the agent tool files into the folder and its Git start shares the cores.
void BM_FirstOpenOfFolderInEditorWindow(benchmark::State& state) {
    measureOpenings(
        state, 2, [](const OpenScratch& scratch) { return scratch.freshFolder(); }, waitForGitTracking);
}
BENCHMARK(BM_FirstOpenOfFolderInEditorWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The width field of the shown window's inspector for its first page's first node, selected on the design
// tab and focused, as a person clicks it to type; null when the inspector shows none.
QLineEdit* focusedWidthField(QMainWindow& window) {
    EditorSession& session = EditorWindowRegistry::rootView(window).session();
    const NodeID& page = session.document().pages.front();
    session.select(session.document().nodesById.find(page)->children.front());
    session.setWorkPanelTab(EditorWorkPanelTab::design);
    auto* layout = window.findChild<InspectorLayoutSection*>();
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (layout == nullptr || !layout->isVisible()) {
        if (Clock::now() > deadline) {
            return nullptr;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        layout = window.findChild<InspectorLayoutSection*>();
    }
    QLineEdit& width = layout->widthField().lineEdit();
    width.setFocus(Qt::MouseFocusReason);
    width.selectAll();
    // A person's clicks that select the node and focus the field are handled, and the window drawn again,
    // before the first key: the inspector the selection builds is the clicks' cost, not the key's.
    QCoreApplication::processEvents();
    window.repaint();
    return &width;
}

// The time of one digit typed into `field`, from the key event to the repainted window.
double keySeconds(QMainWindow& window, QLineEdit& field, int digit) {
    const auto start = Clock::now();
    QKeyEvent event(QEvent::KeyPress, static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::NoModifier,
                    QString::number(digit));
    QApplication::sendEvent(&field, &event);
    QApplication::processEvents();
    window.repaint();
    return secondsSince(start);
}

// Each iteration opens a folder without Git (10,000 nodes on the page) into a window, waits until its page is
// painted and its Git start runs, and times the first key typed into the selected node's width: within the
// typing budget of the keystroke rows, 50 ms, as the window's thread goes before the start's git runs on busy
// cores (a person types at once). Beside it, a key typed after the start has ended, on the same window.
void BM_FirstKeyAfterFirstOpenOfFolder(benchmark::State& state) {
    const OpenScratch& scratch = openScratch();
    EditorWindowRegistry windows(EditorServices::desktop(EditorSession::defaultExamplesRootURL()));
    const std::size_t nodeCount = nodeCountOf(scratch.documentPath());
    // The first window installs the tool and sets Qt up, which no later opening does.
    const std::filesystem::path first = scratch.freshFolder();
    openAndPaint(windows, first, nodeCount);
    waitForGitTracking(windows, first);
    closeAll(windows);
    double startedKeySeconds = 0;
    double keysDuringStart = 0;
    for (auto _ : state) {
        const std::filesystem::path folder = scratch.freshFolder();
        openAndPaint(windows, folder, nodeCount);
        QMainWindow& window = *windows.windows().back();
        QLineEdit* width = focusedWidthField(window);
        if (width == nullptr) {
            state.SkipWithError("the window shows no width field for the selected node");
            return;
        }
        const EditorRootView& root = EditorWindowRegistry::rootView(window);
        if (root.isStartingGitTracking()) {
            ++keysDuringStart;
        }
        state.SetIterationTime(keySeconds(window, *width, 1));
        waitForGitTracking(windows, folder);
        // The start's report may have rebuilt the inspector.
        width = focusedWidthField(window);
        if (width == nullptr) {
            state.SkipWithError("the window shows no width field after the Git start");
            return;
        }
        startedKeySeconds += keySeconds(window, *width, 2);
        closeAll(windows);
    }
    // How many of the first keys came while the Git start was pending or running, per opening.
    state.counters["during_start"] = benchmark::Counter(keysDuringStart, benchmark::Counter::kAvgIterations);
    state.counters["key_after_start_ms"] =
        benchmark::Counter(startedKeySeconds * 1e3, benchmark::Counter::kAvgIterations);
    setFigure(state, "time", 50, "ms");
}
BENCHMARK(BM_FirstKeyAfterFirstOpenOfFolder)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The growth of this process from before the window to the painted document, against the peak of the
// command-line tool's validation of the same file.
void BM_OpenResidentGrowth(benchmark::State& state) {
    const OpenScratch& scratch = openScratch();
    EditorWindowRegistry windows(EditorServices::desktop(EditorSession::defaultExamplesRootURL()));
    const std::size_t nodeCount = nodeCountOf(scratch.documentPath());
    openFirstWindow(windows, scratch);
    double growthRatio = 0;
    for (auto _ : state) {
        const MeasuredRun validation =
            runMeasured({ZENTIK_PROGRAM, "validate", scratch.documentPath().string()});
        if (validation.status != 0) {
            state.SkipWithError("zentik validate failed on the page project");
            return;
        }
        const std::size_t before = residentBytesAfterTrim();
        const auto start = Clock::now();
        openAndPaint(windows, scratch.documentPath(), nodeCount);
        state.SetIterationTime(secondsSince(start));
        const std::size_t after = residentBytesAfterTrim();
        const double growth = after > before ? static_cast<double>(after - before) : 0;
        growthRatio = growth / static_cast<double>(validation.peakBytes);
        state.counters["growth_MiB"] = growth / openMebibyte;
        state.counters["validate_peak_MiB"] = static_cast<double>(validation.peakBytes) / openMebibyte;
        closeAll(windows);
    }
    state.counters["validate_peak_ratio"] = growthRatio;
    setFigure(state, "validate_peak_ratio", 3, "x");
}
BENCHMARK(BM_OpenResidentGrowth)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The page project as the document of a workspace folder, opened in an editor window.
class OpenedWorkspaceWindow {
  public:
    OpenedWorkspaceWindow() : windows_(EditorServices::desktop(EditorSession::defaultExamplesRootURL())) {
        openScratch();
        const std::filesystem::path folder = scratch_.path() / "Poster";
        std::filesystem::create_directories(folder);
        writeProjectFile(documentPath(), pageProject());
        project_ = ZentikProjectCodec().read(documentPath());
        openAndPaint(windows_, folder, project_.document.nodesById.size());
        // The folder's first Git start holds the folder's lock while it runs, and a poll meanwhile leaves the
        // change to the next poll: the row times an agent's change to a tracked folder.
        waitForGitTracking(windows_, folder);
        window_ = windows_.windows().front();
    }
    ~OpenedWorkspaceWindow() { closeAll(windows_); }
    OpenedWorkspaceWindow(const OpenedWorkspaceWindow&) = delete;
    OpenedWorkspaceWindow& operator=(const OpenedWorkspaceWindow&) = delete;

    std::filesystem::path documentPath() const { return scratch_.path() / "Poster" / "poster.zentik"; }
    EditorRootView& root() const { return EditorWindowRegistry::rootView(*window_); }
    CanvasView& canvas() const { return *window_->findChild<CanvasView*>(); }

    // What an agent's one-operation patch writes: the project with one node's fill changed, dated `seconds`
    // past the epoch so that every write shows as new.
    void writeAgentChange(const std::string& fill, std::int64_t seconds) {
        project_.document.nodesById.update(
            changedNode(), [&](DesignNode& node) { node.authored.style.fill = Paint(ColorValue(fill)); });
        ZentikProjectCodec().write(project_, documentPath());
        const timespec stamp{static_cast<time_t>(seconds), 0};
        const timespec times[2] = {stamp, stamp};
        ::utimensat(AT_FDCWD, documentPath().c_str(), times, 0);
    }
    bool showsFill(const std::string& fill) const {
        const DesignNode* node = root().session().document().find(changedNode());
        return node != nullptr && node->authored.style.fill == std::optional<Paint>(Paint(ColorValue(fill)));
    }

  private:
    NodeID changedNode() const {
        return project_.document.nodesById.find(project_.document.pages.front())->children.front();
    }

    ScratchFolder scratch_{"editor-open-agent"};
    EditorWindowRegistry windows_;
    ZentikProject project_;
    QMainWindow* window_ = nullptr;
};

void BM_AgentPatchToRepaintedCanvas(benchmark::State& state) {
    OpenedWorkspaceWindow opened;
    std::int64_t seconds = 1'700'000'000;
    for (auto _ : state) {
        const std::string fill = (seconds % 2 == 0) ? "#16A34A" : "#DC2626";
        opened.writeAgentChange(fill, ++seconds);
        const auto start = Clock::now();
        opened.root().pollExternalDocumentChange();
        QCoreApplication::processEvents();
        opened.canvas().repaint();
        state.SetIterationTime(secondsSince(start));
        if (!opened.showsFill(fill)) {
            state.SkipWithError("the poll did not reload the agent's change");
            return;
        }
    }
    setFigure(state, "time", 0.2, "s");
}
BENCHMARK(BM_AgentPatchToRepaintedCanvas)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}

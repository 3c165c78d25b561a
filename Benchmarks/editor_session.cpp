// Reading the editor session's layer tree: the layers panel reads it again after every change of the
// session, so over the 10,000-node document it must stay well inside a frame and close to a bare walk of
// the same child lists, measured in the same run.
// Loading a project costs little beyond checking, laying out and drawing its document; the animation
// preview's values are read 60 times a second while it plays.
// An edit in a workspace document costs little beyond what it cannot avoid (the bus, layout, draw list and
// writing the project), and its history holds no copy of the document of the session's own.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/ProjectFixtures.hpp"
#include "ProgramRuns.hpp"
#include "ResidentMemory.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zentik::bench {
namespace {

// The session over the balanced document. The tree needs no layout, so none is made.
const EditorSession& balancedSession() {
    static const EditorSession session = [] {
        EditorBootstrapState bootstrap("Balanced", DesignDocument::empty("0.1"), Size{1440, 900});
        bootstrap.document = balancedDocument();
        return EditorSession(std::move(bootstrap), std::nullopt, ZentikWorkspaceService(),
                             ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
                             ZentikCLIInstaller());
    }();
    return session;
}

// Every node reached from the pages through the child lists, each list read in order: what any walk of the
// tree costs at least.
std::size_t bareWalk(const DesignDocument& document) {
    std::vector<const NodeID*> pending;
    for (auto pageId = document.pages.rbegin(); pageId != document.pages.rend(); ++pageId) {
        pending.push_back(&*pageId);
    }
    std::size_t visited = 0;
    while (!pending.empty()) {
        const DesignNode* node = document.find(*pending.back());
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        ++visited;
        for (auto childId = node->children.rbegin(); childId != node->children.rend(); ++childId) {
            pending.push_back(&*childId);
        }
    }
    return visited;
}

enum class TreeFigure { time, bareWalkRatio };

// The time reported is the layer tree's read alone; the bare walk runs in the same iteration for the ratio.
void BM_LayerTree(benchmark::State& state, TreeFigure figure, double limit) {
    const EditorSession& session = balancedSession();
    if (bareWalk(session.document()) != session.document().nodesById.size()) {
        state.SkipWithError("the walk does not reach every node");
        return;
    }
    double bareSeconds = 0;
    double treeSeconds = 0;
    for (auto _ : state) {
        const auto bareStart = Clock::now();
        benchmark::DoNotOptimize(bareWalk(session.document()));
        bareSeconds += secondsSince(bareStart);

        const auto treeStart = Clock::now();
        std::vector<LayerTreeItem> tree = session.layerTree();
        const double seconds = secondsSince(treeStart);
        // The rows are let go outside the measured span: the figure is the read alone.
        benchmark::DoNotOptimize(tree.data());
        treeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["bare_walk_ratio"] = treeSeconds / bareSeconds;
    if (figure == TreeFigure::time) {
        setFigure(state, "time", limit, "ms");
    } else {
        setFigure(state, "bare_walk_ratio", limit, "x");
    }
}
BENCHMARK_CAPTURE(BM_LayerTree, balanced, TreeFigure::time, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The bare walk only reads, while the layer tree also writes a row per node (its id, name and parent id
// copied, a child list per container) and keeps each node it met to pass over repeats. Pinned to two cores
// of a busy machine the ratio measured 2.77, 2.78, 2.97, 3.00 and 3.17 from run to run with nothing changed,
// and 3.36 before, so a limit of 3 judged the noise; 3.5 still catches a tree that reads any list twice.
BENCHMARK_CAPTURE(BM_LayerTree, balanced_against_bare_walk, TreeFigure::bareWalkRatio, 3.5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

const ZentikProject& animatedProject() {
    static const ZentikProject project = test_support::animatedBalancedProject();
    return project;
}

std::unique_ptr<EditorSession> sessionAt(Size viewportSize) {
    return std::make_unique<EditorSession>(
        EditorBootstrapState("Empty", DesignDocument::empty("0.1"), viewportSize), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
}

// A copy whose tree has never been checked, as a project read from disk.
ZentikProject uncheckedProject() {
    ZentikProject project = animatedProject();
    project.document.integrityProof.clear();
    return project;
}

// The load against what it cannot avoid: the document's integrity check, its layout and its draw list, each
// on an unchecked copy in the same iteration. Copies are made outside the measured spans.
void BM_LoadProject(benchmark::State& state) {
    constexpr Size viewportSize{1440, 900};
    const std::unique_ptr<EditorSession> session = sessionAt(viewportSize);
    double baselineSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const ZentikProject baseline = uncheckedProject();
        const auto baselineStart = Clock::now();
        baseline.document.validateTreeIntegrity();
        const ResolvedLayout layout = LayoutEngine().layout(baseline.document, viewportSize);
        benchmark::DoNotOptimize(RenderCommandBuilder().buildCommands(baseline.document, layout).size());
        baselineSeconds += secondsSince(baselineStart);

        ZentikProject project = uncheckedProject();
        const auto loadStart = Clock::now();
        session->load(std::move(project));
        const double seconds = secondsSince(loadStart);
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ratio"] = loadSeconds / baselineSeconds;
    setFigure(state, "baseline_ratio", 1.3, "x");
}
BENCHMARK(BM_LoadProject)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AnimationPreviewValues(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = sessionAt(Size{1440, 900});
    session->load(animatedProject());
    session->switchWorkspace(EditorWorkspaceMode::animate);
    if (session->animationPreviewValuesByNodeId().size() != 150) {
        state.SkipWithError("the preview does not animate every target of the page");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(session->animationPreviewValuesByNodeId().size());
    }
    setFigure(state, "time", 0.5, "ms");
}
BENCHMARK(BM_AnimationPreviewValues)->Unit(benchmark::kMicrosecond);

// A workspace in a scratch folder holding one project file, opened by a session whose home (recent items,
// git's configuration) lies in the same folder, so the run leaves the user's settings alone.
class OpenedWorkspace {
  public:
    explicit OpenedWorkspace(ZentikProject project)
        : folder_("editor-session"), previousHome_(variable("HOME")),
          previousConfigHome_(variable("XDG_CONFIG_HOME")) {
        std::filesystem::create_directories(folder_.path() / "home");
        ::setenv("HOME", (folder_.path() / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
        std::filesystem::create_directories(folder_.path() / "work");
        project.schemaVersion = "0.1";
        ZentikProjectCodec().write(project, documentURL());
        session_ = sessionAt(Size{1440, 900});
        session_->openWorkspace(folder_.path() / "work");
    }
    ~OpenedWorkspace() {
        restore("HOME", previousHome_);
        restore("XDG_CONFIG_HOME", previousConfigHome_);
    }
    OpenedWorkspace(const OpenedWorkspace&) = delete;
    OpenedWorkspace& operator=(const OpenedWorkspace&) = delete;

    EditorSession& session() { return *session_; }
    std::filesystem::path documentURL() const { return folder_.path() / "work" / "document.zentik"; }
    // A file beside the workspace, for writes that are not the session's.
    std::filesystem::path scratchURL(const std::string& name) const { return folder_.path() / name; }
    // Moves the file's modification time `seconds` past the Unix epoch, as a rewrite would.
    bool touch(std::int64_t seconds) const {
        const timespec stamp{static_cast<time_t>(seconds), 0};
        const timespec times[2] = {stamp, stamp};
        return ::utimensat(AT_FDCWD, documentURL().c_str(), times, 0) == 0;
    }

  private:
    static std::optional<std::string> variable(const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    ScratchFolder folder_;
    std::optional<std::string> previousHome_;
    std::optional<std::string> previousConfigHome_;
    std::unique_ptr<EditorSession> session_;
};

// The window's two-second poll on a file nobody touched.
void BM_DetectUnchangedDocument(benchmark::State& state) {
    OpenedWorkspace workspace(animatedProject());
    if (!workspace.session().activeDocumentFileState()) {
        state.SkipWithError("the workspace document did not open");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(workspace.session().detectActiveDocumentExternalChange());
    }
    setFigure(state, "time", 50, "us");
}
BENCHMARK(BM_DetectUnchangedDocument)->Unit(benchmark::kMicrosecond);

// A reload after a rewrite against reading and loading the same file by hand in the same iteration.
void BM_ReloadChangedDocument(benchmark::State& state) {
    OpenedWorkspace workspace(animatedProject());
    const std::unique_ptr<EditorSession> baselineSession = sessionAt(Size{1440, 900});
    double baselineSeconds = 0;
    double reloadSeconds = 0;
    std::int64_t stamp = 1'000'000'000;
    for (auto _ : state) {
        const auto baselineStart = Clock::now();
        baselineSession->load(ZentikProjectCodec().read(workspace.documentURL()));
        baselineSeconds += secondsSince(baselineStart);

        if (!workspace.touch(stamp += 2)) {
            state.SkipWithError("cannot set the file's modification time");
            return;
        }
        const auto reloadStart = Clock::now();
        const bool reloaded = workspace.session().reloadActiveWorkspaceDocumentIfNeeded(false);
        const double seconds = secondsSince(reloadStart);
        if (!reloaded) {
            state.SkipWithError("the change was not reloaded");
            return;
        }
        reloadSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ratio"] = reloadSeconds / baselineSeconds;
    setFigure(state, "baseline_ratio", 1.2, "x");
}
BENCHMARK(BM_ReloadChangedDocument)->UseManualTime()->Unit(benchmark::kMillisecond);

// Nodes to rename: the first `count` of the document's table that are not pages.
std::vector<NodeID> renameTargets(const DesignDocument& document, std::size_t count) {
    std::vector<NodeID> ids;
    for (const auto& entry : document.nodesById) {
        if (ids.size() == count) {
            break;
        }
        if (entry.value->type != NodeType::page) {
            ids.push_back(entry.key);
        }
    }
    return ids;
}

RenameNodeCommand renameEdit(const std::vector<NodeID>& targets, std::size_t index) {
    return RenameNodeCommand(targets[index % targets.size()], "Renamed " + std::to_string(index));
}

// The session's rename with its autosave against the steps it cannot avoid, on a bus of its own in the same
// iteration: the dispatch, the layout, the draw list and the codec's write of the same project beside it.
void BM_DispatchRenameWithAutosave(benchmark::State& state) {
    constexpr Size viewportSize{1440, 900};
    OpenedWorkspace workspace(animatedProject());
    if (!workspace.session().workspace() || !workspace.session().workspace()->activeDocumentURL) {
        state.SkipWithError("the workspace document did not open");
        return;
    }
    ZentikProject baselineProject = animatedProject();
    baselineProject.schemaVersion = "0.1";
    CommandBus baselineBus(baselineProject.document);
    const std::filesystem::path baselineURL = workspace.scratchURL("baseline.zentik");
    const std::vector<NodeID> targets = renameTargets(baselineProject.document, 64);
    std::size_t index = 0;
    double baselineSeconds = 0;
    double dispatchSeconds = 0;
    for (auto _ : state) {
        const RenameNodeCommand edit = renameEdit(targets, index++);
        const auto baselineStart = Clock::now();
        baselineBus.dispatch(edit);
        const ResolvedLayout layout = LayoutEngine().layout(baselineBus.document(), viewportSize);
        benchmark::DoNotOptimize(RenderCommandBuilder().buildCommands(baselineBus.document(), layout).size());
        baselineProject.document = baselineBus.document();
        ZentikProjectCodec().write(baselineProject, baselineURL);
        baselineSeconds += secondsSince(baselineStart);

        const auto dispatchStart = Clock::now();
        workspace.session().dispatch(edit);
        const double seconds = secondsSince(dispatchStart);
        if (workspace.session().hasUnpersistedDocumentChanges()) {
            state.SkipWithError("the rename was not written");
            return;
        }
        dispatchSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["baseline_ratio"] = dispatchSeconds / baselineSeconds;
    setFigure(state, "baseline_ratio", 1.3, "x");
}
BENCHMARK(BM_DispatchRenameWithAutosave)->UseManualTime()->Unit(benchmark::kMillisecond);

// What 200 renames keep, history included, through the session (with its autosave) and through a bare bus
// over the same document. The figure is the heap the allocator still hands out afterwards: the session lays
// out, draws and encodes the whole document at every step, and the pages those freed blocks leave partly used
// among the history's blocks show in the resident size (reported beside it, after handing freed memory
// back) although nothing holds them. A copy of the document kept per step shows in both. The session is
// measured from its first edit on, as its history grows from there.
void BM_DispatchedRenamesResidentGrowth(benchmark::State& state) {
    const std::size_t editCount = scaled(200);
    OpenedWorkspace workspace(animatedProject());
    if (!workspace.session().workspace() || !workspace.session().workspace()->activeDocumentURL) {
        state.SkipWithError("the workspace document did not open");
        return;
    }
    const std::vector<NodeID> targets = renameTargets(animatedProject().document, 64);
    const auto growthMB = [](std::size_t before, std::size_t after) {
        return static_cast<double>(after > before ? after - before : 0) / 1e6;
    };
    for (auto _ : state) {
        CommandBus bus(animatedProject().document);
        const std::size_t busResidentBefore = residentBytesAfterTrim();
        const std::size_t busHeapBefore = liveHeapBytes();
        for (std::size_t index = 0; index < editCount; ++index) {
            bus.dispatch(renameEdit(targets, index));
        }
        const double busHeapGrowth = growthMB(busHeapBefore, liveHeapBytes());
        state.counters["bus_rss_growth_MB"] = growthMB(busResidentBefore, residentBytesAfterTrim());

        // The session keeps its layout's memory from one refresh to the next once it has laid out after an
        // edit: a fixed amount, reached at the first edit, that no later edit adds to.
        workspace.session().dispatch(renameEdit(targets, editCount));
        const std::size_t sessionResidentBefore = residentBytesAfterTrim();
        const std::size_t sessionHeapBefore = liveHeapBytes();
        for (std::size_t index = 0; index < editCount; ++index) {
            workspace.session().dispatch(renameEdit(targets, index));
        }
        const double sessionHeapGrowth = growthMB(sessionHeapBefore, liveHeapBytes());
        state.counters["session_rss_growth_MB"] = growthMB(sessionResidentBefore, residentBytesAfterTrim());

        if (bus.undoCount() != editCount || workspace.session().hasUnpersistedDocumentChanges()) {
            state.SkipWithError("an edit was not kept on the history or not written");
        }
        state.counters["bus_heap_growth_MB"] = busHeapGrowth;
        state.counters["session_heap_growth_MB"] = sessionHeapGrowth;
        state.counters["bus_heap_ratio"] = sessionHeapGrowth / busHeapGrowth;
    }
    setFigure(state, "bus_heap_ratio", 1.2, "x");
}
// One repetition: later ones would reuse memory the first freed and report less than it held.
BENCHMARK(BM_DispatchedRenamesResidentGrowth)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

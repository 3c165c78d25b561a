// Typing in the inspector's "Name" field over the balanced document (10 pages of 1,000 nodes), in a session
// without a workspace: one keystroke from the key event to the refreshed inspector fits the typing budget,
// with the inspector's own refresh counted apart. The project write a workspace document adds to every
// keystroke is measured on its own, and so is typing in a real window on that workspace document, where the
// write goes off the window's thread.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Inspector/InspectorIdentitySection.hpp"
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"
#include "ProgramRuns.hpp"
#include "desktop/EditorWindowRegistry.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik::bench {
namespace {

std::unique_ptr<EditorSession> balancedSession() {
    return std::make_unique<EditorSession>(
        EditorBootstrapState("Balanced", balancedDocument(), Size{1440, 900}), std::nullopt,
        ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
}

// The first node of the first page, selected.
void selectFirstNode(EditorSession& session) {
    const NodeID& page = session.document().pages.front();
    session.select(session.document().nodesById.find(page)->children.front());
}

// The inspector shown at the work column's size, its bridge's pending report delivered. Two watchers placed
// around the inspector's own (a bridge calls its watchers in the order they were connected) time its refresh.
class TimedInspector {
  public:
    explicit TimedInspector(EditorSession& session) : bridge_(session) {
        QObject::connect(&bridge_, &SessionBridge::changed, &bridge_, [this] { refreshTimer_.start(); });
        // No colour dialog opens here.
        inspector_ = std::make_unique<RightInspector>(bridge_, std::make_shared<DialogColorChooser>());
        QObject::connect(&bridge_, &SessionBridge::changed, &bridge_,
                         [this] { refreshNanoseconds_ += refreshTimer_.nsecsElapsed(); });
        inspector_->resize(300, 900);
        inspector_->show();
        QApplication::processEvents();
        refreshNanoseconds_ = 0;
    }

    QLineEdit& nameField() const {
        auto& node = static_cast<InspectorIdentitySection&>(*inspector_->section(InspectorSlot::node));
        return node.nameField().lineEdit();
    }
    double refreshMilliseconds() const { return static_cast<double>(refreshNanoseconds_) / 1e6; }

  private:
    SessionBridge bridge_;
    std::unique_ptr<RightInspector> inspector_;
    QElapsedTimer refreshTimer_;
    qint64 refreshNanoseconds_ = 0;
};

// One key press as the person types it, delivered to the focused field.
void press(QLineEdit& field, Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&field, &event);
}

// Each iteration is one keystroke: a letter, then a deletion of it, so the name keeps its length.
void BM_InspectorNameKeystroke(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = balancedSession();
    selectFirstNode(*session);
    TimedInspector inspector(*session);
    QLineEdit& name = inspector.nameField();
    name.setFocus();
    name.end(false);
    bool typesLetter = true;
    for (auto _ : state) {
        if (typesLetter) {
            press(name, Qt::Key_A, QStringLiteral("a"));
        } else {
            press(name, Qt::Key_Backspace, QString());
        }
        typesLetter = !typesLetter;
        QApplication::processEvents();
    }
    state.counters["inspector_refresh_ms"] =
        inspector.refreshMilliseconds() / static_cast<double>(state.iterations());
    setFigure(state, "time", 50, "ms");
}
BENCHMARK(BM_InspectorNameKeystroke)->Unit(benchmark::kMillisecond);

// The inspector's refresh after one rename made elsewhere, alone.
void BM_InspectorRefreshAfterRename(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = balancedSession();
    selectFirstNode(*session);
    TimedInspector inspector(*session);
    const std::string name = session->selectedNode()->name;
    bool renamed = false;
    for (auto _ : state) {
        renamed = !renamed;
        session->renameSelectedNode(renamed ? name + "a" : name);
        QApplication::processEvents();
    }
    state.counters["inspector_refresh_ms"] =
        inspector.refreshMilliseconds() / static_cast<double>(state.iterations());
    setFigure(state, "inspector_refresh_ms", 5, "ms");
}
BENCHMARK(BM_InspectorRefreshAfterRename)->Unit(benchmark::kMillisecond);

// What a keystroke costs on top with a workspace document open: the project file written again.
void BM_WorkspaceDocumentWrite(benchmark::State& state) {
    const DesignDocument document = balancedDocument();
    const ScratchFolder folder("inspector");
    for (auto _ : state) {
        writeProjectFile(folder.path() / "document.zentik", document);
    }
}
BENCHMARK(BM_WorkspaceDocumentWrite)->Unit(benchmark::kMillisecond);

// The balanced project as the document of a workspace folder, open in a real editor window (canvas, layers,
// inspector, the autosave's writer) with its first page's first node selected. The folder is also the home
// of the window's per-user defaults and installed tool, so the run leaves the user's own alone.
class WorkspaceWindow {
  public:
    WorkspaceWindow() : scratch_("inspector-window"), windows_(prepared(scratch_)) {
        const std::filesystem::path folder = scratch_.path() / "Poster";
        std::filesystem::create_directories(folder);
        writeProjectFile(folder / "poster.zentik", balancedDocument());
        window_ = &windows_.openWindow(folder);
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!root().didOpenInitialURL() ||
               root().session().document().nodesById.size() != balancedDocument().nodesById.size()) {
            if (Clock::now() > deadline) {
                throw std::runtime_error("the editor window did not open the workspace");
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        selectFirstNode(root().session());
        // A workspace opens on its terminal; the inspector is the design tab's.
        root().session().setWorkPanelTab(EditorWorkPanelTab::design);
        QCoreApplication::processEvents();
    }
    ~WorkspaceWindow() {
        window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WorkspaceWindow(const WorkspaceWindow&) = delete;
    WorkspaceWindow& operator=(const WorkspaceWindow&) = delete;

    QMainWindow& window() const { return *window_; }
    EditorRootView& root() const { return EditorWindowRegistry::rootView(*window_); }
    QLineEdit* widthField() const {
        auto* layout = window_->findChild<InspectorLayoutSection*>();
        return layout != nullptr && layout->isVisible() ? &layout->widthField().lineEdit() : nullptr;
    }

  private:
    static EditorServices prepared(const ScratchFolder& scratch) {
        std::filesystem::create_directories(scratch.path() / "home");
        ::setenv("HOME", (scratch.path() / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (scratch.path() / "config").c_str(), 1);
        return EditorServices::desktop(EditorSession::defaultExamplesRootURL());
    }

    ScratchFolder scratch_;
    EditorWindowRegistry windows_;
    QMainWindow* window_ = nullptr;
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

struct WindowTypingFigure {
    const char* measure;
    double limit;
};
// Which figure each registration of the row is judged by: the median keystroke, the 90th percentile of
// them, and how long after the last keystroke the file holds the typed width.
constexpr std::array<WindowTypingFigure, 3> windowTypingFigures{
    {{"time", 50}, {"p90_ms", 80}, {"file_settled_ms", 250}}};

// Each iteration is one keystroke of "1200" or "1300" typed over the selected width, timed from the key event
// to the repainted window; after each word's last digit, the wait until the autosave has written it.
void BM_WorkspaceWidthKeystroke(benchmark::State& state) {
    const WorkspaceWindow opened;
    QLineEdit* width = opened.widthField();
    if (width == nullptr) {
        state.SkipWithError("the window shows no width field for the selected node");
        return;
    }
    width->setFocus(Qt::MouseFocusReason);
    const std::array<QString, 2> words{QStringLiteral("1200"), QStringLiteral("1300")};
    std::vector<double> keystrokeMilliseconds;
    std::vector<double> settledMilliseconds;
    std::size_t keystroke = 0;
    for (auto _ : state) {
        const QString& word = words[(keystroke / 4) % 2];
        const int position = static_cast<int>(keystroke % 4);
        if (position == 0) {
            width->selectAll();
        }
        const QString digit = word.mid(position, 1);
        const auto start = Clock::now();
        press(*width, static_cast<Qt::Key>(Qt::Key_0 + digit.toInt()), digit);
        QApplication::processEvents();
        opened.window().repaint();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        keystrokeMilliseconds.push_back(seconds * 1e3);
        if (position == 3) {
            EditorSession& session = opened.root().session();
            while (session.hasUnpersistedDocumentChanges()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            settledMilliseconds.push_back(secondsSince(start) * 1e3);
        }
        ++keystroke;
    }
    if (settledMilliseconds.empty()) {
        state.SkipWithError("no word was typed to its end: run a multiple of four iterations");
        return;
    }
    state.counters["p90_ms"] = percentile(keystrokeMilliseconds, 0.9);
    state.counters["file_settled_ms"] = percentile(settledMilliseconds, 0.5);
    const WindowTypingFigure& figure = windowTypingFigures[static_cast<std::size_t>(state.range(0))];
    setFigure(state, figure.measure, figure.limit, "ms");
}
BENCHMARK(BM_WorkspaceWidthKeystroke)
    ->DenseRange(0, static_cast<int>(windowTypingFigures.size()) - 1)
    ->Iterations(48)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}

// Typing in the inspector's "Name" field over the balanced document (10 pages of 1,000 nodes), in a session
// without a workspace: one keystroke from the key event to the refreshed inspector fits the typing budget,
// with the inspector's own refresh counted apart. The project write a workspace document adds to every
// keystroke is measured on its own.

#include "BenchmarkDocuments.hpp"
#include "BenchmarkFigure.hpp"
#include "DesignUI/Inspector/InspectorIdentitySection.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "OffscreenApplication.hpp"
#include "ProgramRuns.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <memory>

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

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}

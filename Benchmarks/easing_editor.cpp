// The easing editor under a handle drag: one repaint of the curve (65 samples, each solved by bisection) fits
// well within a frame, and one handle move (its preview call into the session, the session's report through
// the bridge and the repaint of the curve) keeps up with a 120 Hz pointer.

#include "BenchmarkFigure.hpp"
#include "DesignUI/Inspector/BezierCurveEditor.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/PanelFixtures.hpp"
#include "OffscreenApplication.hpp"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace zentik::bench {
namespace {

// The repaint row gives this width to the curve editor itself, while the drag row gives it to the
// whole inspector section that holds the curve.
constexpr int editorWidth = 268;

// The panel fixture's home page with a fade on its title, selected.
std::unique_ptr<EditorSession> sessionWithAnimation() {
    auto session = std::make_unique<EditorSession>(
        EditorBootstrapState("Easing", test_support::fixtures::panelProject().document, Size{1440, 900}),
        std::nullopt, ZentikWorkspaceService(),
        ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt, 12},
        ZentikCLIInstaller());
    // The selection comes first because the effect is added to whatever is selected; the drag row
    // then reads the selection's animation summary without a check.
    session->select(NodeID("title"));
    session->addAnimationEffectToSelection(AnimationEffectKind::fade, AnimationEffectPlacement::sequence);
    return session;
}

void BM_EasingCurveRepaint(benchmark::State& state) {
    // Both callbacks do nothing, so the row times painting without any session work.
    BezierCurveEditor editor([](const AnimationEasing&) {}, [](const AnimationEasing&) {});
    editor.resize(editorWidth, BezierCurveEditor::editorHeight);
    editor.setEasing(AnimationEasing::bounce());
    QImage image(editor.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // render() paints over what the image already holds, so without this clear each pass would
        // blend onto the last one. The clear is part of the measured time.
        image.fill(Qt::transparent);
        editor.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    setFigure(state, "time", 1, "ms");
}
BENCHMARK(BM_EasingCurveRepaint)->Unit(benchmark::kMillisecond);

void BM_EasingHandleMove(benchmark::State& state) {
    const std::unique_ptr<EditorSession> session = sessionWithAnimation();
    SessionBridge bridge(*session);
    // Only the preview callback reaches the session, so a drag changes nothing through the other
    // two. The session is declared first and so outlives the bridge and the section that refer to
    // it.
    EasingInspectorSection easing({[](AnimationEasingPreset) {},
                                   [&session](const std::optional<AnimationEasing>& preview) {
                                       session->previewSelectedAnimationEasing(preview);
                                   },
                                   [](const AnimationEasing&) {}});
    easing.resize(editorWidth, 420);
    easing.showSummary(*session->selectedAnimationSummary());
    bridge.watch({EditorSessionField::animationTimeline}, &easing,
                 [&easing, &session] { easing.showSummary(*session->selectedAnimationSummary()); });
    BezierCurveEditor& curve = easing.curveEditor();
    QImage image(curve.size(), QImage::Format_ARGB32_Premultiplied);
    const QPointF start = curve.handleCentre(BezierHandleIndex::first);
    // One press before the loop starts the drag and no release follows, so every timed move
    // belongs to the same held drag.
    QMouseEvent press(QEvent::MouseButtonPress, start, curve.mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&curve, &press);
    int step = 0;
    for (auto _ : state) {
        // The step runs 1 to 39, then 0, so no two moves in a row share a position. Step 39 lies
        // 39 pixels right of and above the start, and the next move jumps back to it.
        step = (step + 1) % 40;
        const QPointF location = start + QPointF(step, -step);
        // Qt reports a move with no causing button; the held left button appears only in the
        // button state.
        QMouseEvent move(QEvent::MouseMove, location, curve.mapToGlobal(location), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&curve, &move);
        // Work the move left queued runs here, so its cost counts in this iteration.
        QApplication::processEvents();
        curve.render(&image);
    }
    // At 120 Hz a move arrives every 1000 / 120 = 8.3 ms, so the limit sits just under that.
    setFigure(state, "time", 8, "ms");
}
BENCHMARK(BM_EasingHandleMove)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zentik::bench

int main(int argc, char** argv) {
    return zentik::bench::runBenchmarksInApplication(argc, argv);
}

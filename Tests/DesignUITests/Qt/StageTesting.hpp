#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QSize>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace zentik::test_support {

inline std::filesystem::path testHome() {
    return std::filesystem::path(std::getenv("HOME"));
}

// Lets the event loop run one turn: queued calls, zero timers and the bridge's emission.
inline void finishStageTurn() {
    for (int round = 0; round < 3; ++round) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// A page 400 x 300 with "box" (20, 30, 100, 50), the locked "locked" (200, 100, 60, 40), the image node
// "photo" (40, 150, 80, 60) and the text node "label" (200, 200, 120, 30).
inline DesignDocument stageDocument() {
    DesignNode locked = placedNode("locked", NodeType::rect, {200, 100, 60, 40});
    locked.authored.isLocked = true;
    DesignNode label = placedNode("label", NodeType::text, {200, 200, 120, 30});
    label.authored.text = "Hello";
    DesignNode photo = placedNode("photo", NodeType::image, {40, 150, 80, 60});
    photo.authored.imageAssetId = AssetID("swatch");
    DesignDocument document =
        canvasDocument({400, 300}, {placedNode("box", NodeType::rect, {20, 30, 100, 50}), std::move(locked),
                                    std::move(photo), std::move(label)});
    QImage swatch(2, 2, QImage::Format_ARGB32);
    swatch.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    swatch.save(&buffer, "PNG");
    document.assets.insert(ImageAsset{AssetID("swatch"), CanonicalText("Swatch"),
                                      AssetSource::embeddedData(AssetSource::Bytes(png.cbegin(), png.cend())),
                                      CanonicalText("image/png")});
    return document;
}

// A stage on a real session; with a workspace, the session works in a new project of the test home.
class StageUnderTest {
  public:
    explicit StageUnderTest(bool withWorkspace = true, TimelinePanelFactory timeline = {})
        : surroundings_(testHome()), session_(surroundings_.makeSession()), bridge_(*session_) {
        if (withWorkspace) {
            static int projects = 0;
            const std::filesystem::path parent = testHome() / "Designs" / std::to_string(++projects);
            std::filesystem::create_directories(parent);
            session_->createWorkspaceProject("Stage", parent);
        }
        reload();
        stage_ = std::make_unique<CanvasStage>(
            bridge_, DesignEditorTheme{ColorScheme::dark}, CanvasStageCallbacks{},
            std::make_shared<CanvasPrecisionOverlaysPreference>(DefaultsStore(testHome() / "stage-defaults")),
            std::move(timeline));
        stage_->resize(900, 700);
        finishStageTurn();
    }

    // The fixture with an empty history.
    void reload() {
        ZentikProject project;
        project.schemaVersion = "1";
        project.metadata.title = "Stage";
        project.document = stageDocument();
        session_->load(std::move(project));
        finishStageTurn();
    }

    EditorSession& session() const { return *session_; }
    CanvasStage& stage() const { return *stage_; }
    std::filesystem::path workspaceRoot() const { return session_->workspace()->rootURL; }

  private:
    EditorSessionSurroundings surroundings_;
    std::unique_ptr<EditorSession> session_;
    SessionBridge bridge_;
    std::unique_ptr<CanvasStage> stage_;
};

// Shows the stage at `size` with the pointer over the page point (12.34, -3.56), so that the cursor readout
// shows; false when the window was not exposed.
inline bool showStageWithCursorReadout(const StageUnderTest& harness, QSize size) {
    harness.stage().resize(size);
    harness.stage().show();
    if (!QTest::qWaitForWindowExposed(&harness.stage())) {
        return false;
    }
    finishStageTurn();
    CanvasView& canvas = harness.stage().canvas();
    canvas.controller().cursorMoved({12.34, -3.56});
    canvas.setInputs(canvas.controller().inputs());
    finishStageTurn();
    return true;
}

} // namespace zentik::test_support

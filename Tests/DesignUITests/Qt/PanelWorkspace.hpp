#pragma once

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/PanelFixtures.hpp"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace zentik::test_support {

// The panel fixture as a workspace folder: two project files ("panels.zentik", the fixture, and
// "Drafts/second.zentik"), "Assets/" with a PNG, a JPEG, an SVG and a corrupt PNG, nested folders and a
// hidden file. The folder lives as long as the object.
class PanelWorkspace {
  public:
    PanelWorkspace() {
        ZentikProjectCodec().write(fixtures::panelProject(), root() / "panels.zentik");
        writeProject(root() / "Drafts" / "second.zentik", "second-page");
        std::filesystem::create_directories(root() / "Assets" / "Icons" / "Small");
        writeImage("Assets/photo.png", "PNG");
        writeImage("Assets/cover.jpg", "JPEG");
        writeFile(
            "Assets/Icons/logo.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
        writeFile("Assets/broken.png", "\x89PNG not really");
        writeFile("Assets/Icons/Small/.hidden", "hidden");
    }

    std::filesystem::path root() const { return folder_.path().toStdString(); }
    std::filesystem::path documentPath() const { return root() / "panels.zentik"; }

  private:
    void writeImage(const std::string& relative, const char* format) const {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(QColor(37, 99, 235));
        image.save(QString::fromStdString((root() / relative).native()), format);
    }
    void writeFile(const std::string& relative, const QByteArray& bytes) const {
        QFile file(QString::fromStdString((root() / relative).native()));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
    }

    QTemporaryDir folder_;
};

// A real session and its bridge, without a window: the session opens nothing until a test asks it to.
class PanelSession {
  public:
    PanelSession() : session_(homeSurroundings().makeSession()), bridge_(*session_) {}

    EditorSession& session() { return *session_; }
    SessionBridge& bridge() { return bridge_; }

    // Opens the workspace at its fixture document.
    void open(const PanelWorkspace& workspace) {
        session_->openWorkspace(workspace.root());
        session_->openWorkspaceDocument(workspace.documentPath());
    }

  private:
    std::unique_ptr<EditorSession> session_;
    SessionBridge bridge_;
};

} // namespace zentik::test_support

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zentik {

class PlayerButton;
class PlayerMaterial;
class PrototypePreviewStage;

// Every user action of the preview goes out through one of these; the view changes nothing itself.
struct PrototypePreviewCallbacks {
    std::function<void()> onBack;
    std::function<void()> onRestart;
    std::function<void(const NodeID&)> onTap;
    std::function<void()> onExit;
};

// The prototype preview over the whole window: a dimmed backdrop, and in a centred column the toolbar (Back,
// Restart, the screen's name and position, Close) above the current screen on its card, with its hotspots.
// Escape closes it, like Close.
class PrototypePreviewView final : public QWidget {
    Q_OBJECT

  public:
    PrototypePreviewView(PrototypeRuntime runtime, DesignDocument document,
                         std::optional<std::filesystem::path> workspaceRoot,
                         PrototypePreviewCallbacks callbacks, const DesignEditorTheme& theme,
                         std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent = nullptr);

    // The runtime has changed: shows it.
    void setRuntime(PrototypeRuntime runtime, DesignDocument document);
    void setTheme(const DesignEditorTheme& theme);

    const PrototypeRuntime& runtime() const noexcept { return runtime_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildToolbar();
    void showRuntime();
    void placeColumn();

    PrototypeRuntime runtime_;
    PrototypePreviewCallbacks callbacks_;
    DesignEditorTheme theme_;

    PrototypePreviewStage* stage_;
    PlayerMaterial* toolbar_ = nullptr;
    PlayerButton* backButton_ = nullptr;
    QLabel* pageName_ = nullptr;
    QLabel* position_ = nullptr;
};

} // namespace zentik

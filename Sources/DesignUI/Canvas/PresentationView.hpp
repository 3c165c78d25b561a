#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignUI/Canvas/PresentationWindow.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zentik {

class FrameTicker;
class PlayerButton;
class PresentationSlideStage;

// Every user action of the presentation goes out through one of these; the view changes nothing itself.
struct PresentationViewCallbacks {
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onRestart;
    std::function<void(double)> onTick;
    std::function<void()> onExit;
};

// The presentation over the whole window: the current slide fitted on black with its shadow, the title
// badge, the Exit button and the bar of controls with the slide counter. It takes the keys Left (previous);
// Right, Space and Return (next); Home (restart) and Escape (exit), whatever the modifiers and the buttons'
// states, before any window shortcut. While the slide animates, each tick of the timer moves the runtime on
// by exactly one sixtieth of a second. It puts the window into full screen when shown, once, and takes it out
// when removed, only if it put it there and the window is still in full screen.
class PresentationView final : public QWidget {
    Q_OBJECT

  public:
    static constexpr double tickSeconds = 1.0 / 60;

    PresentationView(PresentationRuntime runtime, DesignDocument document,
                     std::optional<std::filesystem::path> workspaceRoot, PresentationViewCallbacks callbacks,
                     FrameTicker& timer, const DesignEditorTheme& theme,
                     std::unique_ptr<PresentationWindow> window, std::unique_ptr<RemoteImageFetcher> fetcher,
                     QWidget* parent = nullptr);
    ~PresentationView() override;

    // The runtime has changed: shows it, and takes the keys back.
    void setRuntime(PresentationRuntime runtime, DesignDocument document);

    const PresentationRuntime& runtime() const noexcept { return runtime_; }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* makeBadge();
    QWidget* makeControlsBar();
    void showRuntime();
    void placeSlide();
    void tick();
    // After the current event, as a later turn of the loop: the keys, and full screen the first time.
    void scheduleWindowFollowUp();
    void followUpWindow();

    PresentationRuntime runtime_;
    PresentationViewCallbacks callbacks_;
    DesignEditorTheme theme_;
    std::unique_ptr<PresentationWindow> window_;
    bool checkedFullScreen_ = false;
    bool enteredFullScreen_ = false;

    PresentationSlideStage* stage_;
    // The chrome the slide keeps clear of: the top row's badge and Exit button, and the controls bar.
    QWidget* badge_ = nullptr;
    PlayerButton* exitButton_ = nullptr;
    QWidget* controlsBar_ = nullptr;
    QLabel* badgeTitle_ = nullptr;
    QLabel* badgePageName_ = nullptr;
    PlayerButton* previousButton_ = nullptr;
    PlayerButton* restartButton_ = nullptr;
    QLabel* counter_ = nullptr;
    PlayerButton* nextButton_ = nullptr;
};

} // namespace zentik

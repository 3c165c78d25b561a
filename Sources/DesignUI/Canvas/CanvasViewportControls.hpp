#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace zentik {

// What the zoom control shows.
struct CanvasViewportControlsState {
    long long zoomPercent = 100;
    bool canZoomOut = true;
    bool canZoomIn = true;
    bool showsPrecisionOverlays = true;

    friend bool operator==(const CanvasViewportControlsState&, const CanvasViewportControlsState&) = default;
};

struct CanvasViewportControlsCallbacks {
    std::function<void()> onZoomOut;
    std::function<void()> onZoomIn;
    std::function<void()> onZoomToActualSize;
    std::function<void()> onZoomToFit;
    std::function<void(bool)> onShowsPrecisionOverlaysChanged;
};

// The floating zoom control in the canvas's top-right corner: zoom out, the zoom menu titled with the zoom
// in percent, zoom in. The control owns Ctrl+- and Ctrl++ (also Ctrl+=), and the action table's keys for
// fitting (Ctrl+0) and actual size (Ctrl+1), in its window; the menu's zoom items are never disabled.
class CanvasViewportControls final : public QWidget {
    Q_OBJECT

  public:
    explicit CanvasViewportControls(CanvasViewportControlsCallbacks callbacks, QWidget* parent = nullptr);

    void setState(const CanvasViewportControlsState& state, const DesignEditorTheme& theme);

    QToolButton& zoomOutButton() const noexcept { return *zoomOut_; }
    QToolButton& zoomMenuButton() const noexcept { return *zoomMenu_; }
    QToolButton& zoomInButton() const noexcept { return *zoomIn_; }
    QMenu& zoomMenu() const noexcept { return *menu_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void buildMenu();
    void call(const std::function<void()>& callback) const;

    CanvasViewportControlsCallbacks callbacks_;
    DesignEditorTheme theme_;
    QToolButton* zoomOut_;
    QToolButton* zoomMenu_;
    QToolButton* zoomIn_;
    QMenu* menu_;
    QAction* precisionToggle_ = nullptr;
};

} // namespace zentik

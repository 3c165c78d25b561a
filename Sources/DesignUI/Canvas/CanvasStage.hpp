#pragma once

#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/DroppedImage.hpp"
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zentik {

class BottomToolDock;
class CanvasPrecisionOverlaysPreference;
class CanvasView;
class EditorSession;
class RemoteImageFetcher;
class SessionBridge;

// What the canvas stage may ask of the window besides its own work.
struct CanvasStageCallbacks {
    ChromeActionHandler onChromeAction;
    std::function<void()> onShowExamples;
};

// Makes the animate workspace's timeline panel each time its row appears.
using TimelinePanelFactory =
    std::function<QWidget*(EditorSession& session, const DesignEditorTheme& theme, QWidget* parent)>;

// The canvas's inputs as the session holds them now: what the stage hands its canvas at each change.
CanvasInputs canvasInputsOfSession(const EditorSession& session);

// The working area of the editor window's centre column: the canvas fed from the session and acting on it,
// the tool dock over its bottom edge, the timeline row in the animate workspace and the message of a failed
// image drop. It keeps no document state: it reads the session once per emission of its bridge.
class CanvasStage final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int timelineRowHeight = 188;
    // How far the dock rises in the animate workspace.
    static constexpr int animateDockLift = 8;

    CanvasStage(SessionBridge& bridge, const DesignEditorTheme& theme, CanvasStageCallbacks callbacks,
                std::shared_ptr<CanvasPrecisionOverlaysPreference> preference,
                TimelinePanelFactory timelinePanelFactory,
                std::unique_ptr<RemoteImageFetcher> fetcher = nullptr, QWidget* parent = nullptr);

    CanvasView& canvas() const noexcept { return *canvas_; }
    BottomToolDock& toolDock() const noexcept { return *dock_; }
    // The row that takes drops: the canvas with its highlight and the dock.
    QWidget& canvasRow() const noexcept { return *canvasRow_; }
    // The timeline panel while the animate workspace shows it.
    QWidget* timelinePanel() const noexcept { return timelinePanel_; }
    bool isImageDropTargeted() const noexcept { return isImageDropTargeted_; }
    const std::optional<QString>& imageDropError() const noexcept { return imageDropError_; }
    // The capsule that shows the drop error.
    QLabel& imageDropErrorCapsule() const noexcept { return *errorCapsule_; }

    void setTheme(const DesignEditorTheme& theme);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void showSession();
    void showTimelineRow(bool shown);
    void placeRows();
    void setDropTargeted(bool targeted);
    bool takeDrop(QEvent& event);
    void applyDrop(const DroppedImage& drop);
    void showImageDropError(std::optional<QString> message);

    SessionBridge& bridge_;
    EditorSession& session_;
    DesignEditorTheme theme_;
    CanvasStageCallbacks callbacks_;
    TimelinePanelFactory timelinePanelFactory_;
    QWidget* canvasRow_;
    CanvasView* canvas_;
    QWidget* dropHighlight_;
    BottomToolDock* dock_;
    QWidget* timelinePanel_ = nullptr;
    QLabel* errorCapsule_;
    bool isImageDropTargeted_ = false;
    std::optional<QString> imageDropError_;
    // Whether the canvas has shown a project file rather than the window's placeholder document.
    bool hasShownProjectFile_ = false;
};

} // namespace zentik

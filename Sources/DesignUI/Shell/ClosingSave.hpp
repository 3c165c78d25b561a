#pragma once

#include "DesignUI/Services/FileChooser.hpp"

#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace zentik {

class EditorSession;

// What a window does with unsaved edits when it is asked to close (the person, the program quitting, a
// signal): the last save waits for an agent's run that holds the lock as long as the tool waits, on the
// writer's thread, while the window stays responsive and says it is waiting; the window then closes. Only
// when the save fails are the edits kept as the workspace's discarded copy, whose path the person is told;
// when that copy cannot be written either, the window stays open and says why, and the person may keep a
// copy elsewhere or free space and close again.
class ClosingSave {
  public:
    enum class Stage { open, saving, stuck };

    // `window`: the dialogs' parent. `closeWindow` asks the window to close again once the save ended;
    // `changed` reports each change of the stage or the failure.
    ClosingSave(EditorSession& session, std::shared_ptr<FileChooser> fileChooser, QWidget& window,
                std::function<void()> closeWindow, std::function<void()> changed);

    // Whether the window may close now; otherwise the save runs (started now unless it already runs) and the
    // window is asked to close again when it ended.
    bool mayClose();
    Stage stage() const noexcept { return stage_; }
    // Why neither the save nor the copy could be written: the save's text and the copy's.
    const std::optional<std::string>& failure() const noexcept { return failure_; }
    // The copy the edits were kept as, once the window closed without saving them.
    const std::optional<std::filesystem::path>& keptCopy() const noexcept { return keptCopy_; }
    // Asks where to keep a copy (a save dialog) and writes it there; the window then closes. A cancelled
    // dialog changes nothing; a failed write stays the failure shown.
    void keepCopyElsewhere();

  private:
    // The writer's thread ended the save: close, else keep the copy, else stay open and say why.
    void followSave();
    void closeAfterwards();

    EditorSession& session_;
    std::shared_ptr<FileChooser> fileChooser_;
    QWidget& window_;
    std::function<void()> closeWindow_;
    std::function<void()> changed_;
    // Looks for the end of the save each frame or so, on the window's thread.
    QTimer saveWatch_;
    Stage stage_ = Stage::open;
    bool mayCloseNow_ = false;
    std::optional<std::string> failure_;
    std::optional<std::filesystem::path> keptCopy_;
};

} // namespace zentik

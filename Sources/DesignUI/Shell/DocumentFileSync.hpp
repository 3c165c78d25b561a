#pragma once

#include <QTimer>

#include <optional>

namespace zentik {

class EditorSession;

// Keeps the open document and its file in step while a window is open: a poll every 2 s saves what an
// earlier save could not write and reloads the file another program changed; before the window goes, the
// unsaved edits are kept.
class DocumentFileSync {
  public:
    explicit DocumentFileSync(EditorSession& session);

    // Starts the poll; the window starts it once it is shown.
    void start() { externalChangePoll_.start(); }

    // Saves edits an earlier save could not write, then reloads the active document when another program
    // changed it and no local edit is pending; a failed reload is dropped, and the next poll tries again,
    // except while the file is missing.
    void pollExternalDocumentChange();
    // The person's Reload or Discard & Reload. The window never waits for the lock: while a run holds it, or
    // a save of the window's own still runs, the reload is tried again at each poll. Other failures stay in
    // the session's reload error.
    void reload(bool discardingLocalChanges);
    // Unsaved edits are saved once more, else kept as the workspace's discarded copy. False, the failure
    // reported, when neither could be written.
    bool keepUnsavedEditsBeforeClosing();

  private:
    EditorSession& session_;
    QTimer externalChangePoll_;
    bool missingDocumentReported_ = false; // the poll's one report of a document file that is gone
    // A reload the person asked for that found the lock taken, and whether it discards local edits.
    std::optional<bool> pendingReload_;
};

} // namespace zentik

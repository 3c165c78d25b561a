/*
 * Holds a closing window open until its last save has ended, without blocking the window's thread.
 * mayClose starts the save and refuses; saveWatch_ then polls through followSave, and
 * closeAfterwards sets mayCloseNow_ before it asks the window to close again, so the next mayClose
 * agrees. Edits that could not be saved go to a copy. If that fails too, the stage becomes stuck,
 * from where closing again or keepCopyElsewhere makes a new attempt.
 */
#include "DesignUI/Shell/ClosingSave.hpp"

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <QMessageBox>

#include <chrono>
#include <iostream>
#include <utility>

namespace zentik {

namespace {

QString fileNameOf(const EditorSession& session) {
    const std::optional<ZentikWorkspace>& workspace = session.workspace();
    if (!workspace || !workspace->activeDocumentURL) {
        return {};
    }
    return QString::fromStdString(workspace->activeDocumentURL->filename().string());
}

// The window is going: a box of its own tells where the edits went, and standard error tells whoever ended
// the program without a screen.
void tellWhereTheEditsWent(const QString& fileName, const std::string& reason,
                           const std::filesystem::path& copy) {
    std::cerr << "The edits to " << fileName.toStdString() << " could not be saved (" << reason
              << "); they were kept as " << copy.native() << '\n';
    // The box gets no parent, since a child would be destroyed together with the closing window;
    // WA_DeleteOnClose frees it instead.
    auto* box = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Edits kept as a copy"),
        QStringLiteral("%1 could not be saved: %2\n\nYour edits are in %3.")
            .arg(fileName, QString::fromStdString(reason), QString::fromStdString(copy.native())));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->show();
}

} // namespace

ClosingSave::ClosingSave(EditorSession& session, std::shared_ptr<FileChooser> fileChooser, QWidget& window,
                         std::function<void()> closeWindow, std::function<void()> changed)
    : session_(session), fileChooser_(std::move(fileChooser)), window_(window),
      closeWindow_(std::move(closeWindow)), changed_(std::move(changed)) {
    saveWatch_.setInterval(std::chrono::milliseconds(16));
    // The timer is a member and also the connection's context, so the lambda cannot fire once this
    // object is gone.
    QObject::connect(&saveWatch_, &QTimer::timeout, &saveWatch_, [this] { followSave(); });
}

bool ClosingSave::mayClose() {
    if (mayCloseNow_) {
        return true;
    }
    // A further request to close during the save waits for that save and does not start another.
    if (stage_ == Stage::saving) {
        return false;
    }
    session_.applyFinishedDocumentWrites();
    // A write still under way blocks closing even with no changes left, as its outcome is not yet
    // known.
    if (!session_.hasUnpersistedDocumentChanges() && !session_.isWritingDocument()) {
        return true;
    }
    // Reached from open and from stuck alike, so closing again after a failure repeats the whole
    // save.
    stage_ = Stage::saving;
    failure_.reset();
    session_.saveBeforeClosing();
    saveWatch_.start();
    changed_();
    return false;
}

void ClosingSave::followSave() {
    session_.applyFinishedDocumentWrites();
    if (session_.isWritingDocument()) {
        return;
    }
    // Stopped before the outcome is handled, so the steps below run once for each save and no
    // later tick makes another copy.
    saveWatch_.stop();
    if (!session_.hasUnpersistedDocumentChanges()) {
        closeAfterwards();
        return;
    }
    const std::string reason =
        session_.activeDocumentSaveError().value_or("another program changed the file first");
    try {
        keptCopy_ = session_.keepUnsavedEditsBeforeClosing();
    } catch (const Error& error) {
        stage_ = Stage::stuck;
        // Equal texts are shown once; a save that failed with "locked" and a copy that failed with
        // "disk full" give two lines.
        failure_ = reason == error.what() ? reason : reason + "\n" + error.what();
        changed_();
        return;
    }
    if (keptCopy_) {
        tellWhereTheEditsWent(fileNameOf(session_), reason, *keptCopy_);
    }
    closeAfterwards();
}

void ClosingSave::keepCopyElsewhere() {
    const std::optional<ZentikWorkspace>& workspace = session_.workspace();
    FileChooserRequest request{.title = QStringLiteral("Keep a Copy of the Edits"),
                               .prompt = QStringLiteral("Keep Copy"),
                               .nameFilter = QStringLiteral("Zentik project (*.zentik)"),
                               .defaultSuffix = QStringLiteral("zentik")};
    if (workspace && workspace->activeDocumentURL) {
        request.presetName =
            QString::fromStdString(workspace->activeDocumentURL->stem().string() + ".zentik");
    }
    const std::optional<std::filesystem::path> chosen = fileChooser_->chooseSaveFile(request, &window_);
    if (!chosen) {
        return;
    }
    try {
        session_.keepUnsavedEditsAt(*chosen);
    } catch (const Error& error) {
        // Only the text changes and the stage stays as it was, so the person can choose another
        // place.
        failure_ = error.what();
        changed_();
        return;
    }
    keptCopy_ = chosen;
    closeAfterwards();
}

void ClosingSave::closeAfterwards() {
    stage_ = Stage::open;
    failure_.reset();
    mayCloseNow_ = true;
    changed_();
    // Called last, so no member is touched after the window has begun to close.
    closeWindow_();
}

} // namespace zentik

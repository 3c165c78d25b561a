/*
 * The three choose methods differ only in the mode they pass to run, which has makeDialog
 * configure a dialog, shows it modally and turns the selection into a path. Cancelling, an empty
 * selection and a dialog destroyed while showing all come back as no path.
 */
#include "DesignUI/Services/FileChooser.hpp"

#include <QFile>
#include <QFileDialog>
#include <QPointer>

namespace zentik {

std::optional<std::filesystem::path> DialogFileChooser::chooseSaveFile(const FileChooserRequest& request,
                                                                       QWidget* parent) {
    return run(request, Mode::saveFile, parent);
}

std::optional<std::filesystem::path> DialogFileChooser::chooseOpenFile(const FileChooserRequest& request,
                                                                       QWidget* parent) {
    return run(request, Mode::openFile, parent);
}

std::optional<std::filesystem::path> DialogFileChooser::chooseFolder(const FileChooserRequest& request,
                                                                     QWidget* parent) {
    return run(request, Mode::openFolder, parent);
}

std::unique_ptr<QFileDialog> DialogFileChooser::makeDialog(const FileChooserRequest& request, Mode mode,
                                                           QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, request.title);
    // Set before the other properties, as Qt asks for this option, so that they apply to Qt's own
    // dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    switch (mode) {
    case Mode::saveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Qt's option is the negative of the request's field: confirmOverwrite true leaves it off,
        // and the dialog asks.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        break;
    case Mode::openFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Mode::openFolder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // An empty prompt keeps Qt's own button text.
    if (!request.prompt.isEmpty()) {
        dialog->setLabelText(QFileDialog::Accept, request.prompt);
    }
    if (!request.nameFilter.isEmpty()) {
        dialog->setNameFilter(request.nameFilter);
    }
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.folder.isEmpty()) {
        dialog->setDirectory(request.folder);
    }
    // Comes after the folder is set, since a bare name refers to the folder the dialog currently
    // shows.
    if (!request.presetName.isEmpty()) {
        dialog->selectFile(request.presetName);
    }
    return dialog;
}

std::optional<std::filesystem::path> DialogFileChooser::run(const FileChooserRequest& request, Mode mode,
                                                            QWidget* parent) {
    // The parent owns the dialog too and may go while it shows (the program quitting): the dialog then goes
    // with it, so only one still there is deleted here.
    const QPointer<QFileDialog> dialog = makeDialog(request, mode, parent).release();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // exec runs a nested event loop in which the parent can be destroyed, so the pointer is tested
    // before any further use of the dialog, whatever exec returned.
    if (!dialog) {
        return std::nullopt;
    }
    // From here each return deletes the dialog; otherwise it would stay with its parent until that
    // goes.
    const std::unique_ptr<QFileDialog> owned(dialog.data());
    if (!accepted || owned->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // encodeName gives the bytes in the file system's encoding, which the path then holds
    // unchanged. The first entry is enough, as each mode selects a single item.
    return std::filesystem::path(QFile::encodeName(owned->selectedFiles().constFirst()).toStdString());
}

} // namespace zentik

#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace zentik {

// What a file dialog shows: its title, the text of its accept button, the name it proposes, the name filter
// ("Zentik project (*.zentik)"; empty for all files) and the suffix added to a name typed without one.
struct FileChooserRequest {
    QString title;
    QString prompt;
    QString presetName;
    QString nameFilter;
    QString defaultSuffix;
    // Save dialogs only: ask before replacing an existing file.
    bool confirmOverwrite = true;
    // The folder the dialog opens in; empty leaves it to the dialog (the program's working folder).
    QString folder;

    bool operator==(const FileChooserRequest&) const = default;
};

// Asks the user for a file or folder; none when the user cancels.
class FileChooser {
  public:
    virtual ~FileChooser() = default;

    virtual std::optional<std::filesystem::path> chooseSaveFile(const FileChooserRequest& request,
                                                                QWidget* parent) = 0;
    virtual std::optional<std::filesystem::path> chooseOpenFile(const FileChooserRequest& request,
                                                                QWidget* parent) = 0;
    virtual std::optional<std::filesystem::path> chooseFolder(const FileChooserRequest& request,
                                                              QWidget* parent) = 0;
};

// Application-modal QFileDialogs. Qt's own dialog is used, not the desktop's: only it shows the title and
// the accept button's text on every desktop.
class DialogFileChooser final : public FileChooser {
  public:
    enum class Mode { saveFile, openFile, openFolder };

    std::optional<std::filesystem::path> chooseSaveFile(const FileChooserRequest& request,
                                                        QWidget* parent) override;
    std::optional<std::filesystem::path> chooseOpenFile(const FileChooserRequest& request,
                                                        QWidget* parent) override;
    std::optional<std::filesystem::path> chooseFolder(const FileChooserRequest& request,
                                                      QWidget* parent) override;

    // The dialog a request opens, configured but not shown.
    static std::unique_ptr<QFileDialog> makeDialog(const FileChooserRequest& request, Mode mode,
                                                   QWidget* parent);

  private:
    static std::optional<std::filesystem::path> run(const FileChooserRequest& request, Mode mode,
                                                    QWidget* parent);
};

} // namespace zentik

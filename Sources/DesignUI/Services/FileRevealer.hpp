#pragma once

#include <QDBusConnection>
#include <QUrl>

#include <filesystem>
#include <functional>

namespace zentik {

// Shows a file in the desktop's file manager.
class FileRevealer {
  public:
    virtual ~FileRevealer() = default;

    virtual void reveal(const std::filesystem::path& filePath) = 0;
};

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) to open the file's folder with
// the file selected. Without a bus, or when no file manager answers the call, opens the folder itself
// through the desktop's URL handler, which cannot select the file.
class DesktopFileRevealer final : public FileRevealer {
  public:
    using FolderOpener = std::function<bool(const QUrl&)>;

    explicit DesktopFileRevealer(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 FolderOpener openFolder = defaultFolderOpener());

    void reveal(const std::filesystem::path& filePath) override;

    static FolderOpener defaultFolderOpener();

  private:
    void openContainingFolder(const std::filesystem::path& filePath) const;

    QDBusConnection bus_;
    FolderOpener openFolder_;
};

} // namespace zentik

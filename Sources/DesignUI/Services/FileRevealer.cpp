/*
 * Asks the file manager over D-Bus and falls back to opening the parent folder. The fallback sits
 * in two places: reveal takes it directly when the bus is not connected, and the reply handler
 * takes it when the call ends in an error. The opener's result is not used.
 */
#include "DesignUI/Services/FileRevealer.hpp"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QStringList>

namespace zentik {

namespace {

QUrl localFileUrl(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path.native())));
}

} // namespace

DesktopFileRevealer::DesktopFileRevealer(QDBusConnection bus, FolderOpener openFolder)
    : bus_(std::move(bus)), openFolder_(std::move(openFolder)) {}

DesktopFileRevealer::FolderOpener DesktopFileRevealer::defaultFolderOpener() {
    return [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
}

void DesktopFileRevealer::reveal(const std::filesystem::path& filePath) {
    if (!bus_.isConnected()) {
        openContainingFolder(filePath);
        return;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes URIs, not paths, so the URL is fully encoded: a space in a file name travels
    // as %20.
    request << QStringList{localFileUrl(filePath).toString(QUrl::FullyEncoded)} << QString();
    // The file manager may have to start first: the answer is awaited without blocking the window.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(request));
    // The answer may arrive after reveal has returned and even after this object is gone, so the
    // handler captures copies and not `this`.
    const FolderOpener openFolder = openFolder_;
    const std::filesystem::path file = filePath;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [openFolder, file](QDBusPendingCallWatcher* finished) {
                         if (finished->isError()) {
                             openFolder(localFileUrl(file.parent_path()));
                         }
                         // The watcher has no parent and must free itself; deleteLater, because it
                         // is still emitting the signal being handled.
                         finished->deleteLater();
                     });
}

void DesktopFileRevealer::openContainingFolder(const std::filesystem::path& filePath) const {
    openFolder_(localFileUrl(filePath.parent_path()));
}

} // namespace zentik

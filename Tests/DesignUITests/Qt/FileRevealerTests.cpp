/*
 * Runs DesktopFileRevealer against a private session bus in three situations: a file manager
 * answers, none is registered, or the bus cannot be reached. The fake manager and the revealer use
 * two separately named connections to the same bus, as two programs would, though both live in
 * this process. Folders that would be opened are recorded in opened_ instead, and cleanup drops
 * the connections and that record between tests.
 */
#include "DesignUI/Services/FileRevealer.hpp"
#include "DesignUITests/Qt/PrivateSessionBus.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QDBusConnection>
#include <QStringList>
#include <QTest>

#include <vector>

namespace zentik {

// The file manager's D-Bus interface, recording what it was asked to show.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

  public:
    // Adds up over calls, so a request made twice would show as an extra entry.
    QStringList shownItems;

  public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) { shownItems << uris; }
};

class FileRevealerTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        const QString failure = bus_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanup() {
        // connectToBus returns the existing connection for a name already in use, so without this
        // a later test would inherit one from the test before.
        QDBusConnection::disconnectFromBus(QStringLiteral("zentik-fake-file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("zentik-revealer-client"));
        opened_.clear();
    }

    void theFileManagerShowsTheFile() {
        FakeFileManager fileManager;
        QDBusConnection service =
            QDBusConnection::connectToBus(bus_.address(), QStringLiteral("zentik-fake-file-manager"));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        // The exported slot answers under the interface named in the class info, which is how a
        // caller finds ShowItems.
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));

        DesktopFileRevealer revealer(clientBus(), recordingOpener());
        revealer.reveal("/home/ana/Brand Project/Export/logo.png");

        // The call crosses the bus and needs the event loop, which QTRY_COMPARE keeps running. The
        // space arrives percent-encoded.
        QTRY_COMPARE(fileManager.shownItems,
                     QStringList{QStringLiteral("file:///home/ana/Brand%20Project/Export/logo.png")});
        // Gives a wrongly triggered folder opening time to arrive before the check that there was
        // none.
        QTest::qWait(50);
        QCOMPARE(opened_.size(), std::size_t(0));
    }

    void withoutAFileManagerTheFolderOpens() {
        DesktopFileRevealer revealer(clientBus(), recordingOpener());
        revealer.reveal("/home/ana/Brand Project/Export/logo.png");
        QTRY_COMPARE(opened_.size(), std::size_t(1));
        QCOMPARE(opened_.front(), QUrl::fromLocalFile(QStringLiteral("/home/ana/Brand Project/Export")));
    }

    void withoutABusTheFolderOpensAtOnce() {
        DesktopFileRevealer revealer(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/zentik-test-bus"),
                                          QStringLiteral("zentik-revealer-client")),
            recordingOpener());
        revealer.reveal("/home/ana/Project/logo.png");
        // Checked without polling: with no connection the folder must have opened before reveal
        // returns.
        QCOMPARE(opened_.size(), std::size_t(1));
        QCOMPARE(opened_.front(), QUrl(QStringLiteral("file:///home/ana/Project")));
    }

  private:
    QDBusConnection clientBus() const {
        return QDBusConnection::connectToBus(bus_.address(), QStringLiteral("zentik-revealer-client"));
    }

    DesktopFileRevealer::FolderOpener recordingOpener() {
        return [this](const QUrl& folder) {
            opened_.push_back(folder);
            return true;
        };
    }

    test_support::PrivateSessionBus bus_;
    std::vector<QUrl> opened_;
};

ZENTIK_QT_TEST(FileRevealerTests)

} // namespace zentik

#include "FileRevealerTests.moc"

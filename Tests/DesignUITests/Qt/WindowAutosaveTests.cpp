/*
 * Checks that an edit in the editor window does not wait for its file write, and that the write's
 * result later reaches the session. The test swaps the document writer for one whose save function
 * stops at a gate shared with the test. While the gate is shut the session must report unsaved
 * changes and the file must hold the old name; once it opens, the flag clears and the file holds
 * the new one.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Services/ThreadedDocumentWriter.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/CLIInstallerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"

#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace zentik {

namespace {

// A gate the writer's thread stops at before each write until the test opens it; the write itself is real.
class WriteGate {
  public:
    // The inner scope releases the mutex before the real save, so the lock is not held during file
    // work. Waiting on a predicate also covers a gate opened before the writer arrives: the wait
    // then returns at once.
    DocumentSaveResult save(const DocumentSaveRequest& request) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return open_; });
        }
        return saver_.save(request);
    }
    // Nothing sets the flag back, so later writes pass straight through.
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    DocumentSaver saver_;
};

} // namespace

class WindowAutosaveTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        surroundings_.emplace(homeFolder());
    }

    // An edit returns while its write waits on the writer's thread; the result crosses back to the window's
    // thread, which clears the unsaved flag once the file holds the edit.
    void theWindowsEditReturnsBeforeItsWriteAndTakesTheResultBack() {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / "Poster";
        const std::filesystem::path file = test_support::writeProject(root / "poster.zentik", "poster");
        // Shared ownership keeps the gate alive for as long as the test, the factory or a save
        // function still holds a copy.
        auto gate = std::make_shared<WriteGate>();
        EditorServices services = test_support::testServices(surroundings_->cliInstaller());
        services.documentWriter = [gate](std::function<void()> finished) -> std::unique_ptr<DocumentWriter> {
            return std::make_unique<ThreadedDocumentWriter>(
                std::move(finished),
                [gate](const DocumentSaveRequest& request) { return gate->save(request); });
        };
        EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), root, services);
        QVERIFY(test_support::showAndStart(rootView));
        EditorSession& session = rootView.session();

        session.renameNode(NodeID("poster"), "Renamed");
        QVERIFY(session.hasUnpersistedDocumentChanges());
        // With the gate shut this read cannot race the write, so the old name is certain.
        QCOMPARE(ZentikProjectCodec().read(file).document.find(NodeID("poster"))->name,
                 std::string("poster"));

        gate->open();
        // The retry keeps the event loop running, which lets the result be delivered to this
        // thread.
        QTRY_VERIFY(!session.hasUnpersistedDocumentChanges());
        QCOMPARE(ZentikProjectCodec().read(file).document.find(NodeID("poster"))->name,
                 std::string("Renamed"));
        // The session's own write must not count as a change made from outside.
        QVERIFY(!session.detectActiveDocumentExternalChange());
    }

  private:
    QTemporaryDir folder_;
    // Optional so that init() can build it after the user defaults are reset.
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
};

ZENTIK_QT_TEST(WindowAutosaveTests)

} // namespace zentik

#include "WindowAutosaveTests.moc"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/ThreadedDocumentWriter.hpp"
#include "DesignUI/Shell/ClosingSave.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/WorkspaceBanners.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Error.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace zentik {

using namespace std::chrono_literals;

// A window asked to close with unsaved edits: the last save waits for the lock on the writer's thread while
// the window stays responsive, and a full disk keeps the window open with the reason and a way out.
class ClosingSaveTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { Motion::setInstant(true); }

    void init() {
        test_support::resetUserDefaults();
        EditorServices services = test_support::testServices(test_support::homeSurroundings().cliInstaller());
        services.documentWriter = [](std::function<void()> finished) -> std::unique_ptr<DocumentWriter> {
            return std::make_unique<ThreadedDocumentWriter>(std::move(finished));
        };
        chooser_ = std::dynamic_pointer_cast<test_support::FakeFileChooser>(services.fileChooser);
        rootView_ = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt, std::move(services));
        rootView_->resize(1920, 720);
        rootView_->show();
        // A workspace of each test's own: a test leaves its blocked files behind.
        root_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        test_support::writeProject(root_ / "a.zentik", "page-1");
        session().openWorkspace(root_);
        EditorSessionTestAccess::setGitTrackingIssue(session(), std::nullopt);
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(session(), std::nullopt);
        test_support::settle();
    }

    void cleanup() {
        lock_.reset();
        rootView_.reset();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget) != nullptr) {
                delete widget;
            }
        }
    }

    // An agent's run holds the lock when the person closes: the window says it waits, keeps taking input,
    // and once the run lets the lock go the edit is in the file and the window closes without a copy.
    void aCloseWaitsForTheLockWithoutBlockingTheWindow() {
        std::optional<WorkspaceWriteLock> held = lockWorkspaceForWriting(root_, 0ms);
        QVERIFY(held.has_value());
        lock_.emplace(std::move(*held));
        rename("Mine");
        QVERIFY(QTest::qWaitFor([this] { return session().activeDocumentSaveError().has_value(); }));

        QVERIFY(!rootView_->mayClose());
        test_support::settle();
        QCOMPARE(rootView_->closingSave().stage(), ClosingSave::Stage::saving);
        WorkspaceBanner& banner = saveBanner();
        QVERIFY(banner.isVisible());
        QCOMPARE(oneLine(banner.detail()), QStringLiteral("Waiting to save before the window closes…"));
        // The window's thread is free: it takes another edit while the save waits.
        rename("Mine again");
        QTest::qWait(100);
        QVERIFY(rootView_->isVisible());

        lock_.reset();
        QVERIFY(QTest::qWaitFor([this] { return !rootView_->isVisible(); }, 5000));
        QVERIFY(rootView_->mayClose());
        QCOMPARE(savedName(root_ / "a.zentik"), std::string("Mine again"));
        QVERIFY(!std::filesystem::exists(root_ / ".zentik/recovery"));
    }

    // Neither the file nor the copy beside the recovery copies can be written: the window stays open, names
    // the file and both errors, and keeps a copy where the person chooses, then closes.
    void aFullDiskKeepsTheWindowOpenAndOffersACopyElsewhere() {
        blockDocumentAndRecovery();
        rename("Mine");
        QVERIFY(QTest::qWaitFor([this] { return session().activeDocumentSaveError().has_value(); }));
        const std::string saveError = *session().activeDocumentSaveError();

        QVERIFY(!rootView_->mayClose());
        QVERIFY(QTest::qWaitFor(
            [this] { return rootView_->closingSave().stage() == ClosingSave::Stage::stuck; }, 5000));
        test_support::settle();
        QVERIFY(rootView_->isVisible());
        WorkspaceBanner& banner = saveBanner();
        QVERIFY(banner.isVisible());
        QCOMPARE(banner.title().text(), QStringLiteral("a.zentik"));
        QCOMPARE(
            oneLine(banner.detail()),
            QStringLiteral("Not saved, and no copy could be kept: the window stays open. Free some space "
                           "and close again, or keep a copy elsewhere."));
        // Both reasons, the save's first; the label may shorten the second.
        const std::optional<std::string>& failure = rootView_->closingSave().failure();
        QVERIFY(failure && failure->rfind(saveError + "\n", 0) == 0 &&
                failure->find("recovery") != std::string::npos);
        QVERIFY(oneLine(banner.error()).startsWith(oneLine(QString::fromStdString(saveError)).left(40)));

        // A cancelled dialog changes nothing.
        test_support::FakeFileChooser& chooser = *chooser_;
        banner.button(QStringLiteral("Keep a Copy…"))->click();
        test_support::settle();
        QVERIFY(rootView_->isVisible());
        QCOMPARE(chooser.requests.back().presetName, QStringLiteral("a.zentik"));

        const std::filesystem::path elsewhere = root_.parent_path() / "elsewhere.zentik";
        chooser.answer = elsewhere;
        banner.button(QStringLiteral("Keep a Copy…"))->click();
        QVERIFY(QTest::qWaitFor([this] { return !rootView_->isVisible(); }, 5000));
        QCOMPARE(savedName(elsewhere), std::string("Mine"));
        QCOMPARE(rootView_->closingSave().keptCopy(), std::optional<std::filesystem::path>(elsewhere));
    }

    // When the save fails but the copy is kept, the window closes and tells where the edits are.
    void aKeptCopyIsNamedWhenTheWindowCloses() {
        std::filesystem::remove(root_ / "a.zentik");
        std::filesystem::create_directory(root_ / "a.zentik");
        rename("Mine");
        QVERIFY(QTest::qWaitFor([this] { return session().activeDocumentSaveError().has_value(); }));

        QVERIFY(!rootView_->mayClose());
        QVERIFY(QTest::qWaitFor([this] { return !rootView_->isVisible(); }, 5000));
        const std::optional<std::filesystem::path> copy = rootView_->closingSave().keptCopy();
        QVERIFY(copy.has_value());
        QCOMPARE(savedName(*copy), std::string("Mine"));
        QMessageBox* told = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
                told = box;
            }
        }
        QVERIFY(told != nullptr);
        QVERIFY(told->text().contains(QString::fromStdString(copy->native())));
    }

  private:
    EditorSession& session() const { return rootView_->session(); }
    // The label's text as one line: a long text is wrapped onto several.
    static QString oneLine(const QLabel& label) { return oneLine(label.text()); }
    static QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }
    WorkspaceBanner& saveBanner() const {
        return rootView_->findChild<WorkspaceBannerStack*>()->banner(WorkspaceBannerStack::saveFailure);
    }
    void rename(const std::string& name) {
        try {
            session().renameNode(NodeID("page-1"), name);
        } catch (const Error&) {
            // The banner shows it.
        }
        test_support::settle();
    }
    static std::string savedName(const std::filesystem::path& file) {
        return ZentikProjectCodec().read(file).document.find(NodeID("page-1"))->name;
    }
    // As on a full disk: a folder stands where the file is written, a file where the recovery copies go.
    void blockDocumentAndRecovery() const {
        std::filesystem::remove(root_ / "a.zentik");
        std::filesystem::create_directory(root_ / "a.zentik");
        std::filesystem::create_directories(root_ / ".zentik");
        std::ofstream(root_ / ".zentik" / "recovery") << "in the way\n";
    }

    QTemporaryDir folder_;
    std::shared_ptr<test_support::FakeFileChooser> chooser_;
    std::filesystem::path root_;
    std::optional<WorkspaceWriteLock> lock_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(ClosingSaveTests)

} // namespace zentik

#include "ClosingSaveTests.moc"

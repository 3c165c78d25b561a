/*
 * Starts real EditorRootView windows and checks which project each one opens, what the welcome
 * gallery says, which stored paths survive, and when the Git and tool-install work runs. A test
 * prepares files under base_, sets stored defaults or recent items if it needs them, then makes
 * its window. started() shows the window and runs the start-up task in one go, while tests about
 * the moments around the first paint build the view by hand and deliver the events themselves.
 * Stored defaults and surroundings are renewed by init(), but the temporary folder lasts for the
 * whole run, so tests are kept apart by a subfolder named after the test function.
 */
#include "DesignUI/Services/ProgramThreads.hpp"
#include "DesignUI/Shell/EditorPreferences.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Welcome/WelcomeGalleryView.hpp"
#include "DesignUITests/Qt/CLIInstallerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Platform/Files.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"

#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace zentik {

namespace {

using Preferences = EditorPreferences;

QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("<none>");
}

QString storedText(std::string_view key) {
    return text(test_support::userDefaults().string(key));
}

// The text a label shows at its first paint.
class FirstPaintedText final : public QObject {
  public:
    // Stays nullopt until the watched label gets its first paint event; later paints leave it
    // alone because of the check in eventFilter.
    std::optional<QString> text;

  protected:
    // An event filter runs before the watched object handles the event, so the text read here is
    // the one that paint is about to draw. The cast has no check, so install this filter on a
    // QLabel and nothing else.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !text) {
            text = static_cast<QLabel*>(watched)->text();
        }
        // The base returns false, which lets the event go on to the label; returning true would
        // swallow its paints.
        return QObject::eventFilter(watched, event);
    }
};

// What git prints for the arguments in the folder; empty when it fails.
QString gitOutput(const std::filesystem::path& folder, const QStringList& arguments) {
    // Blocks until git ends, and looks git up in the PATH in force at the call, so the tests that
    // put a script in front of it also go through that script here. Output is trimmed, so "1\n"
    // compares equal to "1". An empty result can also mean that git succeeded and printed nothing.
    QProcess git;
    git.setWorkingDirectory(QString::fromStdString(folder.native()));
    git.start(QStringLiteral("git"), arguments);
    if (!git.waitForFinished() || git.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(git.readAllStandardOutput()).trimmed();
}

// Counts the commits reachable from any ref. A repository without commits gives "0", whereas a
// failing git gives an empty string, so comparing with "0" also proves that the repository exists.
QString commitCount(const std::filesystem::path& folder) {
    return gitOutput(folder,
                     {QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("--all")});
}

// The tests append the full path of the missing document to this text, so the trailing space
// belongs to the expected message.
const char* const missingDocumentText =
    "The last Zentik file was moved or deleted and could not be recovered automatically: ";

} // namespace

// QtTest runs the private slots as tests, apart from init, which it calls before each test, and
// slots ending in _data, which supply rows. As the class is declared in a .cpp with Q_OBJECT, the
// .moc include at the end of the file is needed for it to link.
class StartupOpeningTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before every test function and again before each data row. Stored defaults outlive a
    // window, so without the reset a path remembered by one test could be opened by the next.
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // Rows of one data-driven test share this folder, because the function name is the same
        // for each; such a test must name its own subfolder per row.
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
        // emplace destroys the surroundings of the previous test before it makes the new ones.
        surroundings_.emplace(homeFolder());
    }

    void aWindowPathIsOpenedAloneAndStoredPathsAreNotRead() {
        const std::filesystem::path root = workspace("Window", "window");
        const std::filesystem::path stored =
            test_support::writeProject(base_ / "Stored" / "stored.zentik", "stored");
        // The stored document and the newest recent item both lead to a page "stored", so finding
        // the page "window" below shows that the path given to the window beat both.
        test_support::userDefaults().setString(Preferences::lastDocumentPath.key, stored.native());
        homeServices().recentStore.add(ZentikRecentItem::document(stored));

        const auto rootView = started(root);
        QCOMPARE(rootView->session().workspace()->rootURL, root);
        QCOMPARE(test_support::firstPageOf(rootView->session()), std::string("window"));
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
        // The path handlers then store what the window opened.
        QCOMPARE(storedText(Preferences::lastWorkspacePath.key), QString::fromStdString(root.native()));
    }

    // The gallery of examples would be made only to fade out once the path opens.
    void aWindowPathThatOpensNeverMakesTheGallery() {
        const std::filesystem::path root = workspace("Window", "window");
        EditorServices services = homeServices();
        services.examplesRootPath = std::filesystem::path(ZENTIK_TEST_DATA_DIR) / ".." / ".." / "Examples";
        const auto galleries = [](const EditorRootView& view) {
            return view.findChildren<WelcomeGalleryView*>().size();
        };
        // The control case: without a path the gallery does exist, which proves that the search
        // would find one in the window tested below.
        EditorRootView withoutPath(test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
                                   services);
        QCOMPARE(galleries(withoutPath), qsizetype(1));

        EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), root, services);
        // Looked at before and after the start, since a gallery could be made by the constructor
        // or later by the opening.
        QCOMPARE(galleries(rootView), qsizetype(0));
        QVERIFY(test_support::showAndStart(rootView));
        QCOMPARE(rootView.session().workspace()->rootURL, root);
        QCOMPARE(galleries(rootView), qsizetype(0));
    }

    // The opening itself runs no git for a folder holding a `.git`; the check follows the window's first
    // paint and reports what it finds.
    void aWindowPathsRepositoryIsCheckedOnceTheWindowHasPainted() {
        const std::filesystem::path root = workspace("Broken", "broken");
        // An empty `.git` folder looks like a repository by name but is none that git accepts, so
        // the later check has something to report.
        std::filesystem::create_directory(root / ".git");

        const auto rootView = started(root);
        QCOMPARE(test_support::firstPageOf(rootView->session()), std::string("broken"));
        // The check is taken off the pending state before its result arrives, so the two are
        // awaited one after the other.
        QTRY_VERIFY(!rootView->session().hasPendingGitTracking());
        QTRY_VERIFY(rootView->session().gitTrackingIssue());
        QCOMPARE(rootView->session().gitTrackingIssue()->kind,
                 ZentikGitTrackingIssue::Kind::repositoryBroken);
    }

    // The window opens its path as it is shown and reports the load at once, so its first paint shows the
    // opened document in every panel; the repository's check waits for that paint.
    void theRepositoryCheckWaitsForTheFirstPaintWhichShowsTheOpenedDocument() {
        const std::filesystem::path root = workspace("Early", "early");
        std::filesystem::create_directory(root / ".git");
        EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), root,
                                homeServices());
        rootView.resize(1100, 720);
        rootView.show();
        // No event loop has been run by the test since show(), so the path must have been opened
        // inside that call.
        QVERIFY(rootView.didOpenInitialURL());
        QCOMPARE(test_support::firstPageOf(rootView.session()), std::string("early"));
        QVERIFY(rootView.session().hasPendingGitTracking());

        // Sending the update request straight to the top-level window makes it paint within
        // sendEvent, without running the queued calls. That separates the paint from what the
        // paint has put off.
        QEvent updateRequest(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(rootView.window(), &updateRequest);
        // Still pending after the paint: the paint merely queues the check, and the next line
        // delivers it. Running the event loop here instead would merge the two steps and hide
        // their order.
        QVERIFY(rootView.session().hasPendingGitTracking());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!rootView.session().hasPendingGitTracking());
        // Starting the check ends the pending state at once, but its finding comes later, hence
        // the wait.
        QTRY_VERIFY(rootView.session().gitTrackingIssue());
        QCOMPARE(rootView.session().gitTrackingIssue()->kind, ZentikGitTrackingIssue::Kind::repositoryBroken);
    }

    // A folder opened for the first time is painted before its tracking starts; the start then runs off the
    // window's thread and makes the first checkpoint, or its failure shows in the banner.
    void aFirstOpenedFolderIsPaintedBeforeItsTrackingStartsAndThenGetsItsCheckpoint_data() {
        // Each row runs the whole test once: "clean" expects a first commit, the blocked row
        // expects a failure shown in the banner.
        QTest::addColumn<bool>("blocked");
        QTest::newRow("clean") << false;
        // `git add -A` refuses a nested repository without a commit.
        QTest::newRow("nested repository without commit") << true;
    }
    void aFirstOpenedFolderIsPaintedBeforeItsTrackingStartsAndThenGetsItsCheckpoint() {
        QFETCH(bool, blocked);
        // The row's tag serves as the folder name, because base_ is the same for both rows and the
        // second must not meet the repository made by the first.
        const std::filesystem::path root = workspace(QTest::currentDataTag(), "fresh");
        if (blocked) {
            std::filesystem::create_directory(root / "vendor");
            // `git init` prints a line when it succeeds, so an empty output here means that the
            // nested repository was not made and the row would test nothing.
            QVERIFY(!gitOutput(root / "vendor", {QStringLiteral("init")}).isEmpty());
        }
        EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), root,
                                homeServices());
        rootView.resize(1100, 720);
        rootView.show();
        QCOMPARE(test_support::firstPageOf(rootView.session()), std::string("fresh"));
        // The document is already open while the tracking has yet to start; the missing `.git`
        // confirms that not even the repository has been made.
        QVERIFY(rootView.session().hasPendingGitTracking());
        QVERIFY(!std::filesystem::exists(root / ".git"));

        // Paint first, then deliver the queued calls, as in the test of the repository check
        // above. The tracking start leaves the pending state here, while its git runs may take far
        // longer, hence the 20 s limits below.
        QEvent updateRequest(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(rootView.window(), &updateRequest);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!rootView.session().hasPendingGitTracking());
        if (blocked) {
            QTRY_VERIFY_WITH_TIMEOUT(rootView.session().gitTrackingIssue(), 20000);
            QCOMPARE(rootView.session().gitTrackingIssue()->kind,
                     ZentikGitTrackingIssue::Kind::initializationFailed);
            QTRY_VERIFY(bannerTitled(rootView, QStringLiteral("Git setup failed")));
            // "0" and not an empty text: the repository was set up, and the failure came before a
            // commit was made.
            QCOMPARE(commitCount(root), QStringLiteral("0"));
        } else {
            // The first commit starts the reflog of HEAD.
            QTRY_COMPARE_WITH_TIMEOUT(std::filesystem::exists(root / ".git/logs/HEAD"), true, 20000);
            // Exactly one commit, so the start makes its checkpoint once and opening the folder
            // adds no other.
            QCOMPARE(commitCount(root), QStringLiteral("1"));
            QCOMPARE(rootView.session().gitTrackingIssue(), std::nullopt);
        }
    }

    // A window whose Git start runs goes at once: the start runs on, holding the workspace's lock as the
    // tool's runs do, and ends with its checkpoint made and no index lock left; the program waits for it
    // instead.
    void aWindowGoesWithoutWaitingForItsGitStart() {
        const std::filesystem::path root = workspace("Going", "going");
        // Two files serve as signals between the test and the git script: `held` keeps the staging
        // waiting until the test removes it, and `staging` is made by the script to say that it
        // has got that far.
        const std::filesystem::path held = base_ / "held";
        const std::filesystem::path staging = base_ / "staging";
        std::ofstream(held.native()).put('\n');
        // A git whose staging waits while `held` is there, for 30 s at most.
        const std::string realGit = QStandardPaths::findExecutable(QStringLiteral("git")).toStdString();
        const std::filesystem::path slowGit = base_ / "slow-git";
        std::filesystem::create_directories(slowGit);
        // When the first argument is `add`, the script makes `staging`, then sleeps 0.05 s at a
        // time while `held` exists, 600 rounds at most, which gives the 30 s. Other commands pass
        // straight through. The real git was looked up before PATH is changed, so the exec reaches
        // it and does not call this script again.
        std::ofstream(slowGit / "git") << ("#!/bin/sh\nif [ \"$1\" = add ]; then\n  touch '" +
                                           staging.native() + "'\n  i=0\n  while [ -e '" + held.native() +
                                           "' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); "
                                           "done\nfi\nexec '" +
                                           realGit + "' \"$@\"\n");
        // Without the execute permission the search through PATH would pass over the script and
        // run the real git.
        std::filesystem::permissions(slowGit / "git", std::filesystem::perms::owner_all);
        // Must be in place before the window is shown, as the git runs look up their program in
        // PATH. It is declared before the services and the window, so it is undone after they are
        // gone.
        const test_support::ScopedEnvironmentVariable path("PATH",
                                                           slowGit.native() + ":" + std::getenv("PATH"));
        EditorServices services = homeServices();
        // The test keeps a share of this object through `services`, so it can still wait for the
        // Git start once the window has been destroyed.
        services.programThreads = std::make_shared<ProgramThreads>();
        auto rootView = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), root, services);
        rootView->resize(1100, 720);
        rootView->show();
        QEvent updateRequest(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(rootView->window(), &updateRequest);
        QCoreApplication::sendPostedEvents();
        // From here on the start is known to be in the middle of its `git add`, and it stays there
        // until `held` is removed.
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(staging), 20000);
        QVERIFY(rootView->isStartingGitTracking());
        // A wait of zero milliseconds turns the call into a probe: it fails at once while the Git
        // start holds the lock.
        QVERIFY(!lockWorkspaceForWriting(root, std::chrono::milliseconds(0)).has_value());

        rootView.reset();
        QVERIFY(std::filesystem::exists(held));
        // Had the destructor waited, the script would have given up after its 30 s and the commit
        // would be there. "0" therefore shows that the window went while the staging was still
        // waiting. The count itself is not held up, since the script delays `add` alone.
        QCOMPARE(commitCount(root), QStringLiteral("0"));

        // The script sees the file gone at its next round, and the start can then go on to its
        // commit. Waiting before removing the file would block until the script's own limit.
        std::filesystem::remove(held);
        services.programThreads->waitForAll();
        QCOMPARE(commitCount(root), QStringLiteral("1"));
        QVERIFY(!std::filesystem::exists(root / ".git/index.lock"));
        // The same probe as before the window went now succeeds, so the start gave the lock back
        // when it ended.
        QVERIFY(lockWorkspaceForWriting(root, std::chrono::milliseconds(0)).has_value());
    }

    // The Git start leaves the window's keys and paints the cores first: its git runs (init, then add) run
    // with a niceness above the window's thread.
    void theGitStartRunsBehindTheWindow() {
        const std::filesystem::path root = workspace("Behind", "behind");
        const std::filesystem::path notes = base_ / "git-runs";
        // A git that notes the command and its niceness at each run, then runs as itself.
        const std::string realGit = QStandardPaths::findExecutable(QStringLiteral("git")).toStdString();
        const std::filesystem::path notingGit = base_ / "noting-git";
        std::filesystem::create_directories(notingGit);
        // `nice` without arguments prints the niceness it runs with, so each run adds a line such
        // as "add 10". The notes are appended because several git runs share the file, and `$1` is
        // the git command as long as no option comes before it.
        std::ofstream(notingGit / "git") << ("#!/bin/sh\necho \"$1 $(nice)\" >> '" + notes.native() +
                                             "'\nexec '" + realGit + "' \"$@\"\n");
        std::filesystem::permissions(notingGit / "git", std::filesystem::perms::owner_all);
        const test_support::ScopedEnvironmentVariable path("PATH",
                                                           notingGit.native() + ":" + std::getenv("PATH"));
        EditorServices services = homeServices();
        services.programThreads = std::make_shared<ProgramThreads>();
        {
            // The window lives in a block of its own, so it is gone before the notes are read, and
            // the wait inside the block makes sure that the Git start has ended by then.
            EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), root,
                                    services);
            QVERIFY(test_support::showAndStart(rootView));
            QTRY_VERIFY_WITH_TIMEOUT(!rootView.isStartingGitTracking(), 20000);
        }
        QCOMPARE(commitCount(root), QStringLiteral("1"));
        // On Linux niceness belongs to the thread, and a child process takes over that of the
        // thread which starts it. With the test's thread at 0, the expected value is 10. The
        // kernel caps niceness at 19, so the sum can be met only while this thread is at 9 or
        // less.
        const int behindTheWindow = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())) + 10;
        std::ifstream noted(notes);
        std::map<std::string, int> nicenessOf;
        std::string command;
        for (int niceness = 0; noted >> command >> niceness;) {
            // A later run of the same command replaces the earlier value, so the map holds the
            // niceness of each command's last run.
            nicenessOf[command] = niceness;
        }
        // Other commands are left out on purpose: commitCount above also goes through the noting
        // script and adds a `rev-list` line with the test thread's own niceness.
        for (const char* startCommand : {"init", "add"}) {
            QVERIFY2(nicenessOf.count(startCommand) == 1, startCommand);
            QCOMPARE(nicenessOf[startCommand], behindTheWindow);
        }
    }

    // The load's report reaches the panels before the window's first paint, which would otherwise show the
    // bootstrap's state and be painted over at once.
    void theFirstPaintShowsTheOpenedDocument() {
        const std::filesystem::path file = test_support::writeProject(base_ / "Opened.zentik", "opened");
        // In a main window, as the program shows it.
        QMainWindow window;
        auto* rootView = new EditorRootView(test_support::EditorSessionSurroundings::sampleBootstrap(), file,
                                            homeServices());
        // The main window takes ownership of the view here, which is why it was made with a plain
        // new and is not deleted by the test.
        window.setCentralWidget(rootView);
        window.resize(1100, 720);
        auto* title = rootView->findChild<QLabel*>("documentTitle");
        QVERIFY(title != nullptr);
        // Read before the window is shown, because showing it opens the file and changes the
        // title.
        const QString bootstrapTitle = title->text();
        FirstPaintedText firstPainted;
        // Has to be installed before show(), or the first paint could pass unseen.
        title->installEventFilter(&firstPainted);

        window.show();
        test_support::settle();
        QCOMPARE(test_support::firstPageOf(rootView->session()), std::string("opened"));
        // Makes the next comparison count: if the opened document had the bootstrap's title, a
        // first paint with the old state would match as well.
        QVERIFY(title->text() != bootstrapTitle);
        QCOMPARE(firstPainted.text.value_or("<never painted>"), title->text());
    }

    // The file exists, so this is not the missing-document case: the message gives the bare file
    // name, where the missing text gives the full path.
    void aWindowPathThatIsNoProjectShowsTheGalleryWithItsText() {
        const std::filesystem::path notes = base_ / "notes.txt";
        std::ofstream(notes) << "notes";
        const auto rootView = started(notes);
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(text(rootView->welcomeMessage()),
                 QStringLiteral("File 'notes.txt' is not a Zentik document."));
        QCOMPARE(rootView->session().workspace(), std::nullopt);
    }

    void aDeletedProjectFileInAnExistingFolderIsRecoveredFromGit() {
        const std::filesystem::path root = workspace("Kept", "kept");
        {
            // The first window gives the folder its Git history, from which the file deleted below
            // can be brought back.
            const auto first = started(root);
            QVERIFY(first->session().workspace());
        }
        std::filesystem::remove(root / "kept.zentik");
        // Forgets the paths stored by the first window, so the recovery has to work from the path
        // given to the second one.
        test_support::resetUserDefaults();

        const auto rootView = started(root / "kept.zentik");
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
        QCOMPARE(rootView->session().workspace()->activeDocumentURL, std::optional(root / "kept.zentik"));
        QCOMPARE(test_support::firstPageOf(rootView->session()), std::string("kept"));
        QVERIFY(rootView->session().lastDocumentRecovery());
        // Recovery puts the file back on disk; it does not just open its content in memory.
        QVERIFY(std::filesystem::exists(root / "kept.zentik"));
    }

    // Neither the file nor its folder exists, so there is no history to recover from, in contrast
    // to the test above.
    void aWindowPathGoneWithItsFolderShowsTheMissingText() {
        const std::filesystem::path gone = base_ / "Gone" / "gone.zentik";
        const auto rootView = started(gone);
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(text(rootView->welcomeMessage()),
                 QString::fromLatin1(missingDocumentText) + QString::fromStdString(gone.native()));
    }

    void aStoredDocumentGoneGivesWayToTheStoredWorkspace() {
        // A folder without a project file is enough here: the stored workspace opens although it
        // is empty.
        const std::filesystem::path root = base_ / "Empty";
        std::filesystem::create_directories(root);
        test_support::userDefaults().setString(Preferences::lastDocumentPath.key,
                                               (base_ / "Gone" / "g.zentik").native());
        test_support::userDefaults().setString(Preferences::lastWorkspacePath.key, root.native());

        const auto rootView = started();
        QCOMPARE(rootView->session().workspace()->rootURL, root);
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
        QVERIFY(!rootView->session().isWelcomeGalleryPresented());
        // The path that led nowhere is emptied, so the next start does not try it again, while the
        // workspace path that did open is kept.
        QCOMPARE(storedText(Preferences::lastDocumentPath.key), QString());
        QCOMPARE(storedText(Preferences::lastWorkspacePath.key), QString::fromStdString(root.native()));
    }

    // With both paths gone, the message names the document and not the folder, and both keys are
    // emptied.
    void bothStoredPathsGoneWithoutRecentItemsClearBothAndNameTheDocument() {
        const std::filesystem::path document = base_ / "GoneDocument" / "d.zentik";
        test_support::userDefaults().setString(Preferences::lastDocumentPath.key, document.native());
        test_support::userDefaults().setString(Preferences::lastWorkspacePath.key,
                                               (base_ / "GoneFolder").native());

        const auto rootView = started();
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(text(rootView->welcomeMessage()),
                 QString::fromLatin1(missingDocumentText) + QString::fromStdString(document.native()));
        QCOMPARE(storedText(Preferences::lastDocumentPath.key), QString());
        QCOMPARE(storedText(Preferences::lastWorkspacePath.key), QString());
    }

    void bothStoredPathsGoneOpenTheNewestRecentItemWithoutMessage() {
        const std::filesystem::path root = workspace("Recent", "recent");
        test_support::userDefaults().setString(Preferences::lastDocumentPath.key,
                                               (base_ / "G" / "d.zentik").native());
        test_support::userDefaults().setString(Preferences::lastWorkspacePath.key,
                                               (base_ / "GoneFolder").native());
        // The item is added through one services object and the window gets another, so the test
        // relies on recent items being kept outside those objects.
        homeServices().recentStore.add(ZentikRecentItem::workspace(root));

        const auto rootView = started();
        QCOMPARE(rootView->session().workspace()->rootURL, root);
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
        QVERIFY(!rootView->session().isWelcomeGalleryPresented());
    }

    void aStoredFolderNamedLikeAProjectFileOpensAsWorkspace() {
        // The name ends like a project file, in capitals, but it is a folder. Start-up must go by
        // what is on disk and not by the extension.
        const std::filesystem::path root = base_ / "Deck.ZENTIK";
        std::filesystem::create_directories(root);
        test_support::userDefaults().setString(Preferences::lastWorkspacePath.key, root.native());
        const auto rootView = started();
        QCOMPARE(rootView->session().workspace()->rootURL, root);
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
    }

    void anOpeningThatThrowsShowsItsTextAndKeepsTheStoredPath() {
        const std::filesystem::path broken = base_ / "Broken" / "broken.zentik";
        std::filesystem::create_directories(broken.parent_path());
        std::ofstream(broken) << "{ not a project";
        test_support::userDefaults().setString(Preferences::lastDocumentPath.key, broken.native());
        test_support::userDefaults().setString(Preferences::lastWorkspacePath.key,
                                               (base_ / "Other").native());
        std::optional<std::string> expected;
        try {
            // The expected text is taken from the codec's own error for the same file, so the test
            // does not repeat its wording.
            ZentikProjectCodec().read(broken);
        } catch (const Error& error) {
            expected = error.message();
        }
        QVERIFY(expected);

        const auto rootView = started();
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(text(rootView->welcomeMessage()), text(expected));
        QCOMPARE(storedText(Preferences::lastDocumentPath.key), QString::fromStdString(broken.native()));
        // Start-up stopped at the attempt: the workspace path was not looked at, so it was not cleared.
        QCOMPARE(storedText(Preferences::lastWorkspacePath.key),
                 QString::fromStdString((base_ / "Other").native()));
    }

    // The installer does have a program it could install, so the tool's differing content shows
    // that it was left alone and not merely that nothing was available.
    void anInstalledToolIsNotInstalledAgain() {
        const auto rootView = started(std::nullopt, installerWithSource());
        QCOMPARE(rootView->session().cliStatus().state, ZentikCLIStatus::State::installed);
        QCOMPARE(rootView->cliInstallError(), std::nullopt);
        QVERIFY(!rootView->isInstallingCLI());
        QVERIFY(!fileHoldsExactly(ZentikCLIInstaller::installURL(), test_support::installableTool));
    }

    void aFailedInstallLeavesItsTextAndStartUpGoesOn() {
        // The surroundings come with the tool installed; it has to go first, or start-up would
        // have no reason to try an install.
        std::filesystem::remove(surroundings_->installedTool());
        const ZentikCLIInstaller failing = surroundings_->cliInstaller();
        std::optional<std::string> expected;
        try {
            // Tried once directly to learn the error text; the window below is given the same
            // installer and must report the same failure.
            failing.installForCurrentUser();
        } catch (const Error& error) {
            expected = error.message();
        }
        QVERIFY(expected);

        const auto rootView = started(std::nullopt, failing);
        QCOMPARE(text(rootView->cliInstallError()), text(expected));
        QVERIFY(!rootView->isInstallingCLI());
        QCOMPARE(rootView->session().cliStatus().state, ZentikCLIStatus::State::missing);
        QVERIFY(rootView->didOpenInitialURL());
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
    }

    void theToolIsInstalledOncePerWindowUnlessARetryForcesIt() {
        const std::filesystem::path tool = surroundings_->installedTool();
        std::filesystem::remove(tool);
        const auto rootView = started(std::nullopt, installerWithSource());
        QVERIFY(fileHoldsExactly(tool, test_support::installableTool));
        QCOMPARE(rootView->session().cliStatus().state, ZentikCLIStatus::State::installed);

        std::filesystem::remove(tool);
        // A second run in the same window looks at the tool again, so the status turns to missing,
        // but it does not install: the one automatic attempt has been used.
        rootView->runStartupTask();
        QVERIFY(!std::filesystem::exists(tool));
        QCOMPARE(rootView->session().cliStatus().state, ZentikCLIStatus::State::missing);

        // The argument true stands for the retry, which installs although this window has already
        // made its attempt.
        rootView->ensureCLIInstalled(true);
        QVERIFY(fileHoldsExactly(tool, test_support::installableTool));
        QCOMPARE(rootView->cliInstallError(), std::nullopt);
        QCOMPARE(rootView->session().cliStatus().state, ZentikCLIStatus::State::installed);
    }

  private:
    // Needs an exact title on a label that is really visible. isVisible() is false while a parent
    // is hidden, so a banner that exists but is not shown does not count.
    static bool bannerTitled(const QWidget& rootView, const QString& title) {
        for (const QLabel* label : rootView.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == title) {
                return true;
            }
        }
        return false;
    }

    // Returns the folder, not the file: workspace("Window", "window") writes Window/window.zentik
    // under base_ and gives back Window. The page id doubles as the file name, so firstPageOf
    // tells which project was opened.
    std::filesystem::path workspace(const std::string& name, const std::string& pageId) const {
        const std::filesystem::path root = base_ / name;
        test_support::writeProject(root / (pageId + ".zentik"), pageId);
        return root;
    }

    // Makes new services at each call, so a test that changes a field must keep its copy and pass
    // that same copy to the window.
    EditorServices homeServices() const { return test_support::testServices(surroundings_->cliInstaller()); }

    // An installer that finds a program to install in a folder of its own.
    ZentikCLIInstaller installerWithSource() const {
        return test_support::installerWithSource(*surroundings_, base_ / "program");
    }

    std::unique_ptr<EditorRootView>
    started(std::optional<std::filesystem::path> initialPath = std::nullopt) const {
        return started(std::move(initialPath), surroundings_->cliInstaller());
    }
    // Builds the view, shows it and runs the start-up task before returning it, so callers can
    // check results at once. The caller owns the window.
    static std::unique_ptr<EditorRootView> started(std::optional<std::filesystem::path> initialPath,
                                                   ZentikCLIInstaller installer) {
        auto rootView = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), std::move(initialPath),
            test_support::testServices(std::move(installer)));
        // A QVERIFY cannot stand here, since it returns without a value on failure. The warning
        // marks the cause, and the caller's own checks then fail.
        if (!test_support::showAndStart(*rootView)) {
            qWarning("the start-up task did not run");
        }
        return rootView;
    }

    // Made once for the whole test object and deleted with it, so the folders of all test
    // functions exist side by side until the end.
    QTemporaryDir folder_;
    std::filesystem::path base_;
    // Made afresh for each test function, so the tool is installed again.
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
};

ZENTIK_QT_TEST(StartupOpeningTests)

} // namespace zentik

#include "StartupOpeningTests.moc"

/*
 * Checks the banners that an editor window lays over its canvas: the stacked workspace banners and
 * the transient ones for errors and export results. A test puts a condition into the session or
 * the root view, lets the window settle, and then reads the banner's texts, buttons and geometry
 * from the live widgets. Some conditions are injected through EditorSessionTestAccess, others are
 * produced with real files in a temporary workspace. Positions are compared in window coordinates,
 * through helpers at the end of the class. The root view is rebuilt around each test, while the
 * temporary folder is shared by the whole run.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Controls/BannerContentLayout.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/EditorSplitShell.hpp"
#include "DesignUI/Shell/StatusBanners.hpp"
#include "DesignUI/Shell/WorkspaceBanners.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Qt Test runs the private slots one after another on a single object, with init() before and
// cleanup() after each test. The members therefore outlive a test: rootView_ is replaced by
// init(), but files written under folder_ stay there for later tests.
class StatusBannerTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Without animation a banner is at its final place as soon as the window has settled, so
    // geometry can be read directly. The two tests about movement switch this off for themselves.
    void initTestCase() { Motion::setInstant(true); }

    // The order matters: the defaults are reset before the view is made, so that the view cannot
    // pick up settings left by an earlier test. The view has to exist before its session can be
    // given a tool status.
    void init() {
        test_support::resetUserDefaults();
        rootView_ = test_support::makeRootView();
        // Wide enough for a canvas column that holds the widest banner, so texts show on as few lines as
        // they can.
        rootView_->resize(1920, 720);
        rootView_->show();
        // Sets the tool as installed whatever the machine running the tests has, so that the tool
        // banner is absent unless a test asks for it.
        setCLIState(rootView_->session(), ZentikCLIStatus::State::installed);
        test_support::settle();
    }

    // Qt Test calls this also after a failed check has left a test early, so instant motion comes
    // back even if a test that animates stops halfway.
    void cleanup() {
        Motion::setInstant(true);
        rootView_.reset();
    }

    // Each row sets one condition in a fresh window and names the one banner it must raise, with
    // its title. The loop then checks that banner and the absence of the others.
    void eachConditionAloneShowsExactlyItsBanner() {
        struct Row {
            const char* name;
            // Takes the session as an argument because the window is replaced for each row: a
            // session reference captured while the table is built would dangle by the time the row
            // runs.
            std::function<void(EditorSession&)> condition;
            WorkspaceBannerStack::Banner banner;
            QString title;
        };
        const std::vector<Row> rows{
            {"reload error",
             [this](EditorSession& session) {
                 openDocument();
                 EditorSessionTestAccess::setActiveDocumentReloadError(session, "a.zentik: gone");
             },
             WorkspaceBannerStack::externalChange, "File changed on disk"},
            {"failed save",
             [this](EditorSession& session) {
                 // The failed save is titled with the file's name, not with a fixed phrase as the
                 // other rows are, so a document must be open for there to be a name.
                 openDocument();
                 EditorSessionTestAccess::setActiveDocumentSaveError(session, "No space left on device");
             },
             WorkspaceBannerStack::saveFailure, "a.zentik"},
            {"missing tool",
             [](EditorSession& session) { setCLIState(session, ZentikCLIStatus::State::missing); },
             WorkspaceBannerStack::cli, "Zentik CLI setup"},
            {"recovery",
             [](EditorSession& session) {
                 EditorSessionTestAccess::setLastDocumentRecovery(
                     session, ZentikDocumentRecovery{"/w/a.zentik", "abc1234", std::nullopt, "Restored."});
             },
             WorkspaceBannerStack::recovery, "Recovered from Git checkpoint"},
            {"git issue",
             [](EditorSession& session) {
                 EditorSessionTestAccess::setGitTrackingIssue(
                     session, ZentikGitTrackingIssue::repositoryMissing("/w"));
             },
             WorkspaceBannerStack::git, "Git tracking missing"},
            {"guidance",
             [](EditorSession& session) {
                 EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
                     session, ZentikAgentGuidanceUpdate{11, 12, {"AGENTS.md"}, std::nullopt});
             },
             WorkspaceBannerStack::guidance, "AI guidance update available"},
        };
        for (const Row& row : rows) {
            // Qt Test wraps init() and cleanup() around the whole slot, not around the rows.
            // Calling them here gives each row its own window, so that a condition set by one row
            // cannot keep its banner up in the next.
            cleanup();
            init();
            row.condition(rootView_->session());
            test_support::settle();
            // Walks the enum by number, which relies on its values running from 0 without gaps and
            // on guidance being the last. A banner added after guidance would not be covered by
            // this loop until its bound is changed.
            for (int banner = 0; banner <= WorkspaceBannerStack::guidance; ++banner) {
                // Comparing the two truth values checks both directions at once: the row's banner
                // must be visible and each other one must not.
                QVERIFY2(stack().banner(WorkspaceBannerStack::Banner(banner)).isVisible() ==
                             (banner == row.banner),
                         row.name);
            }
            QVERIFY2(stack().banner(row.banner).title().text() == row.title, row.name);
            // With a single banner showing, its capsule takes the top place of the stack whichever
            // banner it is, 38 points below the window's upper edge.
            QVERIFY2(capsuleOf(stack().banner(row.banner)).top() == 38, row.name);
        }
    }

    // The Git issue is set and settled first, then the tool banner arrives and must still take the
    // upper place: the order comes from the kind of banner, not from the time it appeared.
    void twoBannersStackInOrderEightApartWhateverCameFirst() {
        EditorSessionTestAccess::setGitTrackingIssue(rootView_->session(),
                                                     ZentikGitTrackingIssue::gitUnavailable("/w"));
        test_support::settle();
        setCLIState(rootView_->session(), ZentikCLIStatus::State::missing);
        test_support::settle();
        const QRect tool = capsuleOf(stack().banner(WorkspaceBannerStack::cli));
        const QRect git = capsuleOf(stack().banner(WorkspaceBannerStack::git));
        QCOMPARE(tool.top(), 38);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first
        // row below it, then the gap of 8. A capsule 72 high with its top at 38 has its bottom at
        // 109, and the next one starts at 118.
        QCOMPARE(git.top(), tool.bottom() + 1 + 8);
        QCOMPARE(stack().banner(WorkspaceBannerStack::git).title().text(), QStringLiteral("Git unavailable"));
        // button() gives null for a button the banner does not offer. When Git itself is
        // unavailable, no repair is offered and only dismissing is left, unlike for a broken
        // repository.
        QVERIFY(!stack().banner(WorkspaceBannerStack::git).button("Reinitialize Git"));
        QVERIFY(stack().banner(WorkspaceBannerStack::git).button("Dismiss"));
    }

    // A fading banner is painted again at every step of its fade: its shadow's rings are painted once and
    // then drawn from the kept image until the banner's size or scheme changes.
    void aBannerPaintsItsShadowOnceForEachSizeAndScheme() {
        setCLIState(rootView_->session(), ZentikCLIStatus::State::missing);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::cli);
        // repaint() paints at once, where update() would only schedule it, so the shadow image
        // read next belongs to a finished paint at the current size.
        banner.repaint();
        const QImage first = banner.shadowImage();
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), banner.size());
        banner.repaint();
        // Copies of a QImage share its cache key until one of them is modified. An equal key
        // therefore shows that the second paint used the kept image, where comparing pixels would
        // also accept a new image with the same content.
        QCOMPARE(banner.shadowImage().cacheKey(), first.cacheKey());

        const int wideWidth = banner.width();
        // Narrowing the window makes the banner narrower, which must replace the kept image. The
        // width check before the repaint makes sure that the banner's size really changed.
        rootView_->resize(420, 720);
        test_support::settle();
        QVERIFY(banner.width() < wideWidth);
        banner.repaint();
        const QImage narrower = banner.shadowImage();
        QVERIFY(narrower.cacheKey() != first.cacheKey());
        QCOMPARE(narrower.size(), banner.size());

        // Switches to whichever scheme is not in use, so the check holds for either starting
        // scheme. The comparison is with the narrower image, made just before, so that the scheme
        // is the only thing that differs.
        rootView_->session().setThemePreference(banner.isDark() ? EditorThemePreference::light
                                                                : EditorThemePreference::dark);
        test_support::settle();
        banner.repaint();
        QVERIFY(banner.shadowImage().cacheKey() != narrower.cacheKey());
    }

    // Only a small capsule's rings are painted and the middle column and row repeated: the pixels of
    // painting every ring around the whole capsule, wide and short (640 x 72) or tall (332 x 158), in
    // either scheme.
    void aBannerShadowHasThePixelsOfEveryRingPaintedWhole() {
        setCLIState(rootView_->session(), ZentikCLIStatus::State::missing);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::cli);
        // The widths are the window's, not the banner's: 1920 gives the wide, short banner and 420
        // the tall one whose texts wrap. The dark scheme is compared at the wide size only.
        for (const auto& [width, dark] :
             {std::pair{1920, false}, std::pair{1920, true}, std::pair{420, false}}) {
            rootView_->resize(width, 720);
            rootView_->session().setThemePreference(dark ? EditorThemePreference::dark
                                                         : EditorThemePreference::light);
            test_support::settle();
            banner.repaint();
            // QImage's comparison covers size and format as well as the pixels, so the reference
            // image has to be made in the same format as the banner's own. There is no tolerance
            // for small differences in colour.
            QVERIFY2(
                banner.shadowImage() == ringsPaintedWhole(banner),
                qPrintable(QStringLiteral("%1 wide, %2").arg(banner.width()).arg(dark ? "dark" : "light")));
        }
    }

    void theToolBannerNamesTheInstallPathInMonospace() {
        setCLIState(rootView_->session(), ZentikCLIStatus::State::missing);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::cli);
        QVERIFY(banner.button("Retry") && banner.button("Check"));
        // The note is rich text: the font family stands in its markup, and the path has to be
        // looked up in its escaped form. A backtick left in the text would mean that code marks
        // were shown as they are instead of being turned into markup.
        QVERIFY(banner.note().text().contains(QString::fromLatin1(EditorDesignSystem::monospacedFamily)));
        QVERIFY(banner.note().text().contains(
            QString::fromStdString(rootView_->session().cliStatus().installURL.string()).toHtmlEscaped()));
        QVERIFY(!banner.note().text().contains(QLatin1Char('`')));
    }

    // A rich text is measured as its label would measure it, at widths that break it between words, inside
    // a long unbroken word and not at all; and the tool banner's note is placed as tall as it needs.
    void aRichTextIsAsTallAsItsLabelMeasuresItAtEveryWidth() {
        setCLIState(rootView_->session(), ZentikCLIStatus::State::missing);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::cli);
        // Also at the item's ideal width and a point less: the widest at which it wraps and the least at
        // which it does not.
        for (const QString& html :
             {banner.note().text() + QStringLiteral(" <code>an_unbroken_word_longer_than_a_line</code>"),
              banner.note().text()}) {
            // A separate label in the note's font serves as the yardstick, so the comparison does
            // not depend on how the banner has placed its own note. The long unbroken word in the
            // first text forces a width at which no space is available to break at.
            QLabel label;
            label.setFont(banner.note().font());
            const BannerTextItem item(label, html, BannerTextItem::Format::rich, 0);
            for (const int width :
                 {0, 1, 45, 60, 119, 240, 377, 2000, item.idealWidth() - 1, item.idealWidth()}) {
                QCOMPARE(item.heightForWidth(width), label.heightForWidth(width));
            }
        }
        for (const int windowWidth : {640, 980, 1920}) {
            rootView_->resize(windowWidth, 720);
            test_support::settle();
            // The placed note must be exactly as tall as its text needs at the width it was given:
            // less would cut lines off, more would leave a gap under them.
            QCOMPARE(banner.note().height(), banner.note().heightForWidth(banner.note().width()));
        }
    }

    // Plays a conflict through: the document is loaded with page-1, the file is rewritten with
    // page-2, and the session holds unsaved edits. The first page's id then tells which version
    // the session has at each step.
    void aReloadWithLocalEditsShowsTheReasonInsteadOfReloading() {
        EditorSession& session = rootView_->session();
        const std::filesystem::path document = openDocument() / "a.zentik";
        // Must be set before the change is detected. Without local edits the session would take
        // the new file over by itself, and there would be no conflict to show.
        EditorSessionTestAccess::setHasUnpersistedDocumentChanges(session, true);
        test_support::writeProject(document, "page-2");
        // Gives the rewritten file a fixed modification time, so that it does not depend on how
        // soon the second write followed the first.
        test_support::setModificationTime(document, test_support::knownInstant());
        session.detectActiveDocumentExternalChange();
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::externalChange);
        // Detection alone raises the banner without an error line. The line appears only once a
        // reload has been tried and refused.
        QVERIFY(banner.isVisible() && banner.error().isHidden());
        QVERIFY(banner.button("Discard & Reload"));
        // The "&" is shown, not taken as a shortcut mark.
        QVERIFY(banner.button("Discard & Reload")->shortcut().isEmpty());

        banner.button("Reload")->click();
        test_support::settle();
        // Still page-1: the plain Reload is refused while there are local edits, and its reason is
        // shown in the banner instead.
        QCOMPARE(test_support::firstPageOf(session), std::string("page-1"));
        QCOMPARE(oneLine(banner.error()),
                 QStringLiteral("Could not reload: a.zentik: ") +
                     QString::fromUtf8(ZentikWorkspaceError::localChangesPending().what()));

        // Refreshed at once: without local edits the window's poll would reload the file itself.
        EditorSessionTestAccess::setHasUnpersistedDocumentChanges(session, false);
        stack().refresh();
        QVERIFY(!banner.button("Discard & Reload"));
        QVERIFY(banner.isVisible());
        // The offer to discard follows the unsaved-changes flag, so the flag goes back on to bring
        // the button back. Its click is the one that replaces the edits with the file's page-2 and
        // so ends the conflict.
        EditorSessionTestAccess::setHasUnpersistedDocumentChanges(session, true);
        stack().refresh();
        banner.button("Discard & Reload")->click();
        test_support::settle();
        QCOMPARE(test_support::firstPageOf(session), std::string("page-2"));
        QVERIFY(!banner.isVisible());
    }

    // A save that cannot write shows the file's name over the save's own text while the edit stays unsaved;
    // the window's tick writes it once the way is clear, and the banner goes.
    void aFailedSaveShowsWhyUntilTheTickWritesIt() {
        EditorSession& session = rootView_->session();
        const std::filesystem::path document = openDocument() / "a.zentik";
        // A folder standing at the document's path makes the save fail whichever user runs the
        // tests, where taking away write permission would not stop a privileged one.
        std::filesystem::remove(document);
        std::filesystem::create_directory(document);
        std::string failure;
        // The rename reports the failed save by throwing, but the new name stays in the session as
        // an unsaved edit. The caught text is what the banner's error line is compared with below.
        try {
            session.renameNode(NodeID("page-1"), "Renamed");
        } catch (const Error& error) {
            failure = error.what();
        }
        QVERIFY(!failure.empty());
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::saveFailure);
        QVERIFY(banner.isVisible());
        QCOMPARE(banner.title().text(), QStringLiteral("a.zentik"));
        QCOMPARE(oneLine(banner.error()), QString::fromStdString(failure));

        // Clears the way for the next save. std::filesystem::remove takes away a folder only when
        // it is empty, so this would throw if the failed save had left something inside.
        std::filesystem::remove(document);
        // Calls the window's periodic step directly instead of waiting for its timer. No further
        // edit is made, so the write has to come from this step.
        rootView_->pollExternalDocumentChange();
        test_support::settle();
        QVERIFY(!banner.isVisible());
        QVERIFY(!session.hasUnpersistedDocumentChanges());
        // Reads the file back through the codec, so the check is on what was written to disk and
        // not on what the session holds in memory.
        QCOMPARE(ZentikProjectCodec().read(document).document.find(NodeID("page-1"))->name,
                 std::string("Renamed"));
    }

    // A broken repository can be repaired from the banner, so both buttons are there. Dismissing
    // the only banner has to hide the layer around the stack too, not just the banner.
    void aRepairableIssueOffersReinitializeAndDismissHidesIt() {
        EditorSession& session = rootView_->session();
        EditorSessionTestAccess::setGitTrackingIssue(session, ZentikGitTrackingIssue::repositoryBroken("/w"));
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::git);
        QCOMPARE(banner.title().text(), QStringLiteral("Git tracking broken"));
        QVERIFY(banner.button("Reinitialize Git"));
        QVERIFY(banner.error().isHidden());
        banner.button("Dismiss")->click();
        test_support::settle();
        QVERIFY(!banner.isVisible());
        QVERIFY(!rootView_->layer(EditorRootLayer::workspaceBanners).isVisible());
    }

    void aRefreshThatChangesNothingKeepsTheBannerAndItsButtonsStillAct() {
        EditorSession& session = rootView_->session();
        EditorSessionTestAccess::setGitTrackingIssue(session, ZentikGitTrackingIssue::repositoryBroken("/w"));
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::git);
        QPushButton* dismiss = banner.button("Dismiss");
        const QRect placed = banner.geometry();
        stack().refresh();
        stack().refresh();
        test_support::settle();
        // Compares the pointers, not the labels: a refresh without news must keep the very same
        // button. A button replaced between the press and the release of the mouse would lose the
        // click.
        QCOMPARE(banner.button("Dismiss"), dismiss);
        QCOMPARE(banner.geometry(), placed);
        QCOMPARE(banner.title().text(), QStringLiteral("Git tracking broken"));

        EditorSessionTestAccess::setGitTrackingIssue(session,
                                                     ZentikGitTrackingIssue::repositoryMissing("/w"));
        test_support::settle();
        QCOMPARE(banner.title().text(), QStringLiteral("Git tracking missing"));
        // Looks the button up again instead of using the pointer kept above, because the new issue
        // has refilled the banner and may have replaced its buttons.
        banner.button("Dismiss")->click();
        test_support::settle();
        QCOMPARE(session.gitTrackingIssue(), std::nullopt);
        QVERIFY(!banner.isVisible());
    }

    // Follows one failure line through its life: a repair fails, the banner is dismissed, a second
    // issue still shows the line, a repair succeeds, and a third issue comes without it.
    void aFailedRepairKeepsItsLineAcrossDismissalsUntilARepairSucceeds() {
        const std::filesystem::path root = workspaceFolder("git");
        // A plain file in place of the repository folder, with content that Git cannot use, makes
        // tracking count as broken when the workspace opens. The temporary stream closes at the
        // end of the statement, so the text is on disk before that.
        std::ofstream(root / ".git") << "not a repository\n";
        // The broken repository cannot be moved aside: a file stands where its backups go.
        std::filesystem::create_directories(root / ".zentik");
        std::ofstream(root / ".zentik" / "git-recovery") << "in the way\n";
        EditorSession& session = rootView_->session();
        session.openWorkspace(root);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::git);
        QCOMPARE(banner.title().text(), QStringLiteral("Git tracking broken"));

        banner.button("Reinitialize Git")->click();
        test_support::settle();
        const QString failure =
            QStringLiteral("Could not repair Git tracking: Could not write '%1': it is not a folder")
                .arg(QString::fromStdString((root / ".zentik" / "git-recovery").string()));
        QCOMPARE(oneLine(banner.error()), failure);
        QVERIFY(banner.isVisible());

        banner.button("Dismiss")->click();
        test_support::settle();
        QVERIFY(!banner.isVisible());
        // Dismissing removed the issue but not the memory of the failed repair, so a different
        // issue brings the banner back with its own title and the old error line.
        EditorSessionTestAccess::setGitTrackingIssue(session,
                                                     ZentikGitTrackingIssue::repositoryMissing(root));
        test_support::settle();
        QCOMPARE(banner.title().text(), QStringLiteral("Git tracking missing"));
        QCOMPARE(oneLine(banner.error()), failure);

        // With the file gone, the repair has room for its backup and succeeds. That clears the
        // issue and the remembered failure, which the next issue then shows by having no error
        // line.
        std::filesystem::remove(root / ".zentik" / "git-recovery");
        banner.button("Reinitialize Git")->click();
        test_support::settle();
        QCOMPARE(session.gitTrackingIssue(), std::nullopt);
        EditorSessionTestAccess::setGitTrackingIssue(session, ZentikGitTrackingIssue::gitUnavailable(root));
        test_support::settle();
        QVERIFY(banner.error().isHidden());
    }

    // Goes through a real update twice, first with its backup blocked and then with the way clear.
    // A further update set by hand at the end shows that the success has also removed the old
    // error line.
    void aFailedGuidanceUpdateShowsWhyAndASuccessHidesTheBanner() {
        const std::filesystem::path root = workspaceFolder("guidance");
        // Guidance text that differs from the current one is what makes the opened workspace offer
        // an update.
        std::ofstream(root / "AGENTS.md") << "old guidance\n";
        std::filesystem::create_directories(root / ".zentik");
        // A file stands where the folder for the backups has to go, so the update fails and its
        // message names this path.
        std::ofstream(root / ".zentik" / "guidance-backups") << "in the way\n";
        EditorSession& session = rootView_->session();
        session.openWorkspace(root);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::guidance);
        QVERIFY(banner.isVisible());
        QCOMPARE(banner.detail().text(),
                 QString::fromStdString(session.pendingAgentGuidanceUpdate()->summary()));
        QVERIFY(banner.button("Later"));

        banner.button("Update")->click();
        test_support::settle();
        QCOMPARE(oneLine(banner.error()),
                 QStringLiteral("Could not update guidance: Could not write '%1': it is not a folder")
                     .arg(QString::fromStdString((root / ".zentik" / "guidance-backups").string())));
        QVERIFY(banner.isVisible());

        std::filesystem::remove(root / ".zentik" / "guidance-backups");
        banner.button("Update")->click();
        test_support::settle();
        QVERIFY(!banner.isVisible());
        QVERIFY(session.lastAgentGuidanceUpdate());
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
            session, ZentikAgentGuidanceUpdate{11, 12, {"AGENTS.md"}, std::nullopt});
        test_support::settle();
        QVERIFY(banner.isVisible());
        QVERIFY(banner.error().isHidden());
    }

    void aGuidanceUpdateThatWouldBeRefusedSaysWhyInsteadOfOfferingIt() {
        EditorSession& session = rootView_->session();
        // The refusal is known before anything is tried and travels with the pending update as its
        // last field. The banner then leaves out Update, shows the reason at once, and offers
        // Dismiss.
        const std::string refusal =
            "Could not write '/w/AGENTS.md': it is a symbolic link to 'docs/agents.md'";
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
            session, ZentikAgentGuidanceUpdate{11, 12, {"AGENTS.md"}, std::nullopt, refusal});
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::guidance);
        QVERIFY(banner.isVisible());
        QVERIFY(!banner.button("Update"));
        QCOMPARE(oneLine(banner.error()), QString::fromStdString("Could not update guidance: " + refusal));
        banner.button("Dismiss")->click();
        test_support::settle();
        QVERIFY(!banner.isVisible());
    }

    // A workspace deep in folders: its path gives way in its middle, the link's file name and the reason
    // stay whole, within the error's two lines.
    void aLongWorkspacePathIsShortenedSoTheRefusalsReasonShows() {
        std::filesystem::path deep;
        // Builds eight nested folder names of 29 characters each. With the seven separators
        // between them that is 239 characters, before the temporary folder's own path is added,
        // which is far more than two lines of the error can hold.
        for (int depth = 0; depth < 8; ++depth) {
            deep /= "projects-of-the-design-team-" + std::to_string(depth);
        }
        const std::filesystem::path root = workspaceFolder(deep.string());
        std::filesystem::create_directories(root / "docs");
        std::ofstream(root / "docs" / "agents.md") << "old guidance\n";
        // The target is relative to the folder of the link, so it resolves to the file just
        // written, and the message shows it in this short form instead of as another long path.
        std::filesystem::create_symlink("docs/agents.md", root / "AGENTS.md");
        rootView_->session().openWorkspace(root);
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::guidance);
        QVERIFY(banner.isVisible());
        QVERIFY(test_support::saveScreenshot(*rootView_, QStringLiteral("guidance-banner-long-path")));

        const QString shown = banner.error().text();
        // One line break at most means two lines at most. The check allows a single line as well,
        // since the break depends on the font.
        QVERIFY2(shown.count(QLatin1Char('\n')) <= 1, qPrintable(shown));
        // Lines break inside the path too, where the label shows no space: compared without spaces.
        const auto withoutSpaces = [](QString text) {
            return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        };
        const QString lead = withoutSpaces(QStringLiteral("Could not update guidance: Could not write '"));
        const QString reason =
            withoutSpaces(QStringLiteral("/AGENTS.md': it is a symbolic link to 'docs/agents.md'"));
        const QString compact = withoutSpaces(shown);
        QVERIFY2(compact.startsWith(lead) && compact.endsWith(reason), qPrintable(shown));
        // What remains between the known opening and the known reason is the shortened folder
        // path, for example "/tmp/a/proj…team-7" for a root that starts with "/tmp/a/proj" and
        // ends with "team-7".
        const QString folder = compact.mid(lead.size(), compact.size() - lead.size() - reason.size());
        const QString whole = QString::fromStdString(root.string());
        const qsizetype ellipsis = folder.indexOf(QChar(0x2026));
        // indexOf() gives -1 when there is no ellipsis, which fails the first half. The two bounds
        // together demand that some of the path is left on both sides of it.
        QVERIFY2(ellipsis > 0 && ellipsis < folder.size() - 1, qPrintable(shown));
        // The part before the ellipsis must begin the real path and the part after it must end it,
        // so nothing was altered but the middle. The real path is not stripped of spaces here, so
        // the temporary folder's path must have none.
        QVERIFY2(whole.startsWith(folder.left(ellipsis)), qPrintable(shown));
        QVERIFY2(whole.endsWith(folder.mid(ellipsis + 1)), qPrintable(shown));
    }

    // Retry is clicked twice, first when the installation must fail and then when it can succeed,
    // with Check in between. That order shows that Check updates the status but leaves the failed
    // installation's message standing.
    void retryInstallsTheToolAndCheckOnlyRereadsItsStatus() {
        const test_support::EditorSessionSurroundings surroundings = test_support::homeSurroundings();
        const std::filesystem::path tool = ZentikCLIInstaller::installURL();
        std::filesystem::remove(tool);
        std::optional<std::string> installFailure;
        try {
            // Runs the installer directly with the tool removed, to learn the message of its
            // failure. The banner's text can then be compared with that message instead of one
            // written out here.
            surroundings.cliInstaller().installForCurrentUser();
        } catch (const Error& error) {
            installFailure = error.message();
        }
        QVERIFY(installFailure);
        EditorSession& session = rootView_->session();
        session.refreshCLIStatus();
        test_support::settle();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::cli);
        QCOMPARE(banner.title().text(), QStringLiteral("Zentik CLI setup"));
        QVERIFY(banner.progress().isHidden());

        // The window is not drawn while the tool installs; what the banner would show is read meanwhile.
        struct Installing {
            QString title;
            QString detail;
            bool showsProgress = false;
            bool offersRetry = true;
        };
        // Stays empty unless the window reports a change while it is installing, so checking it
        // shows that this phase was announced at all. The texts are copied because the banner has
        // moved on by the time they are compared.
        std::optional<Installing> installing;
        bool savedInstalling = false;
        // The handler runs inside the window's signal and writes to locals through references. It
        // must be disconnected before this function returns, which is why no check that could
        // leave early stands between the connect and the disconnect.
        const auto watch = connect(rootView_.get(), &EditorRootView::windowStateChanged, this, [&] {
            if (rootView_->isInstallingCLI()) {
                installing = Installing{banner.title().text(), banner.detail().text(),
                                        !banner.progress().isHidden(), banner.button("Retry") != nullptr};
                savedInstalling =
                    test_support::saveScreenshot(banner, QStringLiteral("g5-banner-installing"));
            }
        });
        banner.button("Retry")->click();
        test_support::settle();
        disconnect(watch);
        QVERIFY(installing);
        QVERIFY(savedInstalling);
        QCOMPARE(installing->title, QStringLiteral("Installing Zentik CLI"));
        QCOMPARE(installing->detail, QStringLiteral("Installing local command-line tools for AI patches."));
        QVERIFY(installing->showsProgress);
        QVERIFY(!installing->offersRetry);
        const QString failure =
            QStringLiteral("Could not install CLI: ") + QString::fromStdString(*installFailure);
        QCOMPARE(oneLine(banner.error()), failure);
        QCOMPARE(banner.title().text(), QStringLiteral("Zentik CLI setup"));

        // Puts the tool back where the installer looks.
        const test_support::EditorSessionSurroundings reinstalled = test_support::homeSurroundings();
        banner.button("Check")->click();
        test_support::settle();
        // Check finds the tool installed again, yet the banner stays: as long as the last
        // installation's error stands, the status alone does not hide it. Only the successful
        // Retry below clears the error.
        QCOMPARE(session.cliStatus().state, ZentikCLIStatus::State::installed);
        QVERIFY(banner.isVisible());
        QCOMPARE(oneLine(banner.error()), failure);

        banner.button("Retry")->click();
        test_support::settle();
        QCOMPARE(rootView_->cliInstallError(), std::nullopt);
        QVERIFY(!banner.isVisible());
    }

    // Raises the six workspace banners and an export result together, in both schemes, and saves a
    // picture of each window. It checks only that the pictures are saved, not what they show.
    void allBannersScreenshot() {
        for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
            cleanup();
            init();
            EditorSession& session = rootView_->session();
            rootView_->session().setThemePreference(
                scheme == ColorScheme::dark ? EditorThemePreference::dark : EditorThemePreference::light);
            // Has to come before the other conditions, because opening the document clears the Git
            // issue and the guidance update.
            openDocument();
            setCLIState(session, ZentikCLIStatus::State::missing);
            EditorSessionTestAccess::setActiveDocumentReloadError(
                session, "a.zentik: The active document has local changes. Reloading external changes would "
                         "discard them.");
            EditorSessionTestAccess::setActiveDocumentSaveError(
                session, "Could not write '/w/a.zentik': No space left on device");
            EditorSessionTestAccess::setLastDocumentRecovery(
                session, ZentikDocumentRecovery{"/w/a.zentik", "abc1234", std::nullopt,
                                                "The document was restored from checkpoint abc1234."});
            EditorSessionTestAccess::setGitTrackingIssue(session,
                                                         ZentikGitTrackingIssue::repositoryBroken("/w"));
            EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
                session, ZentikAgentGuidanceUpdate{11, 12, {"AGENTS.md"}, std::nullopt});
            rootView_->setExportMessage(EditorExportMessage{"Exported hero-card.png (2 warnings).", false,
                                                            std::filesystem::path("/tmp/hero-card.png")});
            test_support::settle();
            QVERIFY(test_support::saveScreenshot(*rootView_, scheme == ColorScheme::dark
                                                                 ? QStringLiteral("g5-banners-dark")
                                                                 : QStringLiteral("g5-banners-light")));
        }
    }

    void bannersKeepTheirTextsInsideTheirCapsulesAtEveryWidth() {
        EditorSession& session = rootView_->session();
        // A run without spaces, which can only be broken inside the word. In the texts below the
        // next sentence follows it without a space, so the unbroken run is 63 characters long: the
        // 60 here and the "The" that follows.
        const std::string longText(60, 'x');
        const std::string words =
            "The active document has local changes and the file on disk is newer; reloading "
            "would discard them, so nothing was reloaded. ";
        openDocument();
        setCLIState(session, ZentikCLIStatus::State::missing);
        EditorSessionTestAccess::setActiveDocumentReloadError(session, "a.zentik: " + words + words + words);
        EditorSessionTestAccess::setActiveDocumentSaveError(session, words + longText + words);
        EditorSessionTestAccess::setLastDocumentRecovery(
            session, ZentikDocumentRecovery{"/w/a.zentik", "abc1234", std::nullopt, words + words});
        EditorSessionTestAccess::setGitTrackingIssue(
            session,
            ZentikGitTrackingIssue::initializationFailed("/w/" + longText, words + longText + words));
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
            session, ZentikAgentGuidanceUpdate{std::nullopt, 12, {"AGENTS.md"}, std::nullopt});
        rootView_->setPresentationErrorMessage(words + words);
        // The narrowest width lies below the 1100 points from which verifyContentsInside() also
        // demands that a banner stays in the canvas column. The other two lie above it.
        for (const int width : {980, 1280, 1920}) {
            rootView_->resize(width, 720);
            test_support::settle();
            for (int which = 0; which <= WorkspaceBannerStack::guidance; ++which) {
                const WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::Banner(which));
                QVERIFY2(banner.isVisible(),
                         qPrintable(QString::number(width) + QLatin1Char(' ') + QString::number(which)));
                verifyContentsInside(banner, width);
            }
            const WorkspaceBanner& reload = stack().banner(WorkspaceBannerStack::externalChange);
            // One line break means that the text was held to two lines, and the ellipsis at its
            // end shows that the rest was cut off instead of running out of the capsule.
            QCOMPARE(reload.error().text().count(QLatin1Char('\n')), 1);
            QVERIFY(
                reload.error().text().startsWith(QStringLiteral("Could not reload: a.zentik: The active")));
            QVERIFY(reload.error().text().endsWith(QChar(0x2026)));
            const WorkspaceBanner& recovered = stack().banner(WorkspaceBannerStack::recovery);
            QCOMPARE(recovered.detail().text().count(QLatin1Char('\n')), 1);
            QVERIFY(recovered.title().geometry().bottom() < recovered.detail().geometry().top());
            QCOMPARE(stack().banner(WorkspaceBannerStack::git).detail().text().count(QLatin1Char('\n')), 1);

            const EditorTransientBanner& error =
                *transientBanner(rootView_->layer(EditorRootLayer::presentationError));
            verifyContentsInside(error, width);
            QCOMPARE(error.messageLabel().text().count(QLatin1Char('\n')), 1);
            QVERIFY(error.messageLabel().text().endsWith(QChar(0x2026)));
        }
    }

    // The guidance banner, wider than the canvas column of a window 1,100 points wide, keeps within the
    // column, also while a divider drag moves the column's edge.
    void aBannerKeepsWithinTheCanvasColumn() {
        rootView_->resize(1100, 720);
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(
            rootView_->session(), ZentikAgentGuidanceUpdate{std::nullopt, 12, {"AGENTS.md"}, std::nullopt});
        test_support::settle();
        const WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::guidance);
        QVERIFY(banner.isVisible());
        std::vector<int> columnWidths;
        for (const double drag : {0.0, -40.0, -20.0}) {
            // The window is not given time to settle after the drag: the banner must have followed
            // the column by the time this call returns, or it would lag behind the divider during
            // a real drag.
            rootView_->shell().resizePanel(EditorChromePanel::inspector, drag);
            const QRect column = canvasColumnFrame();
            columnWidths.push_back(column.width());
            QVERIFY2(column.contains(capsuleOf(banner)), qPrintable(QString::number(drag)));
            // The banner is centred on the window, not on the column. The tolerance of one point
            // covers the rounding of halves when widths are odd.
            QVERIFY(std::abs(capsuleOf(banner).center().x() - rootView_->width() / 2) <= 1);
        }
        rootView_->shell().finishResize();
        // Makes sure that each drag really changed the column. Otherwise the loop would have
        // passed by checking one layout three times.
        QVERIFY(columnWidths[1] != columnWidths[0] && columnWidths[2] != columnWidths[1]);
    }

    void bannersSlideInFromAboveTheWindowAndLeaveTheSameWay() {
        Motion::setInstant(false);
        EditorSession& session = rootView_->session();
        EditorSessionTestAccess::setGitTrackingIssue(session, ZentikGitTrackingIssue::gitUnavailable("/w"));
        // At once, before the animation's first step.
        stack().refresh();
        WorkspaceBanner& banner = stack().banner(WorkspaceBannerStack::git);
        QVERIFY(banner.isVisible());
        // The whole widget, shadow included, still lies above the line where its capsule will come
        // to rest, so it has not started to come down.
        QVERIFY(banner.geometry().bottom() < 38);
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(banner.graphicsEffect());
        QVERIFY(fade && fade->opacity() < 0.5);
        // Runs the event loop until the condition holds or the default timeout ends, so the test
        // does not depend on the animation's exact length.
        QTRY_COMPARE(capsuleOf(banner).top(), 38);
        // The opacity effect must be gone once the fade has ended, so that a banner at rest is
        // drawn directly and not through the effect.
        QTRY_VERIFY(!banner.graphicsEffect());

        session.dismissGitTrackingIssue();
        stack().refresh();
        // The issue is already gone, but the banner has to stay visible while it leaves. Hiding it
        // at once would cut the animation off.
        QVERIFY(banner.isVisible());
        QTRY_VERIFY(!banner.isVisible());
        QVERIFY(!rootView_->layer(EditorRootLayer::workspaceBanners).isVisible());

        rootView_->setExportMessage(EditorExportMessage{"Exported x.png.", false, std::nullopt});
        EditorTransientBanner& result = *transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        QVERIFY(result.isVisible() && result.geometry().bottom() < 38);
        QTRY_COMPARE(capsuleOf(result).top(), 38);
        // The export result follows the same rule as the stack: clearing its message starts the
        // way out, and the layer hides only at its end.
        rootView_->setExportMessage(std::nullopt);
        QVERIFY(result.isVisible());
        QTRY_VERIFY(!rootView_->layer(EditorRootLayer::exportResult).isVisible());
    }

    // What a window shows when it first appears is part of its first frame: a banner whose condition holds
    // then is in place and drawn directly, where one that comes once the window is on screen slides in
    // through its fade, and the banner it pushes down moves there.
    void aBannerThereWhenTheWindowFirstShowsIsInPlaceFromTheStart() {
        Motion::setInstant(false);
        // The window from init() has already been on screen, so it cannot show a first appearance.
        // It is replaced by one that is given its workspace and export message before it is shown.
        rootView_.reset();
        const std::filesystem::path root = workspaceFolder("guidance");
        std::ofstream(root / "AGENTS.md") << "old guidance\n";
        rootView_ = test_support::makeRootView(root);
        rootView_->resize(1920, 720);
        rootView_->setExportMessage(EditorExportMessage{"Exported x.png.", false, std::nullopt});
        rootView_->show();
        // The window opened its workspace in its show; the event loop has not run since.
        WorkspaceBanner& guidance = stack().banner(WorkspaceBannerStack::guidance);
        EditorTransientBanner& result = *transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        // The first round looks before the event loop has run, the second after the window has
        // settled. The second would catch an entrance animation that started late, after the first
        // frame.
        for (int round = 0; round < 2; ++round) {
            for (const BannerCapsule* banner :
                 std::initializer_list<const BannerCapsule*>{&guidance, &result}) {
                const char* name = banner->metaObject()->className();
                QVERIFY2(banner->isVisible(), name);
                QVERIFY2(banner->graphicsEffect() == nullptr, name);
                QVERIFY2(capsuleOf(*banner).top() == 38, name);
                QVERIFY2(guidance.title().isVisible(), name);
            }
            QCOMPARE(guidance.title().text(), QStringLiteral("AI guidance update available"));
            QVERIFY(guidance.title().geometry().bottom() <= guidance.capsuleRect().bottom());
            test_support::settle();
        }

        // The opening's Git start ends off the window's thread; its outcome would replace the issue set here.
        QTRY_VERIFY_WITH_TIMEOUT(!rootView_->isStartingGitTracking(), 20000);
        EditorSessionTestAccess::setGitTrackingIssue(rootView_->session(),
                                                     ZentikGitTrackingIssue::gitUnavailable("/w"));
        stack().refresh();
        WorkspaceBanner& git = stack().banner(WorkspaceBannerStack::git);
        QVERIFY(git.geometry().bottom() < 38);
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(git.graphicsEffect());
        QVERIFY(fade && fade->opacity() < 0.5);
        // Directly after the refresh the lower banner is still at its old place, but it already
        // carries an effect: it is about to move down. The checks that follow wait until it lies 8
        // points under the new one.
        QCOMPARE(capsuleOf(guidance).top(), 38);
        QVERIFY(guidance.graphicsEffect() != nullptr);
        QTRY_COMPARE(capsuleOf(git).top(), 38);
        QTRY_COMPARE(capsuleOf(guidance).top(), capsuleOf(git).bottom() + 1 + 8);
        QTRY_VERIFY(!git.graphicsEffect() && !guidance.graphicsEffect());
    }

    // New content at the size the banner already has is laid out all the same: the new text, wrapped.
    void aBannerRefilledAtItsSizeShowsItsNewText() {
        const std::string words = "The active document has local changes and the file on disk is newer; "
                                  "reloading would discard them, so nothing was reloaded. ";
        rootView_->setPresentationErrorMessage(words + words);
        test_support::settle();
        const EditorTransientBanner& error =
            *transientBanner(rootView_->layer(EditorRootLayer::presentationError));
        const QRect placed = error.geometry();
        QVERIFY(error.messageLabel().text().startsWith(QStringLiteral("The active")));

        rootView_->setPresentationErrorMessage("Reloading failed. " + words + words);
        test_support::settle();
        // The unchanged geometry is what this test needs. A banner of another size would be laid
        // out anyway because of the resize, and the check of the new text would then prove
        // nothing.
        QCOMPARE(error.geometry(), placed);
        const QString shown = error.messageLabel().text();
        QVERIFY2(shown.startsWith(QStringLiteral("Reloading failed. The active")), qPrintable(shown));
        QCOMPARE(shown.count(QLatin1Char('\n')), 1);
        QVERIFY(shown.endsWith(QChar(0x2026)));
        verifyContentsInside(error, rootView_->width());
    }

    void aPresentationErrorShowsTheTriangleWithoutAction() {
        rootView_->setPresentationErrorMessage("Nothing to present.");
        QWidget& layer = rootView_->layer(EditorRootLayer::presentationError);
        EditorTransientBanner* banner = transientBanner(layer);
        QVERIFY(banner && layer.isVisible());
        QCOMPARE(banner->systemImageName(), std::string("exclamationmark.triangle.fill"));
        QCOMPARE(banner->messageLabel().text(), QStringLiteral("Nothing to present."));
        // isHidden() tells whether the button itself was hidden, whatever the state of the widgets
        // around it. A presentation error has no file to open, so there is no action.
        QVERIFY(banner->actionButton().isHidden());
        QCOMPARE(banner->dismissButton().accessibleName(), QStringLiteral("Dismiss"));

        banner->dismissButton().click();
        QCOMPARE(rootView_->presentationErrorMessage(), std::nullopt);
        QVERIFY(!layer.isVisible());
    }

    // The two errors have separate messages and separate layers, so both can stand at once and
    // dismissing one must leave the other's message in place.
    void aPreviewErrorIsDismissedOnItsOwn() {
        rootView_->setPrototypePreviewErrorMessage("No flow.");
        rootView_->setPresentationErrorMessage("Nothing to present.");
        transientBanner(rootView_->layer(EditorRootLayer::prototypePreviewError))->dismissButton().click();
        QCOMPARE(rootView_->prototypePreviewErrorMessage(), std::nullopt);
        QCOMPARE(rootView_->presentationErrorMessage(), std::optional<std::string>("Nothing to present."));
    }

    void anExportSuccessOffersOpenWhichRevealsTheFile() {
        const std::filesystem::path file("/tmp/exports/x.svg");
        rootView_->setExportMessage(EditorExportMessage{"Exported x.svg (1 warning).", false, file});
        EditorTransientBanner* banner = transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        QVERIFY(banner);
        QCOMPARE(banner->systemImageName(), std::string("checkmark.circle.fill"));
        QCOMPARE(banner->actionButton().text(), QStringLiteral("Open"));
        QVERIFY(!banner->actionButton().isHidden());
        banner->actionButton().click();
        // The cast is unchecked: it relies on makeRootView() having given the window the fake
        // revealer. The fake records the paths, so the file does not need to exist.
        auto& revealer = static_cast<test_support::FakeFileRevealer&>(*rootView_->services().fileRevealer);
        // Compares the whole list, so the click must have revealed this file exactly once and
        // nothing else.
        QCOMPARE(revealer.revealed, std::vector<std::filesystem::path>{file});

        // The same banner is filled again with a failure. The symbol changes to the triangle and
        // the action goes away, so nothing of the earlier success may stay behind.
        rootView_->setExportMessage(EditorExportMessage{"Could not encode PNG export.", true, std::nullopt});
        QCOMPARE(banner->systemImageName(), std::string("exclamationmark.triangle.fill"));
        QVERIFY(banner->actionButton().isHidden());
        banner->dismissButton().click();
        QCOMPARE(rootView_->exportMessage(), std::nullopt);
    }

    void transientBannersLieAtOnePlaceWithTheExportResultOnTop() {
        rootView_->setPresentationErrorMessage("Nothing to present.");
        rootView_->setExportMessage(EditorExportMessage{"Exported x.png.", false, std::nullopt});
        EditorTransientBanner* error = transientBanner(rootView_->layer(EditorRootLayer::presentationError));
        EditorTransientBanner* result = transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        const QRect errorCapsule = error->capsuleRect().translated(error->mapTo(rootView_.get(), QPoint()));
        const QRect resultCapsule =
            result->capsuleRect().translated(result->mapTo(rootView_.get(), QPoint()));
        QCOMPARE(errorCapsule.top(), 38);
        QCOMPARE(resultCapsule.top(), 38);
        QCOMPARE(errorCapsule.center().x(), resultCapsule.center().x());
        // childAt() gives the deepest visible widget at a point, which may be a label inside the
        // banner. For that reason both the banner itself and anything within it count as the
        // export result being on top.
        QVERIFY(result->isAncestorOf(rootView_->childAt(resultCapsule.center())) ||
                rootView_->childAt(resultCapsule.center()) == result);
    }

  private:
    static void setCLIState(EditorSession& session, ZentikCLIStatus::State state) {
        // Starts from the session's current status, so only the state changes and the other
        // fields, such as the install path that the tool banner names, keep their values.
        ZentikCLIStatus status = session.cliStatus();
        status.state = state;
        EditorSessionTestAccess::setCLIStatus(session, status);
    }

    // Every shown piece of the banner lies inside the capsule's insets, none over another, and the capsule
    // within the window.
    void verifyContentsInside(const BannerCapsule& banner, int width) const {
        // Names the window's width and the banner's class in each failure message. A failed check
        // leaves only this helper: it is recorded as the test's failure, but the calling loop goes
        // on with the next banner.
        const QString where = QString::number(width) + QLatin1Char(' ') + banner.metaObject()->className();
        const QRect room = banner.capsuleRect().marginsRemoved(BannerCapsule::contentInsets());
        QVERIFY2(capsuleOf(banner).width() <= BannerCapsule::widestCapsule, qPrintable(where));
        // QRect::right() is the last column inside the rectangle, so it must be less than the
        // width, not equal to it.
        QVERIFY2(capsuleOf(banner).left() >= 0 && capsuleOf(banner).right() < width, qPrintable(where));
        // At the least window width the widest header rows need more than the canvas column: they reach
        // past it rather than lay their pieces over one another.
        QVERIFY2(width < 1100 || canvasColumnFrame().contains(capsuleOf(banner)), qPrintable(where));
        std::vector<QRect> pieces;
        // Looks at direct children only, because their geometry is in the banner's own
        // coordinates, the same as the room's. Pieces nested deeper would be measured from another
        // origin.
        for (const QWidget* child : banner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isHidden()) {
                continue;
            }
            const QString piece = where + QLatin1Char(' ') + child->metaObject()->className();
            QVERIFY2(room.contains(child->geometry()), qPrintable(piece));
            for (const QRect& other : pieces) {
                // Each piece is compared with those before it, so every pair is looked at once.
                // Rectangles that merely touch do not intersect, so pieces may lie edge to edge.
                QVERIFY2(!other.intersects(child->geometry()), qPrintable(piece));
            }
            pieces.push_back(child->geometry());
        }
    }

    // A banner's shadow as a dozen capsules 12 points wide in all, from 6 outside the capsule (4 below it) to
    // 5 inside, each with a twelfth of the scheme's shadow opacity, painted around the whole capsule.
    static QImage ringsPaintedWhole(const BannerCapsule& banner) {
        QImage image(banner.size(), QImage::Format_ARGB32_Premultiplied);
        // The pixels of a new QImage are not initialised, so they have to be cleared before
        // anything is blended over them.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shadow = QRectF(banner.capsuleRect()).translated(0, 4);
        for (int step = 12; step >= 1; --step) {
            // Step 12 gives a spread of 6, the outermost ring, and step 1 gives -5, a ring 5
            // points inside the capsule's outline.
            const qreal spread = step - 6;
            const QRectF ring = shadow.adjusted(-spread, -spread, spread, spread);
            // The corner is half the ring's height but at most 30: a ring 84 high would have 42
            // and gets 30, while one 52 high gets 26 and so has fully round ends.
            const qreal radius = std::min(ring.height() / 2, 30.0);
            QPainterPath path;
            path.addRoundedRect(ring, radius, radius);
            // In the dark scheme each ring has an opacity of 0.02. Where the twelve overlap they
            // add up to about 0.215, not 0.24, because each is blended over the ones before it;
            // outwards fewer rings overlap and the shadow fades.
            painter.fillPath(path, QColor::fromRgbF(0, 0, 0, (banner.isDark() ? 0.24F : 0.12F) / 12));
        }
        return image;
    }

    // A wrapped label's text as one line: the banners break lines at spaces.
    static QString oneLine(const QLabel& label) {
        // Works on the copy that text() returns, so the label stays as it is. It restores the text
        // only where lines were broken at spaces: a break inside a word would become a space that
        // was not there.
        return label.text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }

    // Writes the document anew with page-1 on each call, but leaves other files in the folder
    // alone, so a test that uses a name again must write the files it depends on itself. The name
    // has to be relative, since an absolute path would replace the temporary folder's.
    std::filesystem::path workspaceFolder(const std::string& name) const {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / name;
        test_support::writeProject(root / "a.zentik", "page-1");
        return root;
    }

    // A workspace with its document open, so that the window's poll of the file keeps a reload error set
    // here (without a document it clears it); the banners the opening raises are cleared.
    std::filesystem::path openDocument() {
        const std::filesystem::path root = workspaceFolder("document");
        EditorSession& session = rootView_->session();
        // Opening comes first because it is what raises the Git issue and the guidance update that
        // the next two lines clear.
        session.openWorkspace(root);
        EditorSessionTestAccess::setGitTrackingIssue(session, std::nullopt);
        EditorSessionTestAccess::setPendingAgentGuidanceUpdate(session, std::nullopt);
        test_support::settle();
        return root;
    }

    // Looks the stack up on each call instead of keeping it, because the root view that holds it
    // is replaced between tests and in some of them.
    WorkspaceBannerStack& stack() const { return *rootView_->findChild<WorkspaceBannerStack*>(); }
    QRect capsuleOf(const BannerCapsule& banner) const {
        // The widget is larger than its capsule, to leave room for the shadow. The capsule's
        // rectangle is therefore moved from the banner's coordinates into the window's before it
        // is compared with anything outside the banner.
        return banner.capsuleRect().translated(banner.mapTo(rootView_.get(), QPoint()));
    }

    QRect canvasColumnFrame() const {
        // The column is found by its object name, so that name has to stay the same in the
        // window's code for these checks to work.
        const QWidget& column = *rootView_->findChild<QWidget*>(QStringLiteral("centerColumn"));
        return {column.mapTo(rootView_.get(), QPoint()), column.size()};
    }

    // Deletes the folder and its content when the test object goes. It is declared before
    // rootView_ and so destroyed after it, which keeps the workspace on disk for as long as a
    // window could still use it.
    QTemporaryDir folder_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(StatusBannerTests)

} // namespace zentik

#include "StatusBannerTests.moc"

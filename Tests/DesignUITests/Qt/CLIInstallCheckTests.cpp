/*
 * Runs CLIInstallCheck on a session without any window, from three starting points: the tool
 * present, missing with a program to install, and missing with none. The session's status is
 * refreshed first, then the check runs and its change callback is counted, and finally the flags,
 * error and status are compared with the table.
 */
#include "DesignUI/Shell/CLIInstallCheck.hpp"
#include "DesignUITests/Qt/CLIInstallerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace zentik {

// The install check on a session alone: what its banner reads, and which calls count as a change.
class CLIInstallCheckTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachCheckReportsOnlyWhatChanged_data() {
        QTest::addColumn<bool>("toolInstalled");
        QTest::addColumn<bool>("installerHasProgram");
        QTest::addColumn<int>("reportedChanges");
        QTest::addColumn<bool>("failed");
        // Found installed, as at every later start-up: nothing changed, nothing to report.
        QTest::newRow("installed") << true << false << 0 << false;
        // Installing, then installed.
        QTest::newRow("missing, installed") << false << true << 2 << false;
        // Installing, then the failure's text.
        QTest::newRow("missing, install fails") << false << false << 2 << true;
    }

    void eachCheckReportsOnlyWhatChanged() {
        QFETCH(bool, toolInstalled);
        QFETCH(bool, installerHasProgram);
        QFETCH(int, reportedChanges);
        QFETCH(bool, failed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const test_support::EditorSessionSurroundings surroundings(homeFolder());
        // The surroundings come with the tool in place, so the missing cases are made by deleting
        // it.
        if (!toolInstalled) {
            std::filesystem::remove(surroundings.installedTool());
        }
        const ZentikCLIInstaller installer =
            installerHasProgram ? test_support::installerWithSource(
                                      surroundings, std::filesystem::path(folder.path().toStdString()))
                                : surroundings.cliInstaller();
        EditorSession session(test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
                              ZentikWorkspaceService(),
                              test_support::EditorSessionSurroundings::recentStore(), installer);
        // Done before the counter and the check exist, so the counted changes come from the check
        // alone and it starts from an up-to-date status.
        session.refreshCLIStatus();
        int changes = 0;
        CLIInstallCheck check(session, [&changes] { ++changes; });

        // The checks follow at once without waiting, so the install has to be over when the call
        // returns. Of the two reports in the missing cases, one is for the start and one for the
        // outcome.
        check.ensureCLIInstalled(false);
        QCOMPARE(changes, reportedChanges);
        QVERIFY(check.didEnsureCLI());
        QVERIFY(!check.isInstallingCLI());
        QCOMPARE(check.cliInstallError().has_value(), failed);
        QCOMPARE(session.cliStatus().state,
                 failed ? ZentikCLIStatus::State::missing : ZentikCLIStatus::State::installed);

        // Once per window: a second unforced check does nothing at all.
        check.ensureCLIInstalled(false);
        // This holds for the failed install as well: its count stays at 2, so a failure is not
        // retried by an unforced call.
        QCOMPARE(changes, reportedChanges);
    }
};

ZENTIK_QT_TEST(CLIInstallCheckTests)

} // namespace zentik

#include "CLIInstallCheckTests.moc"

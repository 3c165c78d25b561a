/*
 * Drives a DirectUpdateManager against a scripted updater and compares what it posts on its
 * notification hub with exact lists of status maps. When the manager starts, it calls the fake's
 * factory, which hands the manager's user driver and delegate back to the test; the test then
 * calls these as an updater would, while the fake counts the checks it is asked for. A test must
 * therefore call start() before it touches the driver or the delegate. Tests about the background
 * check use a short delay and real waiting; the others use a delay of one hour, so that the timer
 * adds no posts of its own.
 */
#include "DesignUI/Services/DirectUpdateNotifications.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/UpdateTesting.hpp"
#include "desktop/DirectUpdateManager.hpp"

#include <QTest>

#include <memory>
#include <optional>

namespace zentik {

namespace {

using test_support::updateStatus;
using test_support::UpdateStatusRecorder;

// Tests wait for the real timer, so the delay is small. Where a check must not come, they wait
// five times as long, 50 ms, before they look at the counts.
constexpr std::chrono::milliseconds shortCheckDelay{10};

// What the fake updater was asked and what it answers; the test drives its driver and delegate.
struct FakeUpdater {
    // Empty lets start() succeed; a text makes it fail with that text, which the manager is
    // expected to post as the message of a "failed" status.
    std::optional<QString> startFailure;
    // The backend reads this and canCheck at each call, so a test can change them after start().
    bool sessionInProgress = false;
    bool canCheck = true;
    int created = 0;
    int backgroundChecks = 0;
    int userChecks = 0;
    // Neither pointer owns anything. Both stay null until the factory has run, which happens in
    // the manager's start().
    UpdateUserDriver* driver = nullptr;
    UpdateBackendDelegate* delegate = nullptr;

    // The returned function captures this object by address, so the FakeUpdater must stay where it
    // is and outlive both the function and the backends it makes.
    UpdateBackendFactory factory();
};

// Keeps no state of its own: answers come from the FakeUpdater and counts go to it, because the
// test gives the backend away to the manager and could not read it there.
class FakeUpdateBackend final : public UpdateBackend {
  public:
    explicit FakeUpdateBackend(FakeUpdater& updater) : updater_(updater) {}

    std::optional<QString> start() override { return updater_.startFailure; }
    bool sessionInProgress() const override { return updater_.sessionInProgress; }
    bool canCheckForUpdates() const override { return updater_.canCheck; }
    void checkForUpdateInformation() override { ++updater_.backgroundChecks; }
    void checkForUpdates() override { ++updater_.userChecks; }

  private:
    FakeUpdater& updater_;
};

UpdateBackendFactory FakeUpdater::factory() {
    return [this](UpdateUserDriver& userDriver, UpdateBackendDelegate& updateDelegate) {
        ++created;
        driver = &userDriver;
        delegate = &updateDelegate;
        return std::make_unique<FakeUpdateBackend>(*this);
    };
}

// The progress is a fraction from 0 to 1, not a percentage.
QVariantMap downloadingUpdate(const QString& version, double progress) {
    return {{QStringLiteral("state"), QStringLiteral("downloading")},
            {QStringLiteral("version"), version},
            {QStringLiteral("progress"), progress}};
}

// Without a version the key is left out altogether. A key with an empty value would make the map
// unequal to a post that has no version.
QVariantMap failedUpdate(const QString& message, std::optional<QString> version = std::nullopt) {
    QVariantMap status{{QStringLiteral("state"), QStringLiteral("failed")},
                       {QStringLiteral("message"), message}};
    if (version) {
        status.insert(QStringLiteral("version"), *version);
    }
    return status;
}

} // namespace

class UpdateManagerTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void startingTwiceMakesOneUpdaterAndOneBackgroundCheck() {
        DirectUpdateNotifications hub;
        UpdateStatusRecorder recorder(hub);
        // The updater is declared before the manager, here and below, because locals are destroyed
        // in reverse order and the backend the manager receives refers to the updater.
        FakeUpdater updater;
        DirectUpdateManager manager(hub, updater.factory(), shortCheckDelay);
        manager.start();
        manager.start();
        QCOMPARE(updater.created, 1);
        // Still zero straight after start(): the check waits for the timer and is not made inside
        // the call.
        QCOMPARE(updater.backgroundChecks, 0);
        QTRY_COMPARE(updater.backgroundChecks, 1);
        // Time for a second timer to fire, had the second start() set one up.
        QTest::qWait(5 * shortCheckDelay.count());
        QCOMPARE(updater.backgroundChecks, 1);
        QCOMPARE(recorder.posts(), std::vector<QVariantMap>{updateStatus(QStringLiteral("checking"))});
    }

    void aFailedStartPostsOnceAndNeverChecks() {
        DirectUpdateNotifications hub;
        UpdateStatusRecorder recorder(hub);
        FakeUpdater updater;
        updater.startFailure = QStringLiteral("The feed is broken.");
        DirectUpdateManager manager(hub, updater.factory(), shortCheckDelay);
        manager.start();
        manager.start();
        // The fake would allow a user check here, as canCheck is true, so only the failed start
        // can keep the request from reaching it.
        Q_EMIT hub.installRequested();
        QTest::qWait(5 * shortCheckDelay.count());
        QCOMPARE(updater.created, 1);
        QCOMPARE(updater.backgroundChecks, 0);
        QCOMPARE(updater.userChecks, 0);
        QCOMPARE(recorder.posts(),
                 std::vector<QVariantMap>{failedUpdate(QStringLiteral("The feed is broken."))});
    }

    void aSessionInProgressWhenTheTimerFiresSkipsTheBackgroundCheck() {
        DirectUpdateNotifications hub;
        UpdateStatusRecorder recorder(hub);
        FakeUpdater updater;
        updater.sessionInProgress = true;
        DirectUpdateManager manager(hub, updater.factory(), shortCheckDelay);
        manager.start();
        QTest::qWait(5 * shortCheckDelay.count());
        QCOMPARE(updater.backgroundChecks, 0);
        QCOMPARE(recorder.count(), 0);
    }

    // The three cases cover either condition alone and neither of them. With neither, the request
    // is dropped without a post, so the status on show is not replaced by "checking".
    void anInstallRequestStartsAUserCheckWhenOneMayStartOrASessionRuns() {
        struct Case {
            bool canCheck;
            bool sessionInProgress;
            bool checks;
        };
        for (const Case& testCase :
             {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
            DirectUpdateNotifications hub;
            UpdateStatusRecorder recorder(hub);
            FakeUpdater updater;
            DirectUpdateManager manager(hub, updater.factory(), std::chrono::hours(1));
            manager.start();
            // Set after start() to show that the manager asks the backend when the request arrives
            // and does not rely on an answer from the start.
            updater.canCheck = testCase.canCheck;
            updater.sessionInProgress = testCase.sessionInProgress;
            Q_EMIT hub.installRequested();
            QCOMPARE(updater.userChecks, testCase.checks ? 1 : 0);
            QCOMPARE(recorder.posts(),
                     testCase.checks ? std::vector<QVariantMap>{updateStatus(QStringLiteral("checking"))}
                                     : std::vector<QVariantMap>{});
        }
    }

    void everyEventIsPostedAsTheStatusTableSays() {
        DirectUpdateNotifications hub;
        UpdateStatusRecorder recorder(hub);
        FakeUpdater updater;
        DirectUpdateManager manager(hub, updater.factory(), std::chrono::hours(1));
        manager.start();
        UpdateUserDriver& driver = *updater.driver;
        UpdateBackendDelegate& delegate = *updater.delegate;
        const auto ignoreChoice = [](UpdateChoice) {};

        // Before any update was found, nothing carries a version.
        driver.downloadStarted([] {});
        // The failure has no version either, since none has been found yet.
        driver.updaterError(QStringLiteral("Offline."), [] {});
        delegate.validUpdateFound(UpdateItem{QStringLiteral("0.2"), true});
        QCOMPARE(manager.lastVersion(), std::optional<QString>(QStringLiteral("0.2")));
        delegate.noUpdateFound();
        // Not initiated by the user, so the update is only announced as "available". The next call
        // is user-initiated and installable, so it goes straight to "installing" and makes 0.3 the
        // version that later posts carry.
        driver.updateFound(UpdateItem{QStringLiteral("0.2.1"), true}, UpdateCheckState{false}, ignoreChoice);
        driver.updateFound(UpdateItem{QStringLiteral("0.3"), false}, UpdateCheckState{true}, ignoreChoice);
        driver.downloadStarted([] {});
        // Posts nothing by itself; it supplies the total for the progress. 379 of 1000 bytes give
        // 0.379, and 700 more make 1079, which is capped at 1.0.
        driver.expectedContentLengthKnown(1000);
        driver.dataReceived(379);
        driver.dataReceived(700);
        // A new download forgets both the received bytes and the expected length. The 10 bytes
        // that follow thus have no total to be measured against, and their post has no progress
        // key.
        driver.downloadStarted([] {});
        driver.dataReceived(10);
        driver.extractionStarted();
        driver.extractionProgress(0.5);
        driver.readyToInstallAndRelaunch(ignoreChoice);
        driver.installingUpdate(false, [] {});
        driver.updaterError(QStringLiteral("Disk full."), [] {});

        const QString version = QStringLiteral("0.3");
        // One entry for each post in call order, so an extra, missing or swapped post fails the
        // comparison.
        const std::vector<QVariantMap> expected{
            updateStatus(QStringLiteral("downloading")),
            failedUpdate(QStringLiteral("Offline.")),
            updateStatus(QStringLiteral("available"), QStringLiteral("0.2")),
            updateStatus(QStringLiteral("idle")),
            updateStatus(QStringLiteral("available"), QStringLiteral("0.2.1")),
            updateStatus(QStringLiteral("installing"), version),
            updateStatus(QStringLiteral("downloading"), version),
            downloadingUpdate(version, 0.379),
            downloadingUpdate(version, 1.0),
            updateStatus(QStringLiteral("downloading"), version),
            updateStatus(QStringLiteral("downloading"), version),
            updateStatus(QStringLiteral("installing"), version),
            updateStatus(QStringLiteral("installing"), version),
            updateStatus(QStringLiteral("installing"), version),
            updateStatus(QStringLiteral("installing"), version),
            failedUpdate(QStringLiteral("Disk full."), version),
        };
        QCOMPARE(recorder.posts(), expected);
        // The version stays after the session ends.
        delegate.noUpdateFound();
        QCOMPARE(manager.lastVersion(), std::optional<QString>(version));
    }

    void theDriverAnswersAtOnceAndDownloadsOnlyWhatTheUserAskedFor() {
        DirectUpdateNotifications hub;
        FakeUpdater updater;
        DirectUpdateManager manager(hub, updater.factory(), std::chrono::hours(1));
        manager.start();
        UpdateUserDriver& driver = *updater.driver;

        std::optional<UpdatePermissionResponse> permission;
        // The reply runs before the driver call returns, which is why the result can be read on
        // the next line and the lambdas may capture locals by reference.
        driver.updatePermissionRequested([&](UpdatePermissionResponse response) { permission = response; });
        QCOMPARE(permission, std::optional<UpdatePermissionResponse>(
                                 UpdatePermissionResponse{.automaticallyCheckForUpdates = true,
                                                          .automaticallyDownloadUpdates = false,
                                                          .sendSystemProfile = false}));

        struct Case {
            bool userInitiated;
            bool informationOnly;
            UpdateChoice choice;
        };
        // Install is answered only when the user asked and the update is more than information.
        // The other three combinations are dismissed, so a background find never begins a
        // download.
        for (const Case& testCase :
             {Case{false, false, UpdateChoice::dismiss}, Case{false, true, UpdateChoice::dismiss},
              Case{true, true, UpdateChoice::dismiss}, Case{true, false, UpdateChoice::install}}) {
            std::optional<UpdateChoice> choice;
            driver.updateFound(UpdateItem{QStringLiteral("0.2"), testCase.informationOnly},
                               UpdateCheckState{testCase.userInitiated},
                               [&](UpdateChoice made) { choice = made; });
            QCOMPARE(choice, std::optional<UpdateChoice>(testCase.choice));
        }

        std::optional<UpdateChoice> readyChoice;
        // No second question at this stage: the answer is install at once.
        driver.readyToInstallAndRelaunch([&](UpdateChoice made) { readyChoice = made; });
        QCOMPARE(readyChoice, std::optional<UpdateChoice>(UpdateChoice::install));

        // One counter serves all three calls; a callback left out or called twice would change the
        // total of 3.
        int acknowledgements = 0;
        const auto acknowledge = [&] { ++acknowledgements; };
        driver.noUpdateFound(QStringLiteral("Up to date."), acknowledge);
        driver.updaterError(QStringLiteral("Offline."), acknowledge);
        driver.updateInstalledAndRelaunched(true, acknowledge);
        QCOMPARE(acknowledgements, 3);
    }
};

ZENTIK_QT_TEST(UpdateManagerTests)

} // namespace zentik

#include "UpdateManagerTests.moc"

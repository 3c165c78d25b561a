/*
 * Posts status maps on a notification hub and checks how the toolbar button shows them: text,
 * tooltip, icon, busy indicator, enabling and visibility. Data runs from the hub's statusChanged
 * signal to the button, and a press runs back as installRequested on the same hub. Most tests use
 * a button in a window that need not be shown; those about spinning and clicking show it and wait
 * for exposure first. The last test lays out the states in both colour schemes and saves a
 * picture.
 */
#include "DesignUI/Services/DirectUpdateNotifications.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/BusyIndicator.hpp"
#include "DesignUI/Shell/DirectUpdateToolbarButton.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace zentik {

namespace {

// Values are variants of any type, so that a test can also post a key with a value of the wrong
// type.
QVariantMap buttonStatus(std::initializer_list<std::pair<const char*, QVariant>> entries) {
    QVariantMap userInfo;
    for (const auto& [key, value] : entries) {
        userInfo.insert(QString::fromLatin1(key), value);
    }
    return userInfo;
}

// A button placed in a window, as a toolbar would hold it.
struct PlacedButton {
    // Declared before the window on purpose: members are destroyed in reverse order, so the window
    // and the button inside it go while the hub still exists.
    DirectUpdateNotifications hub;
    QWidget window;
    // The window is the button's parent and deletes it; the pointer here must not be deleted.
    DirectUpdateToolbarButton* button = new DirectUpdateToolbarButton(hub, &window);

    void post(const QVariantMap& userInfo) { Q_EMIT hub.statusChanged(userInfo); }
};

} // namespace

class UpdateToolbarButtonTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The window is never shown, so isVisible() would be false throughout. isHidden() reports the
    // button's own flag and works without a shown window.
    void itIsHiddenWhileIdle() {
        PlacedButton placed;
        QVERIFY(placed.button->isHidden());
        placed.post(buttonStatus({{"state", QStringLiteral("available")}}));
        QVERIFY(!placed.button->isHidden());
        placed.post(buttonStatus({{"state", QStringLiteral("idle")}}));
        QVERIFY(placed.button->isHidden());
    }

    // Fractions are cut, not rounded: 0.379 is 37.9 percent and reads "37%", and 0.999 reads
    // "99%", so "100%" appears only when the download is complete.
    void aDownloadShowsItsTruncatedWholePercentage() {
        PlacedButton placed;
        for (const auto& [progress, text] : {std::pair{0.379, "37%"}, std::pair{0.999, "99%"},
                                             std::pair{1.0, "100%"}, std::pair{0.0, "0%"}}) {
            placed.post(buttonStatus({{"state", QStringLiteral("downloading")}, {"progress", progress}}));
            QCOMPARE(placed.button->text(), QString::fromLatin1(text));
        }
        // The button still shows the last case, "0%", so these checks describe the look of the
        // percentage text.
        QVERIFY(placed.button->minimumWidth() >= 28);
        QCOMPARE(placed.button->font().pixelSize(), 11);
        QCOMPARE(placed.button->font().weight(), QFont::DemiBold);
        // The first test asks what the font requests, the second what the system matched; either
        // is enough, as the fonts installed on a machine differ.
        QVERIFY(placed.button->font().fixedPitch() || QFontInfo(placed.button->font()).fixedPitch());
        QVERIFY(placed.button->progressIndicator().isHidden());
    }

    // One button goes through all cases in order, so each status must also undo what the one
    // before it set. A download without a progress value shows the indicator in place of a
    // percentage. The state "paused", which the other cases do not use, gets the tooltip of
    // "checking" but stays enabled and has no indicator.
    void eachStateHasItsIndicatorTooltipAndEnabling() {
        struct Case {
            QVariantMap userInfo;
            QString toolTip;
            bool enabled;
            bool indicator;
        };
        const std::vector<Case> cases{
            {buttonStatus({{"state", QStringLiteral("checking")}}), QStringLiteral("Checking for updates"),
             false, true},
            {buttonStatus({{"state", QStringLiteral("available")}, {"version", QStringLiteral("0.2")}}),
             QStringLiteral("Install update 0.2"), true, false},
            {buttonStatus({{"state", QStringLiteral("available")}}), QStringLiteral("Install update"), true,
             false},
            {buttonStatus({{"state", QStringLiteral("downloading")}, {"progress", 0.5}}),
             QStringLiteral("Downloading update"), false, false},
            {buttonStatus({{"state", QStringLiteral("downloading")}}), QStringLiteral("Downloading update"),
             false, true},
            {buttonStatus({{"state", QStringLiteral("installing")}, {"version", QStringLiteral("0.2")}}),
             QStringLiteral("Installing and relaunching"), false, true},
            {buttonStatus({{"state", QStringLiteral("failed")}, {"message", QStringLiteral("Offline.")}}),
             QStringLiteral("Offline."), true, false},
            {buttonStatus({{"state", QStringLiteral("failed")}}), QStringLiteral("Update failed"), true,
             false},
            {buttonStatus({{"state", QStringLiteral("paused")}}), QStringLiteral("Checking for updates"),
             true, false},
        };
        PlacedButton placed;
        for (const Case& testCase : cases) {
            placed.post(testCase.userInfo);
            QCOMPARE(placed.button->toolTip(), testCase.toolTip);
            QCOMPARE(placed.button->isEnabled(), testCase.enabled);
            QCOMPARE(!placed.button->progressIndicator().isHidden(), testCase.indicator);
            // The icon gives way to the indicator or to a percentage text; in the other states it
            // must be there.
            QCOMPARE(placed.button->icon().isNull(),
                     testCase.indicator || placed.button->text().endsWith('%'));
        }
    }

    void theSpinnerTurnsOnlyWhileShownAndStandsStillWithoutMotion() {
        Motion::setInstant(false);
        // The guard turns instant motion back on even when a failed check returns early, so later
        // tests do not run with animation.
        const auto restoreMotion = qScopeGuard([] { Motion::setInstant(true); });
        PlacedButton placed;
        const BusyIndicator& spinner = placed.button->progressIndicator();
        placed.post(buttonStatus({{"state", QStringLiteral("checking")}}));
        // The state asks for the indicator, but the window is not on screen yet, so nothing turns.
        QVERIFY(!spinner.isSpinning());
        placed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
        QVERIFY(spinner.isSpinning());
        const int first = spinner.leadingTick();
        QTRY_VERIFY(spinner.leadingTick() != first);

        placed.post(buttonStatus({{"state", QStringLiteral("available")}}));
        QVERIFY(!spinner.isSpinning());
        const int stopped = spinner.leadingTick();
        // Long enough for a spinner that was still running to move on to another tick.
        QTest::qWait(250);
        QCOMPARE(spinner.leadingTick(), stopped);
        // The window is still shown, so a busy state starts the spinner again without another show
        // event.
        placed.post(buttonStatus({{"state", QStringLiteral("installing")}}));
        QVERIFY(spinner.isSpinning());
        placed.window.hide();
        QVERIFY(!spinner.isSpinning());

        // The state is still "installing". With instant motion the indicator appears when the
        // window returns, but it does not turn.
        Motion::setInstant(true);
        placed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
        QVERIFY(spinner.isVisible());
        QVERIFY(!spinner.isSpinning());
    }

    void everyStatusReplacesAllFourValues() {
        PlacedButton placed;
        placed.post(buttonStatus({{"state", QStringLiteral("failed")},
                                  {"version", QStringLiteral("0.2")},
                                  {"message", QStringLiteral("Offline.")},
                                  {"progress", 0.5}}));
        // State, version and progress have the wrong types here and are dropped, even the whole
        // number 1 for the progress. The values of the post before must not survive either, so
        // only the message is left.
        placed.post(buttonStatus(
            {{"state", 3}, {"version", 2}, {"progress", 1}, {"message", QStringLiteral("Late.")}}));
        QCOMPARE(placed.button->status(), (DirectUpdateStatus{.message = QStringLiteral("Late.")}));
        QVERIFY(placed.button->isHidden());
        // A key that is absent clears its value too: "Late." is gone, and without a state the
        // button stays hidden.
        placed.post(buttonStatus({{"version", QStringLiteral("0.2")}}));
        QCOMPARE(placed.button->status(), (DirectUpdateStatus{.version = QStringLiteral("0.2")}));
        QVERIFY(placed.button->isHidden());
    }

    void aPressRequestsAnInstallOnce() {
        PlacedButton placed;
        // Spies on the hub, not on the button, because the request has to arrive where the update
        // manager listens.
        QSignalSpy requests(&placed.hub, &DirectUpdateNotifications::installRequested);
        placed.post(
            buttonStatus({{"state", QStringLiteral("available")}, {"version", QStringLiteral("0.2")}}));
        placed.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
        QTest::mouseClick(placed.button, Qt::LeftButton);
        QCOMPARE(requests.count(), 1);
    }

    // Makes a picture to look at: it checks that the window appears and that the file is saved,
    // not what the buttons look like.
    void everyStateInBothSchemes() {
        QWidget window;
        auto* grid = new QGridLayout(&window);
        const std::vector<std::pair<QString, QVariantMap>> states{
            {QStringLiteral("checking"), buttonStatus({{"state", QStringLiteral("checking")}})},
            {QStringLiteral("available 0.2"),
             buttonStatus({{"state", QStringLiteral("available")}, {"version", QStringLiteral("0.2")}})},
            {QStringLiteral("downloading 37 %"),
             buttonStatus({{"state", QStringLiteral("downloading")}, {"progress", 0.379}})},
            {QStringLiteral("installing"), buttonStatus({{"state", QStringLiteral("installing")}})},
            {QStringLiteral("failed"),
             buttonStatus({{"state", QStringLiteral("failed")}, {"message", QStringLiteral("Offline.")}})},
        };
        int row = 0;
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            auto* panel = new QWidget(&window);
            panel->setAutoFillBackground(true);
            // Child widgets inherit the palette, so setting it on the panel gives its labels and
            // buttons the colours of the scheme.
            panel->setPalette(editorPalette(DesignEditorTheme{scheme}));
            auto* cells = new QGridLayout(panel);
            for (int column = 0; column < static_cast<int>(states.size()); ++column) {
                auto* label = new QLabel(states[static_cast<std::size_t>(column)].first, panel);
                // A hub per button, so each shows its own state.
                auto* hub = new DirectUpdateNotifications(panel);
                auto* button = new DirectUpdateToolbarButton(*hub, panel);
                button->setFixedHeight(24);
                // Emitted after the button was made, since a signal reaches only the connections
                // that exist at that moment.
                Q_EMIT hub->statusChanged(states[static_cast<std::size_t>(column)].second);
                cells->addWidget(label, 0, column, Qt::AlignCenter);
                cells->addWidget(button, 1, column, Qt::AlignCenter);
            }
            grid->addWidget(panel, row++, 0);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(test_support::saveScreenshot(window, QStringLiteral("g8-update-button")));
    }
};

ZENTIK_QT_TEST(UpdateToolbarButtonTests)

} // namespace zentik

#include "UpdateToolbarButtonTests.moc"

/*
 * Runs DesktopColorSchemeSource against a fake settings portal on a private D-Bus session bus, to
 * check when the portal decides the colour scheme and when the application palette does. The bus
 * starts once, while each test gets a new portal object, thread and connections. A test sets the
 * portal's answer and the palette before it builds the source, which reads the setting at once;
 * later changes reach it as SettingChanged signals. Here 1 means dark and 2 light, and the other
 * values tried leave the choice to the palette.
 */
#include "DesignUI/Theme/ColorSchemeSource.hpp"
#include "DesignUITests/Qt/PrivateSessionBus.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace zentik {

namespace {

const QString fakePortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString fakePortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString fakePortalInterface = QStringLiteral("org.freedesktop.portal.Settings");

QDBusVariant wrappedValue(const QVariant& value, bool twice) {
    return twice ? QDBusVariant(QVariant::fromValue(QDBusVariant(value))) : QDBusVariant(value);
}

} // namespace

// The portal's settings interface as the desktop serves it, answering Read with a value the test sets. It
// runs on a thread of its own: the source reads the setting with a blocking call.
class FakePortalSettings final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

  public:
    // Read uses this on the portal's thread without a lock, so tests set it before they build a
    // source.
    QVariant colorScheme;
    // Older portals wrap the value in a second variant.
    bool wrapTwice = true;

  public Q_SLOTS:
    // Exported as a slot under the interface named in the class info, so the D-Bus method name is
    // the slot's name, capital included.
    QDBusVariant Read(const QString& settingNamespace, const QString& key) {
        if (settingNamespace == QStringLiteral("org.freedesktop.appearance") &&
            key == QStringLiteral("color-scheme")) {
            return wrappedValue(colorScheme, wrapTwice);
        }
        return QDBusVariant(QVariant());
    }
};

// A private session bus with a fake desktop portal on it.
class PortalColorSchemeTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        // start() reports a failure as text, and an empty string means the bus is up. A failure
        // here makes Qt Test skip the class's tests.
        const QString failure = bus_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void init() {
        portalThread_ = std::make_unique<QThread>();
        // Created without a parent, since an object with a parent cannot be moved to another
        // thread.
        portal_ = new FakePortalSettings;
        portal_->moveToThread(portalThread_.get());
        // The portal object lives on its thread and is deleted there as the thread finishes, so
        // the test never deletes portal_ itself.
        connect(portalThread_.get(), &QThread::finished, portal_, &QObject::deleteLater);
        portalThread_->start();
        portalBus_ = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("zentik-fake-portal"));
        QVERIFY(portalBus_.isConnected());
        QVERIFY(portalBus_.registerService(fakePortalService));
        // Qt delivers the calls on the object's own thread, which can answer while the test's
        // thread is blocked in the source's read.
        QVERIFY(portalBus_.registerObject(fakePortalPath, portal_, QDBusConnection::ExportAllSlots));
    }

    void cleanup() {
        portalBus_.unregisterObject(fakePortalPath);
        portalBus_.unregisterService(fakePortalService);
        QDBusConnection::disconnectFromBus(QStringLiteral("zentik-fake-portal"));
        // connectToBus returns an existing connection when the name is already taken, so both
        // names are released to give the next test new ones.
        QDBusConnection::disconnectFromBus(QStringLiteral("zentik-portal-client"));
        portalThread_->quit();
        // A QThread must not be destroyed while it runs, so wait() comes between quit() and
        // reset().
        portalThread_->wait();
        portalThread_.reset();
        QApplication::setPalette(QPalette());
    }

    void portalSchemeIsReadAndFollowed_data() {
        QTest::addColumn<bool>("wrapTwice");
        QTest::newRow("value in one variant") << false;
        QTest::newRow("value in two variants") << true;
    }

    void portalSchemeIsReadAndFollowed() {
        QFETCH(bool, wrapTwice);
        portal_->wrapTwice = wrapTwice;
        portal_->colorScheme = QVariant::fromValue(1u);
        // The palette says light: the portal's dark must win.
        QApplication::setPalette(paletteWithWindow(QColor(240, 240, 240)));
        DesktopColorSchemeSource source(clientBus());
        // No events are processed between construction and this check, so the scheme must already
        // be known when the constructor returns.
        QCOMPARE(source.scheme(), ColorScheme::dark);

        QSignalSpy changes(&source, &ColorSchemeSource::schemeChanged);
        sendSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                           QVariant::fromValue(2u));
        // The signal arrives through the event loop, so the check is retried until it has been
        // counted.
        QTRY_COMPARE(changes.size(), 1);
        QCOMPARE(source.scheme(), ColorScheme::light);

        // Other settings are not the colour scheme.
        sendSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"),
                           QVariant::fromValue(1u));
        // The first signal has the right namespace with another key, this one the right key with
        // another namespace. Both carry 1, so a match on only one part would turn the scheme dark
        // and raise the count.
        sendSettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                           QVariant::fromValue(1u));
        // That no signal comes cannot be awaited, so a wrong one is given 100 ms to show up.
        QTest::qWait(100);
        QCOMPARE(changes.size(), 1);
    }

    void valuesOtherThanDarkAndLightFallBackToThePalette_data() {
        QTest::addColumn<QVariant>("portalValue");
        QTest::newRow("no preference") << QVariant::fromValue(0u);
        QTest::newRow("unknown scheme") << QVariant::fromValue(7u);
        QTest::newRow("not a number") << QVariant::fromValue(QStringLiteral("dark"));
    }

    void valuesOtherThanDarkAndLightFallBackToThePalette() {
        QFETCH(QVariant, portalValue);
        portal_->colorScheme = portalValue;
        // The dark window colour makes dark the palette's answer, so reading 0 or 7 as light would
        // fail.
        QApplication::setPalette(paletteWithWindow(QColor(28, 28, 30)));
        DesktopColorSchemeSource source(clientBus());
        QCOMPARE(source.scheme(), ColorScheme::dark);
    }

    void aPortalThatStopsStatingASchemeHandsBackToThePalette() {
        portal_->colorScheme = QVariant::fromValue(1u);
        QApplication::setPalette(paletteWithWindow(QColor(240, 240, 240)));
        DesktopColorSchemeSource source(clientBus());
        QCOMPARE(source.scheme(), ColorScheme::dark);
        // The palette has been light all along, so the move from dark to light shows that 0
        // withdraws the portal's say.
        sendSettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                           QVariant::fromValue(0u));
        QTRY_COMPARE(source.scheme(), ColorScheme::light);
    }

  private:
    // Changes only the window colour in a copy of the current palette; the tests use 240, 240, 240
    // for light and 28, 28, 30 for dark.
    static QPalette paletteWithWindow(const QColor& window) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Window, window);
        return palette;
    }

    QDBusConnection clientBus() const {
        return QDBusConnection::connectToBus(bus_.address(), QStringLiteral("zentik-portal-client"));
    }

    void sendSettingChanged(const QString& settingNamespace, const QString& key, const QVariant& value) {
        QDBusMessage signal =
            QDBusMessage::createSignal(fakePortalPath, fakePortalInterface, QStringLiteral("SettingChanged"));
        // The value goes out in a single variant whatever wrapTwice says, as that flag shapes only
        // the answer to Read.
        signal << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
        // On failure QVERIFY returns from this helper only; the calling test is marked failed but
        // runs on.
        QVERIFY(portalBus_.send(signal));
    }

    // Declared first and so destroyed last, after the thread and the connection that depend on it.
    test_support::PrivateSessionBus bus_;
    std::unique_ptr<QThread> portalThread_;
    FakePortalSettings* portal_ = nullptr;
    // QDBusConnection has no default constructor, so this one starts unconnected until init()
    // assigns the real one.
    QDBusConnection portalBus_{QString()};
};

ZENTIK_QT_TEST(PortalColorSchemeTests)

} // namespace zentik

#include "PortalColorSchemeTests.moc"

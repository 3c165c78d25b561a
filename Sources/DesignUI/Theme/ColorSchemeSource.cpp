/*
 * Settles whether the desktop counts as light or dark. Construction asks the settings portal once
 * and subscribes to its change signal; afterwards portal signals and application palette changes
 * both lead to update(), which works the scheme out again and emits only when the result differs.
 * A scheme stated by the portal takes precedence, and the palette's lightness decides while
 * portalScheme_ is empty.
 */
#include "DesignUI/Theme/ColorSchemeSource.hpp"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

namespace zentik {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// A portal that does not answer within this time counts as absent; start-up must not hang on it.
constexpr int portalTimeoutMilliseconds = 500;

// The portal wraps the setting in one or two variants, depending on its version.
std::optional<std::uint32_t> portalUnsignedValue(QVariant value) {
    // Each round peels one wrapper: a 1 inside two variants takes two rounds, then the plain
    // number ends the loop. The limit of three bounds the work on deeper nesting.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    // The type is checked exactly, because toUInt() would convert other types, and give 0 for a
    // value it cannot convert.
    if (value.metaType().id() != QMetaType::UInt) {
        return std::nullopt;
    }
    return value.toUInt();
}

ColorScheme paletteColorScheme() {
    return colorSchemeFromWindowLightness(QGuiApplication::palette().color(QPalette::Window).lightnessF());
}

} // namespace

DesktopColorSchemeSource::DesktopColorSchemeSource(QDBusConnection bus, QObject* parent)
    : ColorSchemeSource(parent), bus_(std::move(bus)) {
    if (bus_.isConnected()) {
        portalScheme_ = readPortalScheme();
        bus_.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    }
    // A filter on the application object sees events bound for other objects too, hence the check
    // of watched in eventFilter.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    scheme_ = portalScheme_.value_or(paletteColorScheme());
}

std::optional<ColorScheme> DesktopColorSchemeSource::readPortalScheme() const {
    QDBusMessage request =
        QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    request << appearanceNamespace << colorSchemeKey;
    // This blocks the calling thread. A timeout comes back as an error message rather than a
    // reply, so it ends in nullopt like an absent portal.
    const QDBusMessage reply = bus_.call(request, QDBus::Block, portalTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return colorSchemeFromPortalValue(portalUnsignedValue(reply.arguments().constFirst()));
}

void DesktopColorSchemeSource::portalSettingChanged(const QString& settingNamespace, const QString& key,
                                                    const QDBusVariant& value) {
    if (settingNamespace != appearanceNamespace || key != colorSchemeKey) {
        return;
    }
    // A portal value of 0 empties portalScheme_, which hands the decision back to the palette.
    portalScheme_ = colorSchemeFromPortalValue(portalUnsignedValue(QVariant::fromValue(value)));
    update();
}

bool DesktopColorSchemeSource::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) {
        // While the portal states a scheme, this recomputes the same value and nothing is emitted.
        update();
    }
    return ColorSchemeSource::eventFilter(watched, event);
}

void DesktopColorSchemeSource::update() {
    const ColorScheme scheme = portalScheme_.value_or(paletteColorScheme());
    if (scheme != scheme_) {
        scheme_ = scheme;
        Q_EMIT schemeChanged(scheme_);
    }
}

} // namespace zentik

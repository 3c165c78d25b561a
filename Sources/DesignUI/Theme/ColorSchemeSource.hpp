#pragma once

#include "DesignUI/Theme/DesktopColorScheme.hpp"

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusVariant;

namespace zentik {

// The desktop's colour scheme, which windows whose preference is "system" or "custom" follow.
class ColorSchemeSource : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual ColorScheme scheme() const = 0;

  Q_SIGNALS:
    // Sent whenever the scheme changes, with the new scheme.
    void schemeChanged(zentik::ColorScheme scheme);
};

// The desktop portal's colour-scheme setting over D-Bus, followed through its change signal. Without a bus,
// without a portal, or while the portal states no preference, the lightness of the application's palette
// decides, and a palette change is followed instead.
class DesktopColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT

  public:
    explicit DesktopColorSchemeSource(QDBusConnection bus = QDBusConnection::sessionBus(),
                                      QObject* parent = nullptr);

    ColorScheme scheme() const override { return scheme_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private Q_SLOTS:
    void portalSettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

  private:
    std::optional<ColorScheme> readPortalScheme() const;
    void update();

    QDBusConnection bus_;
    std::optional<ColorScheme> portalScheme_;
    ColorScheme scheme_ = ColorScheme::light;
};

} // namespace zentik

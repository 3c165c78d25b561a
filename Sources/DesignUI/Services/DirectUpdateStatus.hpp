#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace zentik {

// One broadcast of the update state: "state" is "idle", "checking", "available", "downloading",
// "installing" or "failed"; the other values are present only when known.
struct DirectUpdateStatus {
    QString state = QStringLiteral("idle");
    std::optional<QString> version;
    std::optional<double> progress;
    std::optional<QString> message;

    // The notification's user info: "state" always, every other key only when it has a value.
    QVariantMap toVariantMap() const;
    // A received user info: "state" when it is text, else "idle"; "version" and "message" when they are text,
    // "progress" when it is a double; anything else is absent.
    static DirectUpdateStatus fromVariantMap(const QVariantMap& userInfo);

    bool operator==(const DirectUpdateStatus&) const = default;
};

} // namespace zentik

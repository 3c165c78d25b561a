/*
 * Converts an update status to and from the map that a notification carries. Both directions spell
 * the same four keys, so a renamed key must change in both. Reading treats a missing key and a
 * value of the wrong type alike.
 */
#include "DesignUI/Services/DirectUpdateStatus.hpp"

#include <QMetaType>

namespace zentik {

namespace {

// Checks the stored type before converting, since QVariant would readily turn the number 2 into
// the text "2".
std::optional<QString> textEntry(const QVariantMap& userInfo, const QString& key) {
    const auto entry = userInfo.constFind(key);
    if (entry == userInfo.constEnd() || entry->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return entry->toString();
}

} // namespace

QVariantMap DirectUpdateStatus::toVariantMap() const {
    QVariantMap userInfo{{QStringLiteral("state"), state}};
    if (version) {
        userInfo.insert(QStringLiteral("version"), *version);
    }
    if (progress) {
        userInfo.insert(QStringLiteral("progress"), *progress);
    }
    if (message) {
        userInfo.insert(QStringLiteral("message"), *message);
    }
    return userInfo;
}

DirectUpdateStatus DirectUpdateStatus::fromVariantMap(const QVariantMap& userInfo) {
    DirectUpdateStatus status;
    status.state = textEntry(userInfo, QStringLiteral("state")).value_or(QStringLiteral("idle"));
    status.version = textEntry(userInfo, QStringLiteral("version"));
    status.message = textEntry(userInfo, QStringLiteral("message"));
    const auto progress = userInfo.constFind(QStringLiteral("progress"));
    // Only a stored double counts: an int 1 leaves progress absent, while 1.0 is taken.
    if (progress != userInfo.constEnd() && progress->typeId() == QMetaType::Double) {
        status.progress = progress->toDouble();
    }
    return status;
}

} // namespace zentik

/*
 * Records the status maps posted on an update hub and builds the plain maps that tests compare
 * them with.
 */
#pragma once

#include "DesignUI/Services/DirectUpdateNotifications.hpp"

#include <QSignalSpy>
#include <QVariantMap>

#include <vector>

namespace zentik::test_support {

// Every status posted on a hub, in order.
class UpdateStatusRecorder {
  public:
    // The spy sees only signals emitted after this point, so create the recorder before the
    // manager starts.
    explicit UpdateStatusRecorder(DirectUpdateNotifications& notifications)
        : spy_(&notifications, &DirectUpdateNotifications::statusChanged) {}

    std::vector<QVariantMap> posts() const {
        std::vector<QVariantMap> posts;
        // Each entry holds one emission's arguments; the status map is the first.
        for (const QList<QVariant>& arguments : spy_) {
            posts.push_back(arguments.at(0).toMap());
        }
        return posts;
    }
    qsizetype count() const { return spy_.count(); }

  private:
    QSignalSpy spy_;
};

inline QVariantMap updateStatus(const QString& state) {
    return {{QStringLiteral("state"), state}};
}

inline QVariantMap updateStatus(const QString& state, const QString& version) {
    return {{QStringLiteral("state"), state}, {QStringLiteral("version"), version}};
}

} // namespace zentik::test_support

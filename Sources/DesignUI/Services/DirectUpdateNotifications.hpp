#pragma once

#include <QObject>
#include <QVariantMap>

namespace zentik {

// The in-process notifications of software updates, shared by the update manager of the program and the
// toolbar button of this library. Signals are delivered synchronously on the main thread.
class DirectUpdateNotifications final : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // The one hub of the running program, created on first use on the main thread.
    static DirectUpdateNotifications& shared();

  Q_SIGNALS:
    // "DirectUpdateStatusDidChange": the user info keys "state", "version", "progress" and "message".
    void statusChanged(const QVariantMap& userInfo);
    // "DirectUpdateInstallRequested": no user info.
    void installRequested();
};

} // namespace zentik

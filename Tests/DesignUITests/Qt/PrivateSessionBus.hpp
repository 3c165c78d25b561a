#pragma once

#include <QProcess>
#include <QString>

namespace zentik::test_support {

// A session bus of the test's own (dbus-daemon), so that D-Bus clients meet fake desktop services and never
// the machine's. Stopped with the value.
class PrivateSessionBus {
  public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts the daemon; returns what went wrong, or an empty text.
    QString start();

    const QString& address() const noexcept { return address_; }

  private:
    QProcess daemon_;
    QString address_;
};

} // namespace zentik::test_support

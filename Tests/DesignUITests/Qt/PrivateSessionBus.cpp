/*
 * Runs a dbus-daemon as a child process for tests: start() launches it and reads the bus address
 * from its first line of output, and the destructor stops it and waits.
 */
#include "DesignUITests/Qt/PrivateSessionBus.hpp"

#include <QStandardPaths>

namespace zentik::test_support {

PrivateSessionBus::~PrivateSessionBus() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished();
    }
}

QString PrivateSessionBus::start() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        return QStringLiteral("dbus-daemon is missing: scripts/setup installs it");
    }
    daemon_.setProgram(program);
    // Without forking, the daemon stays the very process that terminate() reaches; the address
    // goes to standard output, which readLine() reads.
    daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    daemon_.start();
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000)) {
        return QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return address_.isEmpty() ? QStringLiteral("dbus-daemon printed no address") : QString();
}

} // namespace zentik::test_support

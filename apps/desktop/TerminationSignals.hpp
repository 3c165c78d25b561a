#pragma once

#include "Platform/FileDescriptor.hpp"

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace zentik {

// SIGTERM, SIGINT and SIGHUP (logout, shutdown, `kill`, Ctrl+C in the terminal that started the program) end
// the program as quitting does, on the program's thread: a handler may call nothing of Qt's, so it only
// writes the signal's number into a pipe, which a socket notifier reads. One per program; the signals get
// their default handling back when it goes.
class TerminationSignals final : public QObject {
    Q_OBJECT

  public:
    // `received` is called on the thread that made the object, once per signal.
    explicit TerminationSignals(std::function<void(int signalNumber)> received);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

  private:
    void readSignals();

    std::function<void(int)> received_;
    FileDescriptor readEnd_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zentik

#include "desktop/TerminationSignals.hpp"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <iostream>
#include <utility>

namespace zentik {

namespace {

constexpr std::array<int, 3> endingSignals{SIGTERM, SIGINT, SIGHUP};

// A handler reaches nothing but what is global: the pipe's write end, set while a TerminationSignals lives.
volatile std::sig_atomic_t pipeWriteEnd = -1;

void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that ends the program; this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

void handleEndingSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : endingSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> received) : received_(std::move(received)) {
    std::array<int, 2> ends{};
    // Neither end reaches a program the editor starts (git, a terminal's shell).
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        // Out of file descriptors at start: the signals keep their default handling.
        std::cerr << "Zentik cannot watch for the signals that end it: " << std::strerror(errno) << '\n';
        return;
    }
    readEnd_ = FileDescriptor(ends[0]);
    pipeWriteEnd = ends[1];
    notifier_ = new QSocketNotifier(readEnd_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    handleEndingSignals(writeSignalNumber);
}

TerminationSignals::~TerminationSignals() {
    if (!readEnd_.isOpen()) {
        return;
    }
    handleEndingSignals(SIG_DFL);
    ::close(pipeWriteEnd);
    pipeWriteEnd = -1;
}

void TerminationSignals::readSignals() {
    unsigned char byte = 0;
    while (::read(readEnd_.get(), &byte, 1) == 1) {
        received_(byte);
    }
}

} // namespace zentik

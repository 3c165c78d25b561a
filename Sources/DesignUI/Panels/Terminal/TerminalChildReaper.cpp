/*
 * Holds each adopted child until pollExit reports its end. adopt picks what wakes the reaper: a
 * notifier on the child's exit descriptor, or else one timer shared by the children without one.
 * Both lead to reapEnded, which checks all held children, whichever caused the wakeup. A null
 * exitNotifier marks a child that depends on the timer.
 */
#include "DesignUI/Panels/Terminal/TerminalChildReaper.hpp"

#include "DesignUI/Panels/Terminal/PtyChild.hpp"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// How often children without an exit descriptor are polled.
constexpr int reaperPollMilliseconds = 100;

} // namespace

TerminalChildReaper::TerminalChildReaper(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
    poll_->setInterval(reaperPollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &TerminalChildReaper::reapEnded);
}

TerminalChildReaper::~TerminalChildReaper() {
    // The notifiers go before the descriptors they watch close.
    for (Watched& entry : watched_) {
        delete entry.exitNotifier;
    }
}

void TerminalChildReaper::adopt(std::unique_ptr<PtyChild> child) {
    if (!child || child->pollExit()) {
        return;
    }
    Watched entry{.child = std::move(child)};
    if (entry.child->exitDescriptor().isOpen()) {
        entry.exitNotifier =
            new QSocketNotifier(entry.child->exitDescriptor().get(), QSocketNotifier::Read, this);
        connect(entry.exitNotifier, &QSocketNotifier::activated, this, &TerminalChildReaper::reapEnded);
    } else {
        poll_->start();
    }
    watched_.push_back(std::move(entry));
}

void TerminalChildReaper::reapEnded() {
    std::erase_if(watched_, [](Watched& entry) {
        if (!entry.child->pollExit()) {
            return false;
        }
        if (entry.exitNotifier != nullptr) {
            // This may run inside the notifier's own signal.
            entry.exitNotifier->setEnabled(false);
            entry.exitNotifier->deleteLater();
        }
        // Erasing the entry destroys the child, while the notifier lives on until the event loop
        // deletes it; that is why it is disabled first.
        return true;
    });
    // Counted after the erasure, so the timer stops with the last child that needs it.
    const bool polled = std::any_of(watched_.begin(), watched_.end(),
                                    [](const Watched& entry) { return entry.exitNotifier == nullptr; });
    if (!polled) {
        poll_->stop();
    }
}

} // namespace zentik

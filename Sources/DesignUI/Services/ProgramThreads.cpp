#include "DesignUI/Services/ProgramThreads.hpp"

#include <QMetaObject>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace zentik {

ProgramThreads::~ProgramThreads() {
    waitForAll();
}

void ProgramThreads::run(QObject& owner, std::function<Result()> work) {
    const std::uint64_t id = nextId_++;
    // The thread posts its result to this object, which outlives it: the destructor joins it first.
    running_.push_back({id, &owner, std::thread([this, id, work = std::move(work)] {
                            Result result = work();
                            QMetaObject::invokeMethod(
                                this, [this, id, result = std::move(result)] { finish(id, result); },
                                Qt::QueuedConnection);
                        })});
}

bool ProgramThreads::isRunning(const QObject& owner) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&owner](const Running& each) { return each.owner == &owner; });
}

void ProgramThreads::waitForAll() {
    for (Running& each : running_) {
        each.thread.join();
    }
    running_.clear();
}

void ProgramThreads::finish(std::uint64_t id, const Result& result) {
    const auto found =
        std::find_if(running_.begin(), running_.end(), [id](const Running& each) { return each.id == id; });
    if (found == running_.end()) {
        return; // waited for already
    }
    // The thread posted its result as its last step, so joining it waits no longer than its return.
    found->thread.join();
    const QPointer<QObject> owner = found->owner;
    running_.erase(found);
    if (owner != nullptr && result) {
        result();
    }
}

void runCallingThreadBehindTheWindow() {
    // Ten steps of niceness more than the window's thread, which the new thread started with, give it about a
    // tenth of the window's share of a busy core. Failing to lower it leaves it as it was, which is no fault.
    constexpr int stepsBehind = 10;
    const auto thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) {
        ::setpriority(PRIO_PROCESS, thread, niceness + stepsBehind);
    }
}

} // namespace zentik

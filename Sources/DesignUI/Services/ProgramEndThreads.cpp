/*
 * Keeps background threads in one list guarded by mutex_ and joins them at the latest when the
 * list's owner is destroyed. The shared instance also joins them in a Qt post routine, registered
 * on first use. Each thread sets its ended flag as its last step, which lets a later start find
 * it, take it out of the list and join it.
 */
#include "DesignUI/Services/ProgramEndThreads.hpp"

#include <QCoreApplication>

#include <utility>

namespace zentik {

namespace {

void joinTheProgramsThreads() {
    ProgramEndThreads::shared().joinAll();
}

} // namespace

ProgramEndThreads& ProgramEndThreads::shared() {
    static ProgramEndThreads threads;
    static const bool joinedWithTheApplication = [] {
        // The application's destructor calls its post routines first, while Qt is whole.
        qAddPostRoutine(joinTheProgramsThreads);
        return true;
    }();
    (void)joinedWithTheApplication;
    return threads;
}

ProgramEndThreads::~ProgramEndThreads() {
    joinAll();
}

void ProgramEndThreads::start(std::function<void()> work) {
    auto ended = std::make_shared<bool>(false);
    std::vector<std::thread> finished;
    const std::lock_guard lock(mutex_);
    std::erase_if(running_, [&finished](Running& each) {
        if (!*each.ended) {
            return false;
        }
        finished.push_back(std::move(each.thread));
        return true;
    });
    running_.push_back(Running{std::thread([this, ended, work = std::move(work)] {
                                   work();
                                   const std::lock_guard endedLock(mutex_);
                                   *ended = true;
                               }),
                               ended});
    // Each has set its flag, so these joins return at once.
    for (std::thread& thread : finished) {
        thread.join();
    }
}

void ProgramEndThreads::joinAll() {
    std::vector<Running> running;
    {
        // The list is taken out under the lock but joined without it: each thread needs mutex_ to
        // set its flag, so joining while holding it would deadlock.
        const std::lock_guard lock(mutex_);
        running = std::exchange(running_, {});
    }
    for (Running& each : running) {
        each.thread.join();
    }
}

} // namespace zentik

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zentik {

// Threads that no window waits for: a window that goes leaves its background work to finish on its own. The
// program joins them when its application object goes, before Qt unloads the plugins and fonts a thread may
// still be using; without an application object, when the program ends.
class ProgramEndThreads {
  public:
    // The program's threads, kept for the whole run.
    static ProgramEndThreads& shared();

    ProgramEndThreads() = default;
    ~ProgramEndThreads();
    ProgramEndThreads(const ProgramEndThreads&) = delete;
    ProgramEndThreads& operator=(const ProgramEndThreads&) = delete;

    // Runs the work on a thread of its own; the threads that have ended are joined here.
    void start(std::function<void()> work);
    // Waits until every thread started has ended.
    void joinAll();

  private:
    struct Running {
        std::thread thread;
        std::shared_ptr<bool> ended; // written under mutex_
    };

    std::mutex mutex_;
    std::vector<Running> running_;
};

} // namespace zentik

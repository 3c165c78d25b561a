/*
 * Runs numbered parts of one piece of work at the same time, with a suggested width taken from the
 * cores the scheduler allows. The caller does part 0 and the parts that got no thread, then waits
 * for the others.
 */
#include "DesignUI/Services/ThreadedPartRunner.hpp"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace zentik {

std::size_t usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
        return static_cast<std::size_t>(CPU_COUNT(&cores));
    }
    return std::thread::hardware_concurrency();
}

std::size_t ThreadedPartRunner::width() const noexcept {
    // hardware_concurrency may return 0, which the lower bound raises to 1; 16 cores give 4.
    return std::clamp<std::size_t>(usableCores(), 1, mostParts);
}

void ThreadedPartRunner::run(std::size_t count, const std::function<void(std::size_t part)>& part) const {
    std::vector<std::size_t> unstarted;
    {
        // The inner scope makes the jthreads join before run returns, even when part(0) throws.
        std::vector<std::jthread> threads;
        threads.reserve(count);
        for (std::size_t index = 1; index < count; ++index) {
            try {
                threads.emplace_back(part, index);
            } catch (const std::system_error&) {
                unstarted.push_back(index); // no thread to be had: the caller runs it below
            }
        }
        if (count > 0) {
            part(0);
        }
        for (const std::size_t index : unstarted) {
            part(index);
        }
    } // the threads join here, each once its part has returned
}

const PartRunner& programPartRunner() {
    static const ThreadedPartRunner runner;
    return runner;
}

} // namespace zentik

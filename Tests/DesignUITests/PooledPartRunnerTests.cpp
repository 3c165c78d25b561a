#include "DesignUI/Services/PooledPartRunner.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <thread>
#include <vector>

namespace zentik {
namespace {

// Every part runs once, the first on the caller's thread, and has ended when the call returns: also the
// parts beyond the pool's threads, which wait in its queue until a thread or the caller takes them.
TEST(PooledPartRunner, RunsEveryPartOnceTheFirstOnTheCallersThread) {
    const PooledPartRunner runner;
    ASSERT_GE(runner.width(), 1u);
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}, runner.width(), 3 * runner.width() + 1}) {
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::optional<std::thread::id>> ranOn(count);
        // Twice, so that the second finds the threads the first started.
        for (int round = 1; round <= 2; ++round) {
            runner.run(count, [&](std::size_t part) {
                ranOn[part] = std::this_thread::get_id();
                ++runs[part];
            });
            for (std::size_t part = 0; part < count; ++part) {
                EXPECT_EQ(runs[part], round) << count << " parts, part " << part;
            }
            EXPECT_EQ(ranOn[0], std::this_thread::get_id()) << count;
        }
    }
    runner.run(0, [](std::size_t) { ADD_FAILURE() << "a part of none ran"; });
}

} // namespace
} // namespace zentik

#include "DesignUI/Services/ThreadedPartRunner.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zentik {
namespace {

TEST(ThreadedPartRunner, RunsTheFirstPartOnTheCallersThreadAndEachOtherOnItsOwn) {
    constexpr std::size_t count = 5;
    std::vector<std::optional<std::thread::id>> ranOn(count);
    ThreadedPartRunner().run(count, [&](std::size_t part) { ranOn[part] = std::this_thread::get_id(); });

    // Every part has ended, and written what it owns, by the time the call returns.
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    for (std::size_t part = 1; part < count; ++part) {
        ASSERT_TRUE(ranOn[part].has_value()) << part;
        EXPECT_NE(*ranOn[part], std::this_thread::get_id()) << part;
        for (std::size_t other = 1; other < part; ++other) {
            EXPECT_NE(*ranOn[part], *ranOn[other]) << part << " and " << other;
        }
    }
    const std::size_t width = ThreadedPartRunner().width();
    EXPECT_GE(width, 1u);
    EXPECT_LE(width, ThreadedPartRunner::mostParts);
}

// The program's windows read documents through it: on threads at once, the project read is the one read in
// order, byte for byte when written again.
TEST(ThreadedPartRunner, AProjectReadOnThreadsIsTheOneReadInOrder) {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Parts";
    project.document = test_support::balanced(3);
    const ZentikProjectCodec codec;
    const std::string text = codec.encode(project);

    const ZentikProject read = codec.decode(text, ThreadedPartRunner());
    EXPECT_EQ(read, codec.decode(text));
    EXPECT_EQ(codec.encode(read), text);
}

} // namespace
} // namespace zentik

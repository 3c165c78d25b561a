/*
 * Checks through real pipes when a moved or reassigned descriptor gets closed: end of file on a
 * read end proves that the matching write end is gone.
 */
#include "Platform/FileDescriptor.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zentik {
namespace {

struct PipeEnds {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

PipeEnds makePipe() {
    int fds[2];
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

// The reader sees end of file only once every write end is closed.
bool writerClosed(const FileDescriptor& readEnd) {
    char byte = 0;
    return ::read(readEnd.get(), &byte, 1) == 0;
}

TEST(FileDescriptorTest, OnlyTheLastOwnerClosesAndAssigningClosesWhatWasHeld) {
    PipeEnds first = makePipe();
    PipeEnds second = makePipe();
    {
        FileDescriptor owner = std::move(first.writeEnd);
        EXPECT_FALSE(first.writeEnd.isOpen());
        // Closing a moved-from descriptor does nothing and still reports success.
        EXPECT_EQ(first.writeEnd.close(), 0);
        ASSERT_EQ(::write(owner.get(), "x", 1), 1);

        owner = std::move(second.writeEnd);
        EXPECT_FALSE(second.writeEnd.isOpen());
        char byte = 0;
        // The byte written above has to be taken out first, or writerClosed would read it and get
        // 1 instead of 0.
        ASSERT_EQ(::read(first.readEnd.get(), &byte, 1), 1);
        EXPECT_TRUE(writerClosed(first.readEnd));
        EXPECT_TRUE(owner.isOpen());
    }
    // Leaving the block destroyed owner, which held the second write end by then.
    EXPECT_TRUE(writerClosed(second.readEnd));
}

} // namespace
} // namespace zentik

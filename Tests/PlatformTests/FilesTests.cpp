/*
 * Tests writing, reading, comparing and locating files against a real temporary folder. Writes are
 * judged by what is left on disk: bytes, mode, inode, modification time and the names in the
 * folder, where a forgotten temporary file would show up. Reads are judged by their byte cap and
 * by the kinds of file they refuse. Failures are caught as FileError values by errorOf and checked
 * by their kind, and in some tests by their path and message.
 */
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

using test_support::readBytes;
using test_support::writeTextFile;

class FilesTest : public ::testing::Test {
  protected:
    // Follows a link to its target. The mask 07777 drops the file type and keeps the permission,
    // set-id and sticky bits.
    static mode_t permissionsOf(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    }
    // The names come in no set order, so a caller that expects more than one has to sort them.
    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Gives the FileError that call throws, or nullopt when it returns. An exception of another
    // type passes through and fails the test.
    template <typename Call> static std::optional<FileError> errorOf(Call call) {
        try {
            call();
        } catch (const FileError& error) {
            return error;
        }
        return std::nullopt;
    }

    // Must stay declared before folder_, which is initialized from it.
    test_support::TemporaryFolder temporary_;
    const fs::path folder_ = temporary_.path();
};

TEST_F(FilesTest, AtomicWriteSetsTheFinalModeAndLeavesNoTemporaryFile) {
    struct Row {
        std::string name;
        std::optional<mode_t> existingMode;
        std::optional<mode_t> givenMode;
        mode_t expectedMode;
    };
    // A given mode wins, then the mode of the file being replaced, then 0644. With 0600 on disk
    // and 0640 given, the result is 0640.
    const std::vector<Row> rows = {
        {"new-default", std::nullopt, std::nullopt, 0644},
        {"replace-keeps-mode", 0600, std::nullopt, 0600},
        {"given-wins-over-existing", 0600, 0640, 0640},
        {"given-for-new-file", std::nullopt, 0755, 0755},
    };
    for (const Row& row : rows) {
        const fs::path rowFolder = folder_ / row.name;
        fs::create_directory(rowFolder);
        const fs::path target = rowFolder / "design.json";
        if (row.existingMode) {
            writeTextFile(target, "old content that is longer than the new one");
            // chmod sets the mode exactly, whatever umask the file was created under.
            ASSERT_EQ(::chmod(target.c_str(), *row.existingMode), 0);
        }

        writeFileAtomically(target, std::string_view("new"), row.givenMode);

        EXPECT_EQ(readBytes(target), "new") << row.name;
        EXPECT_EQ(permissionsOf(target), row.expectedMode) << row.name;
        // A temporary file left beside the target would appear here as a second name.
        EXPECT_EQ(namesIn(rowFolder), std::vector<std::string>{"design.json"}) << row.name;
    }
}

// A write of what the file already holds leaves the file itself in place: same inode, same modification time.
TEST_F(FilesTest, AWriteOfUnchangedBytesAndModeLeavesTheFile) {
    struct Row {
        std::string name;
        std::string bytes;
        std::optional<mode_t> givenMode;
        // When true, the target is a link to a file with the old bytes instead of that file
        // itself.
        bool linkInPlace;
        // Whether the write is expected to put a new file in the target's place.
        bool replaced;
        mode_t expectedMode;
    };
    // Bytes and mode must both match for the file to stay. A link counts as a change even when the
    // file behind it holds the same bytes, because the target has to end up as a regular file.
    const std::vector<Row> rows = {
        {"same bytes", "echo zentik\n", std::nullopt, false, false, 0600},
        {"same bytes and mode", "echo zentik\n", 0600, false, false, 0600},
        {"other bytes", "echo other\n", std::nullopt, false, true, 0600},
        {"same length, one byte differs", "echo zentiK\n", std::nullopt, false, true, 0600},
        {"same bytes, mode changes", "echo zentik\n", 0755, false, true, 0755},
        {"a link to the same bytes", "echo zentik\n", std::nullopt, true, true, 0600},
    };
    // An hour back, so that a fresh write differs even though only whole seconds are compared
    // below.
    const timespec past{std::time(nullptr) - 3600, 0};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path rowFolder = folder_ / "row";
        fs::remove_all(rowFolder);
        fs::create_directory(rowFolder);
        const fs::path target = rowFolder / "zentik";
        // The file that really holds the old bytes: the target itself, or the file that the link
        // points to.
        const fs::path held = row.linkInPlace ? rowFolder / "held" : target;
        writeTextFile(held, "echo zentik\n");
        ASSERT_EQ(::chmod(held.c_str(), 0600), 0);
        const timespec times[2] = {past, past};
        ASSERT_EQ(::utimensat(AT_FDCWD, held.c_str(), times, 0), 0);
        if (row.linkInPlace) {
            fs::create_symlink("held", target);
        }
        struct stat before {};
        ASSERT_EQ(::stat(held.c_str(), &before), 0);

        writeFileAtomicallyIfChanged(target, row.bytes, row.givenMode);

        struct stat after {};
        // lstat looks at the target itself. With stat, a link left in place would pass as the
        // regular file behind it.
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(readBytes(target), row.bytes);
        EXPECT_EQ(after.st_mode & 07777, row.expectedMode);
        // In the link row this compares against the inode of held, so writing through the link
        // would be noticed.
        EXPECT_EQ(after.st_ino != before.st_ino, row.replaced);
        EXPECT_EQ(after.st_mtim.tv_sec != past.tv_sec, row.replaced);
    }
}

TEST_F(FilesTest, AWriteRemovesOnlyTheStaleTemporariesOfItsOwnFile) {
    const fs::path target = folder_ / "deck.zentik";
    // Makes a leftover file and, if old is set, moves its modification time back an hour.
    // UTIME_OMIT leaves the access time as it is.
    const auto temporary = [&](const std::string& name, bool old) {
        writeTextFile(folder_ / name, "half written");
        if (old) {
            const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
            EXPECT_EQ(::utimensat(AT_FDCWD, (folder_ / name).c_str(), times, 0), 0);
        }
    };
    temporary(".deck.zentik.tmp-a1B2c3", true);  // left by a killed write: goes
    temporary(".deck.zentik.tmp-Zz9yY8", true);  // goes too
    temporary(".deck.zentik.tmp-fresh1", false); // may still be written: stays
    temporary(".other.zentik.tmp-a1B2c3", true); // another file's: stays
    temporary(".deck.zentik.tmp-toolong", true); // not a temporary name: stays
    temporary(".deck.zentik.tmp-locked", true);  // a writer holds it: stays
    // A lock taken with flock belongs to this open of the file, so it also stands in the way of
    // another open in the same process. It has to be held until the write has returned, otherwise
    // the old file would count as stale.
    const int held = ::open((folder_ / ".deck.zentik.tmp-locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    writeFileAtomically(target, std::string_view("whole"));
    ::close(held);

    std::vector<std::string> names = namesIn(folder_);
    // Directory order is not defined, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".deck.zentik.tmp-fresh1", ".deck.zentik.tmp-locked",
                                               ".deck.zentik.tmp-toolong", ".other.zentik.tmp-a1B2c3",
                                               "deck.zentik"}));
    EXPECT_EQ(readBytes(target), "whole");
}

TEST_F(FilesTest, RealLocationResolvesLinksAsFarAsThePathExists) {
    fs::create_directories(folder_ / "real/sub");
    fs::create_directory_symlink(folder_ / "real", folder_ / "linked");
    // The temporary folder may itself lie behind a link, so the expected paths start from its
    // canonical form.
    const fs::path real = fs::canonical(folder_) / "real";
    EXPECT_EQ(realLocation(folder_ / "linked/sub/deck.zentik"), real / "sub/deck.zentik");
    // The part that does not exist is still tidied: missing/.. cancels out, which leaves real/sub.
    EXPECT_EQ(realLocation(folder_ / "linked/missing/../sub"), real / "sub");
    // A trailing slash would give the path an empty last element and make it unequal to the same
    // path without one.
    EXPECT_EQ(realLocation(folder_ / "real/sub/"), real / "sub");
}

TEST_F(FilesTest, BytesRoundTripThroughWriteAndRead) {
    // Zero bytes, line ends and bytes above 0x7F would reveal a write that stops at a zero or
    // converts text.
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0A, 0x0D, 0x80, 0x00};
    const fs::path target = folder_ / "image.bin";

    writeFileAtomically(target, std::span<const std::uint8_t>(bytes));

    // A cap equal to the file's size is enough.
    EXPECT_EQ(readFileBytes(target, bytes.size()), bytes);
}

TEST_F(FilesTest, FolderInTheTargetsPlaceFailsAndLeavesNoTemporaryFile) {
    const fs::path target = folder_ / "design.json";
    fs::create_directory(target);
    // With a file inside, the folder also shows that a failed write leaves its contents alone.
    writeTextFile(target / "inside.txt", "kept");

    const std::optional<FileError> error =
        errorOf([&] { writeFileAtomically(target, std::string_view("new")); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::notRegular);
    EXPECT_EQ(error->path(), target);
    EXPECT_EQ(std::string(error->what()), "Could not use '" + target.string() + "': it is a folder");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"design.json"});
    EXPECT_EQ(readBytes(target / "inside.txt"), "kept");
}

TEST_F(FilesTest, WritingIntoAMissingFolderFails) {
    const fs::path target = folder_ / "missing" / "design.json";

    const std::optional<FileError> error =
        errorOf([&] { writeFileAtomically(target, std::string_view("x")); });

    ASSERT_TRUE(error.has_value());
    // The missing part is the parent folder, which a write does not create, so the kind is
    // writeFailed and not notFound.
    EXPECT_EQ(error->errorCase(), FileErrorKind::writeFailed);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FilesTest, ReadingAMissingFileReportsNotFound) {
    const fs::path target = folder_ / "absent.json";

    const std::optional<FileError> error = errorOf([&] { readFileText(target, 100); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::notFound);
    EXPECT_EQ(std::string(error->what()),
              "Could not find '" + target.string() + "': No such file or directory");
}

TEST_F(FilesTest, ReadingIsCappedAtMaxBytes) {
    const fs::path target = folder_ / "ten.txt";
    writeTextFile(target, "0123456789");
    const fs::path empty = folder_ / "empty.txt";
    writeTextFile(empty, "");

    // The cap is inclusive: ten bytes pass with a cap of 10, and an empty file passes with 0. With
    // a cap of 9 the read throws instead of returning the first nine bytes.
    EXPECT_EQ(readFileText(target, 10), "0123456789");
    EXPECT_EQ(readFileText(empty, 0), "");
    const std::optional<FileError> error = errorOf([&] { readFileText(target, 9); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::tooLarge);
}

// Files under /proc state a size of 0 but hold more: the cap must hold while reading, not only by fstat.
TEST_F(FilesTest, CapHoldsWhenTheStatedSizeIsWrong) {
    const fs::path status = "/proc/self/status";
    struct stat info {};
    // Without such a file the test would prove nothing, so it is skipped and does not fail.
    if (::stat(status.c_str(), &info) != 0 || info.st_size != 0) {
        GTEST_SKIP() << "no /proc file with a stated size of 0";
    }

    const std::optional<FileError> error = errorOf([&] { readFileBytes(status, 16); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::tooLarge);
    // Reading with a cap of 1 MiB shows that the file does hold more than 16 bytes, so the error
    // above came from real content.
    EXPECT_GT(readFileText(status, 1 << 20).size(), 16u);
}

TEST_F(FilesTest, AFolderIsNotReadAsAFile) {
    // A folder can be opened for reading like a file, so the open alone does not reveal it.
    const std::optional<FileError> error = errorOf([&] { readFileBytes(folder_, 100); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::notRegular);
}

// Opens the FIFO's write end and closes it, so a reader stuck in open or read sees end of file.
void releaseBlockedReader(const fs::path& fifo) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        // With O_NONBLOCK, opening the write end fails at once while nobody has the FIFO open for
        // reading. The loop therefore retries every 10 ms, 500 times, which is about five seconds.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST_F(FilesTest, AFifoIsRefusedWithoutBlocking) {
    const fs::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // The read runs on its own thread so that a hang becomes a test failure. A stuck reader has to
    // be released before get, which waits for the thread without a limit.
    auto reading = std::async(std::launch::async, [&] { return errorOf([&] { readFileBytes(fifo, 100); }); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "reading a FIFO without a writer blocked";
        releaseBlockedReader(fifo);
    }

    const std::optional<FileError> error = reading.get();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->errorCase(), FileErrorKind::notRegular);
}

TEST_F(FilesTest, OnlyTheExactBytesOfARegularFileMatch) {
    const fs::path file = folder_ / "deck.zentik";
    // Larger than the pieces the file is read in, so that a difference past the first piece counts too.
    const std::string large(200 * 1024, 'a');
    // Returns a copy of large with one byte changed, so the length stays equal and only the
    // content can decide.
    auto withByte = [&large](std::size_t index, char byte) {
        std::string changed = large;
        changed[index] = byte;
        return changed;
    };
    struct Row {
        std::string name;
        std::function<void()> makeFile;
        std::string bytes;
        bool expected;
    };
    // The large text has 204800 bytes, and a file one byte longer or shorter must not match
    // although the bytes they share are equal. A missing file, a folder and a FIFO give false even
    // against empty bytes, and they do so without an exception or a wait.
    const std::vector<Row> rows = {
        {"same", [&] { writeTextFile(file, large); }, large, true},
        {"empty", [&] { writeTextFile(file, ""); }, "", true},
        {"first byte differs", [&] { writeTextFile(file, large); }, withByte(0, 'b'), false},
        {"byte after the first piece differs", [&] { writeTextFile(file, large); }, withByte(64 * 1024, 'b'),
         false},
        {"last byte differs", [&] { writeTextFile(file, large); }, withByte(large.size() - 1, 'b'), false},
        {"file longer", [&] { writeTextFile(file, large + "a"); }, large, false},
        {"file shorter", [&] { writeTextFile(file, large.substr(1)); }, large, false},
        {"file empty", [&] { writeTextFile(file, ""); }, "a", false},
        {"missing", [] {}, "", false},
        {"a folder", [&] { fs::create_directory(file); }, "", false},
        {"a FIFO without a writer", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one path, and the row before may have left a file or a folder there.
        // remove_all clears either and accepts a path that does not exist.
        fs::remove_all(file);
        row.makeFile();
        EXPECT_EQ(fileHoldsExactly(file, row.bytes), row.expected);
    }
}

} // namespace
} // namespace zentik

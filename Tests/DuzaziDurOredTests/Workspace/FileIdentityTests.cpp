/*
 * Checks that fileIdentity tells versions of a file apart even when content, size or modification
 * time agree, and that it yields nothing without a regular file. Each row of the table prepares a
 * file with a fixed time, takes its identity, applies one change and compares the identities.
 */
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik {
namespace {

// Every other version of the file has another identity, a rewrite of the same bytes at the same time
// included; only a file left alone keeps its own.
TEST(FileIdentityTest, EveryOtherVersionOfTheFileHasAnotherIdentity) {
    struct Row {
        std::string name;
        std::function<void(const std::filesystem::path&)> change;
        bool same;
    };
    // Sets access and modification time to one fixed moment, so that a row decides itself whether
    // the time differs. The nanoseconds are a parameter because one row changes nothing else.
    const auto stamp = [](const std::filesystem::path& file, long nanoseconds) {
        const timespec time{1'700'000'000, nanoseconds};
        const timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    const std::vector<Row> rows = {
        {"left alone", [](const std::filesystem::path&) {}, true},
        {"the same bytes written again, same time",
         [&stamp](const std::filesystem::path& file) {
             // Content, size and modification time end up as before, so those three alone could
             // not tell the versions apart.
             writeFileAtomically(file, std::string_view("{}"));
             stamp(file, 0);
         },
         false},
        {"touched by a nanosecond", [&stamp](const std::filesystem::path& file) { stamp(file, 1); }, false},
        {"grown in place, same time",
         [&stamp](const std::filesystem::path& file) {
             // The temporary stream closes at the end of this statement. The byte is thus written
             // before the time is reset; a later flush would move the time again.
             std::ofstream(file, std::ios::app) << " ";
             stamp(file, 0);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const test_support::TemporaryFolder folder;
        const std::filesystem::path file = folder.path() / "a.zentik";
        writeFileAtomically(file, std::string_view("{}"));
        stamp(file, 0);
        const std::optional<FileIdentity> before = fileIdentity(file);
        // Two empty optionals compare equal, so without this check the first row would pass even
        // if no identity was ever found.
        ASSERT_TRUE(before);

        row.change(file);
        EXPECT_EQ(fileIdentity(file) == before, row.same);
    }
}

TEST(FileIdentityTest, NoneWithoutARegularFile) {
    const test_support::TemporaryFolder folder;
    EXPECT_EQ(fileIdentity(folder.path() / "missing.zentik"), std::nullopt);
    // The extension does not help: a folder with a project file's name has no identity either.
    std::filesystem::create_directory(folder.path() / "folder.zentik");
    EXPECT_EQ(fileIdentity(folder.path() / "folder.zentik"), std::nullopt);
}

} // namespace
} // namespace zentik

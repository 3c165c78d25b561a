/*
 * Checks that ZentikCLI::fileHoldsExactly returns true only when a regular file has the same
 * length and the same bytes as the given string. Each row brings a function that sets up the path,
 * and the loop clears the path, runs that function and compares.
 */
#include "GitSandbox.hpp"

#include "ZentikCLI/FileContentCheck.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

TEST(FileContentCheck, OnlyTheExactBytesMatch) {
    GitSandbox sandbox;
    const fs::path file = sandbox.makeFolder("Work") / "deck.zentik";
    // Larger than the pieces the file is read in, so that a difference past the first piece counts too.
    const std::string large(200 * 1024, 'a');
    // Returns a changed copy, so large itself stays the common reference; index must be below its
    // 204800 bytes.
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
    // Since large is all one letter, the longer and shorter files differ from it in length alone.
    // The missing path and the folder are compared with an empty string, which an empty file does
    // match, so neither may be treated as empty content.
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one path, so whatever the previous row left must go first:
        // create_directory needs the name free, and the missing row creates nothing.
        fs::remove_all(file);
        row.makeFile();
        EXPECT_EQ(ZentikCLI::fileHoldsExactly(file, row.bytes), row.expected);
    }
}

} // namespace
} // namespace zentik

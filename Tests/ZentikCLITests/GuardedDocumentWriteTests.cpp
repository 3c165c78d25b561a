/*
 * Checks that a document is replaced only while it still holds the content that was read earlier.
 * Each row lets another writer act between the read and the write, then compares the failure, the
 * content left at the path and the number of entries in the folder.
 */
#include "GitSandbox.hpp"

#include "ZentikCLI/GuardedDocumentWrite.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

TEST(GuardedDocumentWrite, ReplacesOnlyTheContentThatWasRead) {
    GitSandbox sandbox;
    const fs::path folder = sandbox.makeFolder("Work space");
    const fs::path document = folder / "Deck.zentik";
    const std::string changed =
        "Document changed on disk after it was read: " + document.native() + ". Nothing was written.";
    struct Row {
        std::string name;
        std::function<void()> otherWriter; // runs between the read and the write
        std::optional<std::string> failure;
        std::optional<std::string> contentAfter; // none: no file at the path
    };
    // "read " begins with the expected "read", so comparing only the expected length would miss
    // the added space. A path that is gone or has become a folder counts as changed too, and the
    // document is not created anew.
    const std::vector<Row> rows = {
        {"untouched", [] {}, std::nullopt, "patched"},
        {"rewritten", [&] { writeTextFile(document, "autosaved"); }, changed, "autosaved"},
        {"grown", [&] { writeTextFile(document, "read "); }, changed, "read "},
        {"deleted", [&] { fs::remove(document); }, changed, std::nullopt},
        {"replaced by a folder", [&] { fs::remove(document), fs::create_directory(document); }, changed,
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have left a file, a folder or nothing at the path; remove_all copes
        // with all three.
        fs::remove_all(document);
        writeTextFile(document, "read");
        row.otherWriter();

        if (row.failure) {
            EXPECT_EQ(cliFailureOf([&] { replaceDocumentIfUnchanged(document, "read", "patched"); }),
                      (CLIFailure{*row.failure, 1}));
        } else {
            replaceDocumentIfUnchanged(document, "read", "patched");
        }

        // False both for a deleted document and for a folder in its place.
        EXPECT_EQ(fs::is_regular_file(document), row.contentAfter.has_value());
        if (row.contentAfter) {
            EXPECT_EQ(readBytes(document), *row.contentAfter);
        }
        // Whatever happened, no temporary file is left beside the document.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  fs::exists(document) ? 1 : 0);
    }
}

} // namespace
} // namespace zentik::cli

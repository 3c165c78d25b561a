/*
 * Decides which output paths may be written, using real files, links and a pipe in a temporary
 * folder. An accepted path is returned unchanged; a refused one throws OutputFileError with a
 * message that gives the reason, the path and, for a link, its target. The intended use matters:
 * an image may not take a project file's name, whereas a candidate project may. The document being
 * read is refused for either use.
 */
#include "DuzaziDurOred/Workspace/OutputFileError.hpp"
#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Starts with a full stop because it is appended directly after the path or link target.
const std::string nothingWritten = ". Nothing was written.";

class WritableOutputFileTest : public ::testing::Test {
  protected:
    // The text files come first: create_directory and mkfifo do not make missing parents, and the
    // hard link needs an existing document. The symbolic link to "gone" is created without its
    // target on purpose.
    void SetUp() override {
        writeTextFile(document_, "{}");
        writeTextFile(root_ / "other.zentik", "{}");
        writeTextFile(root_ / "UPPER.ZENTIK", "{}");
        writeTextFile(root_ / "Mixed.Zentik", "{}");
        writeTextFile(root_ / "old.png", "old");
        fs::create_directory(root_ / "folder");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no row is
        // checked against a missing pipe.
        ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
        fs::create_symlink(document_, root_ / "to-document");
        fs::create_symlink(root_ / "old.png", root_ / "to-old.png");
        fs::create_symlink(root_ / "other.zentik", root_ / "to-other");
        fs::create_symlink(root_ / "gone", root_ / "dangling");
        fs::create_hard_link(document_, root_ / "same-document.png");
    }

    // Members are initialized in declaration order, and each of the next two is derived from the
    // one above, so this order must stay. The space in "out puts" puts a blank into the tested
    // paths.
    TemporaryFolder folder_;
    fs::path root_ = folder_.path() / "out puts";
    fs::path document_ = root_ / "Deck.zentik";
};

TEST_F(WritableOutputFileTest, NewAndRegularFilesAreWritable) {
    struct Row {
        fs::path output;
        OutputUse use;
    };
    // Missing parent folders are no reason to refuse a path, as "missing/deep/new.png" shows.
    const std::vector<Row> rows = {
        {root_ / "new.png", OutputUse::image},
        {root_ / "missing/deep/new.png", OutputUse::image},
        {root_ / "old.png", OutputUse::image},
        // Only the exact project extension marks a project file.
        {root_ / "old.png", OutputUse::candidateProject},
        // A candidate project may replace an earlier candidate, or take a new project file's name.
        {root_ / "other.zentik", OutputUse::candidateProject},
        {root_ / "NEW.ZENTIK", OutputUse::candidateProject},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(writableOutputFile(row.output, document_, row.use), row.output) << row.output;
    }
}

TEST_F(WritableOutputFileTest, WhatAWriteWouldDestroyIsRefused) {
    struct Row {
        fs::path output;
        OutputUse use;
        std::string text;
        std::string target; // " -> <target>" for a link
    };
    const std::string folder = "Output path names a folder, not a file: ";
    const std::string notRegular = "Output path exists and is not a regular file: ";
    const std::string isDocument = "Output path is the document being read: ";
    const std::string isProject = "Output path has the name of a .zentik project file: ";
    const std::string link = "Output path is a symbolic link: ";
    // The expected target is the full path stored in the link, since SetUp created the links with
    // absolute targets.
    const auto linkTo = [&](const fs::path& target) { return " -> " + (root_ / target).native(); };
    // Several rows meet more than one condition and so fix which reason wins. Deck.zentik as an
    // image is reported as the document, not as a project file, and "to-document" is reported as a
    // link, not as the document.
    const std::vector<Row> rows = {
        {root_ / "folder", OutputUse::image, folder, ""},
        {root_ / "folder", OutputUse::candidateProject, folder, ""},
        {root_ / "pipe", OutputUse::candidateProject, notRegular, ""},
        {"/dev/null", OutputUse::image, notRegular, ""},
        {document_, OutputUse::image, isDocument, ""},
        {document_, OutputUse::candidateProject, isDocument, ""},
        // The document under another name is still the document.
        {root_ / "same-document.png", OutputUse::image, isDocument, ""},
        {root_ / "other.zentik", OutputUse::image, isProject, ""},
        // The extension is a project's in any letter case.
        {root_ / "UPPER.ZENTIK", OutputUse::image, isProject, ""},
        {root_ / "Mixed.Zentik", OutputUse::image, isProject, ""},
        // A picture never takes a project file's name, even where no file is yet.
        {root_ / "NEW.ZENTIK", OutputUse::image, isProject, ""},
        {root_ / "missing/new.zentik", OutputUse::image, isProject, ""},
        // A link is never followed, whatever it leads to.
        {root_ / "dangling", OutputUse::image, link, linkTo("gone")},
        {root_ / "to-old.png", OutputUse::image, link, linkTo("old.png")},
        {root_ / "to-document", OutputUse::candidateProject, link, linkTo("Deck.zentik")},
        {root_ / "to-other", OutputUse::candidateProject, link, linkTo("other.zentik")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        try {
            writableOutputFile(row.output, document_, row.use);
            ADD_FAILURE() << "written";
        } catch (const OutputFileError& refusal) {
            // For "dangling" the text is the link sentence, the path, " -> ", the path of "gone"
            // and the closing sentence. native() is used because streaming a path would put quotes
            // around it.
            EXPECT_EQ(refusal.message(), row.text + row.output.native() + row.target + nothingWritten);
        }
    }
    // One row offers /dev/null as output, so this confirms that the device is still a device after
    // the refusal.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

} // namespace
} // namespace zentik

#include "ZentikCLITests/CLITesting.hpp"

#include "ZentikCLI/OutputFiles.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

const std::string nothingWritten = ". Nothing was written.";

class OutputFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeTextFile(document_, "{}");
        writeTextFile(root_ / "other.zentik", "{}");
        writeTextFile(root_ / "old.png", "old");
        fs::create_directory(root_ / "folder");
        ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
        fs::create_symlink(document_, root_ / "to-document");
        fs::create_symlink(root_ / "old.png", root_ / "to-old.png");
        fs::create_symlink(root_ / "other.zentik", root_ / "to-other");
        fs::create_symlink(root_ / "gone", root_ / "dangling");
    }

    GitSandbox sandbox_;
    fs::path root_ = sandbox_.makeFolder("out puts");
    fs::path document_ = root_ / "Deck.zentik";
};

TEST_F(OutputFilesTest, NewAndRegularFilesAreWritable) {
    struct Row {
        fs::path output;
        OutputUse use;
        fs::path expected;
    };
    const std::vector<Row> rows = {
        {root_ / "new.png", OutputUse::image, root_ / "new.png"},
        {root_ / "missing/deep/new.png", OutputUse::image, root_ / "missing/deep/new.png"},
        {root_ / "old.png", OutputUse::image, root_ / "old.png"},
        // A candidate project may replace an earlier candidate.
        {root_ / "other.zentik", OutputUse::candidateProject, root_ / "other.zentik"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(writableOutputFile(row.output, document_, row.use), row.expected) << row.output;
    }
}

TEST_F(OutputFilesTest, WhatAWriteWouldDestroyIsRefused) {
    struct Row {
        fs::path output;
        OutputUse use;
        std::string text;
        std::string target; // " -> <target>" for a link
    };
    const std::string folder = "Output path names a folder, not a file: ";
    const std::string notRegular = "Output path exists and is not a regular file: ";
    const std::string isDocument = "Output path is the document being read: ";
    const std::string isProject = "Output path is an existing .zentik project file: ";
    const std::string link = "Output path is a symbolic link: ";
    const auto linkTo = [&](const fs::path& target) { return " -> " + (root_ / target).native(); };
    const std::vector<Row> rows = {
        {root_ / "folder", OutputUse::image, folder, ""},
        {root_ / "folder", OutputUse::candidateProject, folder, ""},
        {root_ / "pipe", OutputUse::candidateProject, notRegular, ""},
        {"/dev/null", OutputUse::image, notRegular, ""},
        {document_, OutputUse::image, isDocument, ""},
        {document_, OutputUse::candidateProject, isDocument, ""},
        {root_ / "other.zentik", OutputUse::image, isProject, ""},
        // A link is never followed, whatever it leads to.
        {root_ / "dangling", OutputUse::image, link, linkTo("gone")},
        {root_ / "to-old.png", OutputUse::image, link, linkTo("old.png")},
        {root_ / "to-document", OutputUse::candidateProject, link, linkTo("Deck.zentik")},
        {root_ / "to-other", OutputUse::candidateProject, link, linkTo("other.zentik")},
    };
    for (const Row& row : rows) {
        const CLIFailure failure = cliFailureOf([&] { writableOutputFile(row.output, document_, row.use); });
        EXPECT_EQ(failure, (CLIFailure{row.text + row.output.native() + row.target + nothingWritten, 1}))
            << row.output;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(RequireFileNameTest, AFinalSlashDotOrDotDotMeansAFolder) {
    for (const std::string typed : {"renders/", "renders/.", "renders/..", ".", "/"}) {
        EXPECT_EQ(cliFailureOf([&typed] { requireFileName(typed, "/w/x"); }),
                  (CLIFailure{"Output path names a folder, not a file: /w/x" + nothingWritten, 1}))
            << typed;
    }
    for (const std::string typed : {"renders", "renders/x.png", ".png", "..x"}) {
        EXPECT_NO_THROW(requireFileName(typed, "/w/x")) << typed;
    }
}

} // namespace
} // namespace zentik::cli

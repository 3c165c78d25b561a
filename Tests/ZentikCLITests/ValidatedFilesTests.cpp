/*
 * Checks that answers about the retained project file follow what is on disk at the moment of the
 * call. The fixture keeps one file in a sandbox workspace, and both tests rewrite it between calls
 * so that a stale answer would show. Passed content is remembered by its bytes, so different
 * content at the same path is checked again.
 */
#include "ProjectFiles.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/ValidatedFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

class ValidatedFilesTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path file_ = sandbox_.makeFolder("Workspace") / "deck.zentik";

    void writeTitled(const std::string& title) {
        ZentikProject project;
        project.schemaVersion = "0.1";
        project.metadata.title = title;
        project.metadata.appVersion = "0.1";
        project.document = fixtures::minimalValid();
        ZentikProjectCodec{}.write(project, file_);
    }
};

TEST_F(ValidatedFilesTest, TheRetainedFileIsReadAsItStandsNow) {
    writeTitled("First");
    ValidatedFiles files(file_);
    files.check(file_);
    // The file changes after it has passed, so a project kept from check() would still be titled
    // First.
    writeTitled("Second");
    const ValidatedFiles::PassedFile read = files.readRetained();
    EXPECT_EQ(read.project.metadata.title, "Second");
    EXPECT_EQ(read.bytes, readBytes(file_));
}

TEST_F(ValidatedFilesTest, RecordedBytesAreTrustedButAnyOtherContentIsChecked) {
    writeTitled("First");
    ValidatedFiles files(file_);
    EXPECT_EQ(files.readRetained().project.metadata.title, "First");

    // Bytes recorded as passing are not checked again, whatever they hold.
    writeTextFile(file_, "not a project");
    files.recordPassed(file_, "not a project");
    EXPECT_NO_THROW(files.check(file_));

    writeTextFile(file_, "not a project either");
    EXPECT_THROW(files.check(file_), ZentikProjectError);

    // A valid project is needed again here, because readRetained() has to decode the recorded
    // bytes into a project.
    writeTitled("Third");
    files.recordPassed(file_, readBytes(file_));
    EXPECT_EQ(files.readRetained().project.metadata.title, "Third");
}

} // namespace
} // namespace zentik::cli

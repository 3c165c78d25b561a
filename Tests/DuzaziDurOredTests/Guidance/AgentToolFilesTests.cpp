/*
 * Checks the files that ZentikWorkspaceService::writeAgentToolFiles puts below a folder's .zentik.
 * The tests look at bytes, permission bits and inode numbers on a real disk, and take the scripts
 * in the source tree as the expected content. The fixture gives each test its own temporary
 * folder; a test arranges a state there, calls write() once or twice, and looks at what is left.
 * The failure cases also pin down the order in which the files are made.
 */
#include "DuzaziDurOred/Guidance/ToolScripts.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace zentik {
namespace {

using test_support::permissionsOf;
using test_support::readBytes;
using test_support::TemporaryFolder;
using test_support::writeTextFile;

// The scripts as they are in the source tree, which the service must write unchanged.
std::filesystem::path toolScriptSource(const std::string& name) {
    return std::filesystem::path(ZENTIK_TOOL_SCRIPTS_DIR) / name;
}

// Restores the process's file-creation mask at the end of the scope.
class ScopedUmask {
  public:
    // umask() sets the new mask and returns the previous one, so this single call both applies the
    // mask and saves what the destructor puts back.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // A copy would put the old mask back a second time, possibly while another scope relies on a
    // different one.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t old_;
};

class AgentToolFilesTest : public ::testing::Test {
  protected:
    std::filesystem::path at(const std::string& relative) const { return folder_.path() / relative; }
    void write() const { ZentikWorkspaceService::writeAgentToolFiles(folder_.path()); }

  private:
    TemporaryFolder folder_;
};

TEST_F(AgentToolFilesTest, TheEmbeddedScriptsAreTheSourceFilesByteForByte) {
    EXPECT_EQ(std::string(workspaceWrapperScript()), readBytes(toolScriptSource("zentik")));
    EXPECT_EQ(std::string(workspaceValidatorScript()), readBytes(toolScriptSource("zentik-lint.mjs")));
    EXPECT_TRUE(workspaceWrapperScript().starts_with("#!/usr/bin/env bash\n"));
    EXPECT_TRUE(workspaceValidatorScript().starts_with("#!/usr/bin/env node\n"));
}

TEST_F(AgentToolFilesTest, WritesTheScriptsAndAnExecutableWrapper) {
    const ScopedUmask restrictive(0077); // the wrapper's mode must not depend on the caller's mask
    write();
    EXPECT_TRUE(std::filesystem::is_directory(at(".zentik/patches")));
    EXPECT_TRUE(std::filesystem::is_empty(at(".zentik/patches")));
    EXPECT_EQ(readBytes(at(".zentik/tools/zentik-lint.mjs")), readBytes(toolScriptSource("zentik-lint.mjs")));
    // The validator is written under two names, and both must carry the same bytes.
    EXPECT_EQ(readBytes(at(".zentik/tools/validate-zentik-json.mjs")),
              readBytes(toolScriptSource("zentik-lint.mjs")));
    EXPECT_EQ(readBytes(at(".zentik/tools/zentik")), readBytes(toolScriptSource("zentik")));
    // Under mask 0077 a file created with 0755 ends up as 0700 and one with 0644 as 0600, so these
    // values need a mode set apart from creation.
    EXPECT_EQ(permissionsOf(at(".zentik/tools/zentik")), 0755);
    EXPECT_EQ(permissionsOf(at(".zentik/tools/zentik-lint.mjs")), 0644);
}

TEST_F(AgentToolFilesTest, ASecondCallRegeneratesTheToolsAndLeavesThePatchesAlone) {
    write();
    writeTextFile(at(".zentik/patches/zentik.patch.json"), "{\"operations\": []}");
    writeTextFile(at(".zentik/tools/zentik-lint.mjs"), "edited");
    ::chmod(at(".zentik/tools/zentik").c_str(), 0600);
    writeTextFile(at(".zentik/tools/zentik"), "edited");

    write();
    EXPECT_EQ(readBytes(at(".zentik/patches/zentik.patch.json")), "{\"operations\": []}");
    EXPECT_EQ(readBytes(at(".zentik/tools/zentik-lint.mjs")), readBytes(toolScriptSource("zentik-lint.mjs")));
    EXPECT_EQ(readBytes(at(".zentik/tools/zentik")), readBytes(toolScriptSource("zentik")));
    EXPECT_EQ(permissionsOf(at(".zentik/tools/zentik")), 0755);
}

// Every opening writes the tools again: what is already in place stays as it is, only its mode is mended.
TEST_F(AgentToolFilesTest, AnotherCallLeavesUnchangedToolsInPlaceAndMendsTheWrappersMode) {
    write();
    const auto inode = [this](const std::string& relative) {
        struct stat status {};
        // A lambda that returns a value cannot use ASSERT_EQ, which returns void. If stat() fails,
        // the zeroed struct yields inode 0 and the test goes on with the failure recorded.
        EXPECT_EQ(::stat(at(relative).c_str(), &status), 0);
        return status.st_ino;
    };
    const ino_t lint = inode(".zentik/tools/zentik-lint.mjs");
    const ino_t wrapper = inode(".zentik/tools/zentik");
    ::chmod(at(".zentik/tools/zentik").c_str(), 0644);

    write();
    // The same inode number shows that the unchanged file was not replaced by a new one.
    EXPECT_EQ(inode(".zentik/tools/zentik-lint.mjs"), lint);
    // The wrapper had the right bytes but mode 0644. Its new inode number shows that it was
    // replaced by another file rather than changed in place.
    EXPECT_NE(inode(".zentik/tools/zentik"), wrapper);
    EXPECT_EQ(permissionsOf(at(".zentik/tools/zentik")), 0755);
    EXPECT_EQ(readBytes(at(".zentik/tools/zentik")), readBytes(toolScriptSource("zentik")));
}

TEST_F(AgentToolFilesTest, AFolderWhereAScriptBelongsIsAFileSystemError) {
    std::filesystem::create_directories(at(".zentik/tools/zentik-lint.mjs"));
    EXPECT_THROW(write(), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(at(".zentik/patches"))); // made before the failure
    // The wrapper is missing because the validator, which fails here, is written before it.
    EXPECT_FALSE(std::filesystem::exists(at(".zentik/tools/zentik")));
}

TEST_F(AgentToolFilesTest, AFileWhereTheToolsFolderBelongsIsAFileSystemError) {
    // A plain file now holds the name .zentik/tools, so no folder can be made there.
    writeTextFile(at(".zentik/tools"), "not a folder");
    EXPECT_THROW(write(), FileError);
}

} // namespace
} // namespace zentik

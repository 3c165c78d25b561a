#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace zentik {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    std::string standardOutput;
    std::string standardError;
    int exitCode = -1;
};

// Runs the built program with its standard output and error sent to files (or the output to `outputPath`).
class ZentikProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zentik-program-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    ProgramRun run(const std::vector<std::string>& arguments, const fs::path& outputPath = {}) const {
        const fs::path output = outputPath.empty() ? folder_ / "stdout" : outputPath;
        const fs::path error = folder_ / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());

        std::string program = ZENTIK_PROGRAM;
        std::vector<std::string> words = arguments;
        std::vector<char*> argv{program.data()};
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        ProgramRun result;
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << program;
        if (spawned != 0) {
            return result;
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (outputPath.empty()) {
            result.standardOutput = contentOf(output);
        }
        result.standardError = contentOf(error);
        return result;
    }

    static std::string contentOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path folder_;
};

TEST_F(ZentikProgramTest, VersionIsPrintedWithSuccess) {
    const ProgramRun result = run({"--version"});
    EXPECT_EQ(result.standardOutput, "zentik 0.1 guidance-v12\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ZentikProgramTest, NoArgumentsShowTheUsageAsAUsageError) {
    const ProgramRun result = run({});
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, std::string(cli::usageText) + "\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(ZentikProgramTest, UnknownCommandIsNamedBeforeTheUsage) {
    const ProgramRun result = run({"frobnicate"});
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Unknown command 'frobnicate'.\n" + std::string(cli::usageText) + "\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(ZentikProgramTest, FullOutputDeviceFailsTheRun) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    const ProgramRun result = run({"--version"}, "/dev/full");
    EXPECT_EQ(result.standardError, "zentik: Could not write to standard output.\n");
    EXPECT_EQ(result.exitCode, 1);
}

} // namespace
} // namespace zentik

#pragma once

#include "../PlatformTests/TemporaryFolder.hpp"
#include "DuzaziDurOred/ZentikGitTrackingIssue.hpp"
#include "Platform/ProcessRunner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik::test_support {

// A user configuration that names other people wherever git would look for an author or committer.
inline constexpr const char* hostileGitConfig = "[user]\n"
                                                "\tname = Hostile User\n"
                                                "\temail = user@example.com\n"
                                                "[author]\n"
                                                "\tname = Hostile Author\n"
                                                "\temail = author@example.com\n"
                                                "[committer]\n"
                                                "\tname = Hostile Committer\n"
                                                "\temail = committer@example.com\n";

// Git cut off from the machine for the life of the value: HOME and the global configuration in a temporary
// folder, no system configuration, no repository search above that folder, and no variables that would
// point git elsewhere.
class GitSandbox {
public:
    GitSandbox()
        : home_("HOME", (folder_.path() / "home").native()),
          globalConfig_("GIT_CONFIG_GLOBAL", (folder_.path() / "gitconfig").native()),
          noSystemConfig_("GIT_CONFIG_NOSYSTEM", "1"),
          ceiling_("GIT_CEILING_DIRECTORIES", folder_.path().native()), gitDir_("GIT_DIR", std::nullopt),
          workTree_("GIT_WORK_TREE", std::nullopt), indexFile_("GIT_INDEX_FILE", std::nullopt) {
        std::filesystem::create_directories(folder_.path() / "home");
        writeGlobalConfig("");
    }

    const std::filesystem::path& path() const noexcept { return folder_.path(); }

    // A new empty folder below the sandbox.
    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path folder = folder_.path() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    void writeGlobalConfig(const std::string& text) const {
        writeTextFile(folder_.path() / "gitconfig", text);
    }

private:
    TemporaryFolder folder_;
    ScopedEnvironmentVariable home_;
    ScopedEnvironmentVariable globalConfig_;
    ScopedEnvironmentVariable noSystemConfig_;
    ScopedEnvironmentVariable ceiling_;
    ScopedEnvironmentVariable gitDir_;
    ScopedEnvironmentVariable workTree_;
    ScopedEnvironmentVariable indexFile_;
};

inline std::string textOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Runs the real git directly (not through the code under test) and returns its standard output.
inline std::string git(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    ProcessRequest request;
    request.program = "/usr/bin/env";
    request.arguments = {"git"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.workingFolder = folder;
    const ProcessResult result = runProcess(request);
    EXPECT_EQ(result.status, 0) << "git failed: " << textOf(result.standardError);
    return textOf(result.standardOutput);
}

// A commit made by the test itself, with an identity of its own.
inline void commitAll(const std::filesystem::path& folder, const std::string& message) {
    git(folder, {"add", "-A"});
    git(folder,
        {"-c", "user.name=Tester", "-c", "user.email=tester@example.com", "commit", "-q", "-m", message});
}

inline int commitCount(const std::filesystem::path& folder) {
    return std::stoi(git(folder, {"rev-list", "--count", "HEAD"}));
}

// The absolute path of the real git program.
inline std::string realGitProgram() {
    ProcessRequest request;
    request.program = "/bin/sh";
    request.arguments = {"-c", "command -v git"};
    const std::string found = textOf(runProcess(request).standardOutput);
    return found.substr(0, found.find('\n'));
}

// A folder holding an executable `git` shell script, for PATH.
inline std::filesystem::path makeFakeGit(const std::filesystem::path& folder, const std::string& body) {
    std::filesystem::create_directories(folder);
    writeTextFile(folder / "git", "#!/bin/sh\n" + body);
    ::chmod((folder / "git").c_str(), 0755);
    return folder;
}

} // namespace zentik::test_support

namespace zentik {

// Readable failure messages for issues.
inline void PrintTo(const ZentikGitTrackingIssue& issue, std::ostream* stream) {
    *stream << "{kind " << static_cast<int>(issue.kind) << ", " << issue.workspaceURL << ", \""
            << issue.message << "\", canRepair " << issue.canRepair << "}";
}

} // namespace zentik

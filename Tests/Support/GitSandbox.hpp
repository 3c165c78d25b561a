#pragma once

#include "Platform/ProcessRunner.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik::test_support {

// A user configuration that names other people wherever git looks for an author or committer, and hides
// untracked files from `status`.
inline constexpr const char* hostileGitConfig = "[user]\n"
                                                "\tname = Hostile User\n"
                                                "\temail = user@example.com\n"
                                                "[author]\n"
                                                "\tname = Hostile Author\n"
                                                "\temail = author@example.com\n"
                                                "[committer]\n"
                                                "\tname = Hostile Committer\n"
                                                "\temail = committer@example.com\n"
                                                "[status]\n"
                                                "\tshowUntrackedFiles = no\n";

// Git cut off from the machine for the life of the value: HOME, XDG_CONFIG_HOME and the (hostile) global
// configuration in a temporary folder, no system configuration, no repository search above that folder, and
// no variables that would point git elsewhere.
class GitSandbox {
  public:
    GitSandbox() {
        std::filesystem::create_directories(folder_.path() / "home");
        writeGlobalConfig(hostileGitConfig);
    }

    // The folder with symbolic links resolved, as git reports its work trees.
    std::filesystem::path path() const { return std::filesystem::canonical(folder_.path()); }

    // A new empty folder below the sandbox.
    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path folder = path() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    void writeGlobalConfig(const std::string& text) const {
        writeTextFile(folder_.path() / "gitconfig", text);
    }

  private:
    TemporaryFolder folder_;
    ScopedEnvironmentVariable home_{"HOME", (folder_.path() / "home").native()};
    ScopedEnvironmentVariable configHome_{"XDG_CONFIG_HOME", (folder_.path() / "config").native()};
    ScopedEnvironmentVariable globalConfig_{"GIT_CONFIG_GLOBAL", (folder_.path() / "gitconfig").native()};
    ScopedEnvironmentVariable noSystemConfig_{"GIT_CONFIG_NOSYSTEM", "1"};
    ScopedEnvironmentVariable ceiling_{"GIT_CEILING_DIRECTORIES", folder_.path().parent_path().native()};
    ScopedEnvironmentVariable gitDir_{"GIT_DIR", std::nullopt};
    ScopedEnvironmentVariable workTree_{"GIT_WORK_TREE", std::nullopt};
    ScopedEnvironmentVariable indexFile_{"GIT_INDEX_FILE", std::nullopt};
    ScopedEnvironmentVariable literal_{"GIT_LITERAL_PATHSPECS", std::nullopt};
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

// Commits reachable from any ref; 0 in a repository without any.
inline int commitCount(const std::filesystem::path& folder) {
    const std::string count = git(folder, {"rev-list", "--count", "--all"});
    return count.empty() ? 0 : std::stoi(count);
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
    writeTextFile(folder / "git", "#!/bin/sh\n" + body);
    ::chmod((folder / "git").c_str(), 0755);
    return folder;
}

// A folder holding a `git` that notes each run's arguments as a line of `log` before handing over to the real
// git, for the front of PATH.
inline std::filesystem::path makeLoggingGit(const std::filesystem::path& folder,
                                            const std::filesystem::path& log) {
    return makeFakeGit(folder,
                       "echo \"$*\" >> '" + log.native() + "'\nexec '" + realGitProgram() + "' \"$@\"\n");
}

} // namespace zentik::test_support

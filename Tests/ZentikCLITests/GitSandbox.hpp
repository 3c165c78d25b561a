#pragma once

#include "Platform/ProcessRunner.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace zentik::cli_test {

// Sets (or, given none, unsets) an environment variable and restores the old value at the end of the scope.
class ScopedVariable {
  public:
    ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        apply(value);
    }
    ~ScopedVariable() { apply(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void apply(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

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

inline void writeTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    EXPECT_TRUE(stream.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A fresh folder made by mkdtemp below the system's temporary folder (never inside the project's own
// repository), with git cut off from the machine for the life of the value: HOME and the hostile global
// configuration in that folder, no system configuration, no repository search above it, and no variables
// that would point git elsewhere.
class GitSandbox {
  public:
    GitSandbox() : folder_(makeTemporaryFolder()) {
        std::filesystem::create_directories(folder_ / "home");
        writeTextFile(folder_ / "gitconfig", hostileGitConfig);
    }
    ~GitSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GitSandbox(const GitSandbox&) = delete;
    GitSandbox& operator=(const GitSandbox&) = delete;

    // The folder with symbolic links resolved, as git reports its work trees.
    std::filesystem::path path() const { return std::filesystem::canonical(folder_); }

    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path folder = path() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

  private:
    static std::filesystem::path makeTemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentik-cli-git-XXXXXX").native();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        return pattern;
    }

    std::filesystem::path folder_;
    ScopedVariable home_{"HOME", (folder_ / "home").native()};
    ScopedVariable configHome_{"XDG_CONFIG_HOME", (folder_ / "config").native()};
    ScopedVariable globalConfig_{"GIT_CONFIG_GLOBAL", (folder_ / "gitconfig").native()};
    ScopedVariable noSystemConfig_{"GIT_CONFIG_NOSYSTEM", "1"};
    ScopedVariable ceiling_{"GIT_CEILING_DIRECTORIES", folder_.parent_path().native()};
    ScopedVariable gitDir_{"GIT_DIR", std::nullopt};
    ScopedVariable workTree_{"GIT_WORK_TREE", std::nullopt};
    ScopedVariable indexFile_{"GIT_INDEX_FILE", std::nullopt};
    ScopedVariable literal_{"GIT_LITERAL_PATHSPECS", std::nullopt};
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
    const std::string count = git(folder, {"rev-list", "--count", "--all"});
    return count.empty() ? 0 : std::stoi(count);
}

// A folder holding an executable `git` shell script, for PATH.
inline std::filesystem::path makeFakeGit(const std::filesystem::path& folder, const std::string& body) {
    writeTextFile(folder / "git", "#!/bin/sh\n" + body);
    ::chmod((folder / "git").c_str(), 0755);
    return folder;
}

// What a CLIError thrown by `action` carries.
struct CLIFailure {
    std::string text;
    int exitCode = 0;

    bool operator==(const CLIFailure&) const = default;
    friend std::ostream& operator<<(std::ostream& stream, const CLIFailure& failure) {
        return stream << "{\"" << failure.text << "\", code " << failure.exitCode << "}";
    }
};

inline CLIFailure cliFailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CLIError& error) {
        return {error.what(), error.exitCode()};
    }
    ADD_FAILURE() << "no CLIError was thrown";
    return {};
}

} // namespace zentik::cli_test

#pragma once

#include "Support/GitSandbox.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace zentik::test_support {

// The shared git sandbox and helpers, under the names these tests use.
using namespace test_support;

// A repository at `folder` with one commit and the user's own work in progress: a staged new file, a modified
// tracked file and an untracked one. A command that commits must leave all three as they are.
inline void makeRepositoryWithUserChanges(const std::filesystem::path& folder) {
    writeTextFile(folder / "todo.txt", "one\n");
    git(folder, {"init", "-q"});
    commitAll(folder, "start");
    writeTextFile(folder / "notes.txt", "staged\n");
    git(folder, {"add", "notes.txt"});
    writeTextFile(folder / "todo.txt", "one\ntwo\n");
    writeTextFile(folder / "scratch.txt", "untracked\n");
}

// `status --porcelain --untracked-files=all` of that work in progress, untouched.
inline constexpr const char* userChangesStatus = "A  notes.txt\n M todo.txt\n?? scratch.txt\n";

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
    } catch (const cli::CLIError& error) {
        return {error.what(), error.exitCode()};
    }
    ADD_FAILURE() << "no CLIError was thrown";
    return {};
}

} // namespace zentik::test_support

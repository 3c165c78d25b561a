/*
 * Checks the environment, shell path and program name that a terminal's child process starts with.
 * Most tests pass a made-up editor environment and fixed answers to the system queries, so results
 * do not depend on the machine. The last two read the real process environment through scoped
 * overrides, and the final one runs a child and compares what it prints with the list.
 */
#include "DesignUI/Panels/Terminal/TerminalChildEnvironment.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
#include "TerminalTesting.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zentik {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryHome;

// Stands in for the locale check and the account lookup. The locale answer is the same whatever
// name is asked for. Both lambdas capture by value because they outlive this call's parameters.
TerminalSystemQueries answeringQueries(bool englishLocaleExists, std::optional<std::string> accountShell) {
    return {[englishLocaleExists](const char*) { return englishLocaleExists; },
            [accountShell] { return accountShell; }};
}

struct EnvironmentCase {
    const char* name;
    EnvironmentSnapshot editor;
    bool englishLocaleExists;
    std::vector<std::string> expected;
};

// TERM, COLORTERM and LANG lead with values of their own, so the editor's TERM=dumb is not passed
// on. Then come LOGNAME, USER, DISPLAY, LC_TYPE and HOME, each only if set. Other variables such
// as PATH, SHELL and EDITOR are dropped. An empty DISPLAY still counts as set and is passed as
// "DISPLAY=".
TEST(TerminalChildEnvironmentTests, PassesExactlyTheListedVariablesInOrder) {
    const std::vector<EnvironmentCase> cases{
        {"all optional variables",
         {{"HOME", "/home/ada"},
          {"PATH", "/usr/bin"},
          {"SHELL", "/bin/bash"},
          {"USER", "ada"},
          {"LOGNAME", "ada"},
          {"DISPLAY", ":0"},
          {"LC_TYPE", "UTF-8"},
          {"LC_CTYPE", "de_DE.UTF-8"},
          {"TERM", "dumb"},
          {"EDITOR", "vi"}},
         true,
         {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=en_US.UTF-8", "LOGNAME=ada", "USER=ada",
          "DISPLAY=:0", "LC_TYPE=UTF-8", "HOME=/home/ada"}},
        {"none of them",
         {{"PATH", "/usr/bin"}},
         true,
         {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=en_US.UTF-8"}},
        {"some, one empty",
         {{"HOME", "/root"}, {"DISPLAY", ""}},
         true,
         {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=en_US.UTF-8", "DISPLAY=", "HOME=/root"}},
        {"no English UTF-8 locale",
         {{"USER", "root"}},
         false,
         {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8", "USER=root"}},
    };
    for (const EnvironmentCase& row : cases) {
        const TerminalChildEnvironment child =
            makeTerminalChildEnvironment(row.editor, answeringQueries(row.englishLocaleExists, "/bin/bash"));
        // Comparing whole vectors also catches an extra variable or a changed order.
        EXPECT_EQ(child.variables, row.expected) << row.name;
    }
}

// The shell is SHELL, then the account's shell, then /bin/sh, and an empty text counts as missing
// at each step. The program name is the path's last part behind a dash, the Unix convention that
// tells a shell to act as a login shell.
TEST(TerminalChildEnvironmentTests, ShellAndProgramName) {
    struct ShellCase {
        const char* name;
        EnvironmentSnapshot editor;
        std::optional<std::string> accountShell;
        std::string shellPath;
        std::string programName;
    };
    const std::vector<ShellCase> cases{
        {"SHELL set", {{"SHELL", "/bin/sh"}}, "/bin/bash", "/bin/sh", "-sh"},
        {"SHELL elsewhere", {{"SHELL", "/opt/local/bin/fish"}}, "/bin/bash", "/opt/local/bin/fish", "-fish"},
        {"SHELL unset", {}, "/usr/bin/zsh", "/usr/bin/zsh", "-zsh"},
        {"SHELL empty", {{"SHELL", ""}}, "/bin/bash", "/bin/bash", "-bash"},
        {"no account entry", {}, std::nullopt, "/bin/sh", "-sh"},
        {"account without a shell", {}, "", "/bin/sh", "-sh"},
    };
    for (const ShellCase& row : cases) {
        const TerminalChildEnvironment child =
            makeTerminalChildEnvironment(row.editor, answeringQueries(true, row.accountShell));
        EXPECT_EQ(child.shellPath, row.shellPath) << row.name;
        EXPECT_EQ(child.programName, row.programName) << row.name;
    }
}

TEST(TerminalChildEnvironmentTests, UnsetShellFallsBackToTheAccountsShell) {
    ScopedEnvironmentVariable shell("SHELL", std::nullopt);
    // getpwuid returns storage that a later call may overwrite, so the expected path is copied
    // into a string before the code under test runs its own lookup.
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string expected =
        account->pw_shell != nullptr && account->pw_shell[0] != '\0' ? account->pw_shell : "/bin/sh";
    EXPECT_EQ(test_support::editorChildEnvironment().shellPath, expected);
}

// The environment as the child itself sees it: /usr/bin/env as the shell prints it and ends.
TEST(TerminalChildEnvironmentTests, ChildSeesExactlyTheListInOrder) {
    TemporaryHome home;
    // Run without arguments, env prints its environment and exits with 0, so it can take the
    // shell's place.
    ScopedEnvironmentVariable shell("SHELL", "/usr/bin/env");
    ScopedEnvironmentVariable user("USER", "ada");
    ScopedEnvironmentVariable logname("LOGNAME", std::nullopt);
    ScopedEnvironmentVariable display("DISPLAY", ":7");
    ScopedEnvironmentVariable lcType("LC_TYPE", std::nullopt);
    // Set here yet absent from the expected list, which shows that PATH is not passed on.
    ScopedEnvironmentVariable path("PATH", "/usr/bin:/bin");
    const TerminalChildEnvironment environment = test_support::editorChildEnvironment();

    TerminalEmulator terminal;
    terminal.start(environment, home.root());
    // The screen is read only after the child has ended; reading earlier could miss lines.
    EXPECT_EQ(test_support::runTerminalToExit(terminal), 0);
    // LANG is third in the list, after TERM and COLORTERM. Its value depends on the locales
    // installed on the machine, so it is taken from the result and checked against the two
    // possible ones.
    const std::string lang = environment.variables[2];
    EXPECT_TRUE(lang == "LANG=en_US.UTF-8" || lang == "LANG=C.UTF-8") << lang;
    const std::vector<std::string> expected{
        "TERM=xterm-256color", "COLORTERM=truecolor",         lang, "USER=ada",
        "DISPLAY=:7",          "HOME=" + home.home().native()};
    std::vector<std::string> shown;
    for (int row = 0; row < terminal.engine().size().rows; ++row) {
        // Blank rows below the output are skipped, leaving one entry per printed variable.
        if (std::string line = terminal.engine().lineText(row); !line.empty()) {
            shown.push_back(std::move(line));
        }
    }
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace zentik

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// The editor's environment variables by name, read once.
using EnvironmentSnapshot = std::map<std::string, std::string>;

// The editor's own environment as it is now.
EnvironmentSnapshot currentEnvironment();

// What the child environment asks of the system, passed in so that tests can answer differently.
struct TerminalSystemQueries {
    // Whether a locale of that name can be loaded.
    std::function<bool(const char* localeName)> localeExists;
    // The login shell of the user running the editor; none when the account database has no entry.
    std::function<std::optional<std::string>()> accountShell;

    // The real answers: newlocale and getpwuid_r.
    static TerminalSystemQueries ofSystem();
};

// How a terminal's login shell is started: which program, the name it sees as its own and its whole
// environment.
struct TerminalChildEnvironment {
    std::string shellPath;
    // "-" and the shell's file name, which makes the shell a login shell.
    std::string programName;
    // "NAME=value" in the order the child receives them.
    std::vector<std::string> variables;

    bool operator==(const TerminalChildEnvironment&) const = default;
};

// TERM, COLORTERM and LANG, then LOGNAME, USER, DISPLAY, LC_TYPE and HOME where the editor has them, and
// nothing else: the login profile builds PATH and the rest. The shell is SHELL when set and not empty, else
// the account's shell, else /bin/sh.
TerminalChildEnvironment makeTerminalChildEnvironment(const EnvironmentSnapshot& editorEnvironment,
                                                      const TerminalSystemQueries& system);

} // namespace zentik

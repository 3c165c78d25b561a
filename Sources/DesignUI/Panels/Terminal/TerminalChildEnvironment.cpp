/*
 * Works out how a terminal's shell is launched from a snapshot of the editor's variables and two
 * system queries. makeTerminalChildEnvironment settles the shell path first, because the program
 * name is cut from it, then lists the variables. It reads only its two arguments, so equal
 * snapshots and answers give equal results. The process environment, the locales and the account
 * database are reached only through currentEnvironment and the two functions that ofSystem hands
 * out.
 */
#include "DesignUI/Panels/Terminal/TerminalChildEnvironment.hpp"

#include <array>
#include <clocale>
#include <locale.h>
#include <pwd.h>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

extern char** environ;

namespace zentik {

namespace {

constexpr std::array<const char*, 5> passedVariables{"LOGNAME", "USER", "DISPLAY", "LC_TYPE", "HOME"};

bool canLoadLocale(const char* localeName) {
    const locale_t locale = newlocale(LC_ALL_MASK, localeName, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    // The object was made only to see whether the locale loads; newlocale leaves the process's own
    // locale as it was.
    freelocale(locale);
    return true;
}

std::optional<std::string> loginShellOfAccount() {
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no figure, hence the fixed fallback size.
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error for getpwuid_r: it returns 0 and leaves `found` null, so
    // both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_shell == nullptr) {
        return std::nullopt;
    }
    // pw_shell points into `buffer`, which ends with this function, so the text is copied.
    return std::string(found->pw_shell);
}

std::string shellPathFor(const EnvironmentSnapshot& editorEnvironment, const TerminalSystemQueries& system) {
    if (const auto shell = editorEnvironment.find("SHELL");
        shell != editorEnvironment.end() && !shell->second.empty()) {
        return shell->second;
    }
    if (std::optional<std::string> accountShell = system.accountShell();
        accountShell && !accountShell->empty()) {
        return *accountShell;
    }
    return "/bin/sh";
}

std::string programNameFor(std::string_view shellPath) {
    const std::size_t slash = shellPath.rfind('/');
    // "/usr/bin/zsh" gives "-zsh", and so does a bare "zsh".
    return "-" + std::string(slash == std::string_view::npos ? shellPath : shellPath.substr(slash + 1));
}

} // namespace

EnvironmentSnapshot currentEnvironment() {
    EnvironmentSnapshot snapshot;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos) {
            // The first "=" splits the entry, so "A=b=c" becomes A with the value "b=c". emplace
            // keeps the first of two entries with the same name.
            snapshot.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
        }
    }
    return snapshot;
}

TerminalSystemQueries TerminalSystemQueries::ofSystem() {
    return {canLoadLocale, loginShellOfAccount};
}

TerminalChildEnvironment makeTerminalChildEnvironment(const EnvironmentSnapshot& editorEnvironment,
                                                      const TerminalSystemQueries& system) {
    TerminalChildEnvironment child;
    child.shellPath = shellPathFor(editorEnvironment, system);
    child.programName = programNameFor(child.shellPath);
    child.variables = {"TERM=xterm-256color", "COLORTERM=truecolor"};
    // Debian systems often lack en_US.UTF-8; C.UTF-8 keeps line editing of UTF-8 text working there.
    child.variables.push_back(system.localeExists("en_US.UTF-8") ? "LANG=en_US.UTF-8" : "LANG=C.UTF-8");
    for (const char* name : passedVariables) {
        // A variable that is set but empty is still passed, as "NAME=".
        if (const auto variable = editorEnvironment.find(name); variable != editorEnvironment.end()) {
            child.variables.push_back(variable->first + "=" + variable->second);
        }
    }
    return child;
}

} // namespace zentik

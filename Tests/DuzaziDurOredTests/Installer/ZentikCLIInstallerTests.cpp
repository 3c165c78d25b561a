/*
 * Exercises the lookup and installation of the zentik command-line tool against fake programs in a
 * temporary folder. status() first looks at the install location and then asks a login shell;
 * installForCurrentUser() goes through an ordered list of candidate sources, may run a development
 * build, and copies what it finds to the install location. The fixture redirects HOME, PATH,
 * ZENTIK_CLI and the installer's settings, so tests steer a run by placing files and by changing
 * what the fake programs do. Their logs then show which programs were started, and with which
 * arguments.
 */
#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"

#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Paths.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik {

// Every state other than installed prints as missing. The install location is streamed as a path
// and so appears in quotes, while the executable is printed bare.
inline void PrintTo(const ZentikCLIStatus& status, std::ostream* out) {
    *out << (status.state == ZentikCLIStatus::State::installed ? "installed " : "missing ")
         << (status.executableURL ? status.executableURL->native() : "<none>") << " at " << status.installURL
         << " " << status.message.value_or("<no message>");
}

namespace {

using test_support::readBytes;
using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryHome;
using test_support::writeTextFile;

// These two texts are compared in full, so a change to the installer's wording has to be made here
// as well.
constexpr const char* missingMessage =
    "Install the Zentik CLI so agents can use `./.zentik/tools/zentik` safely.";
constexpr const char* sourceNotFoundMessage = "Could not find or build the Zentik CLI. Build the `zentik` "
                                              "product first, or set ZENTIK_CLI to the official executable.";

// The mode is set by chmod() after writing, so the process's file-creation mask has no influence
// on it. A failing ASSERT_EQ leaves only this helper; the calling test carries on.
void writeFile(const std::filesystem::path& path, const std::string& text, mode_t mode) {
    writeTextFile(path, text);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// A stand-in for the tool that tells which copy it is.
std::string toolText(const std::string& name) {
    // The name "built" gives the lines "#!/bin/sh" and "echo built", the same bytes that the fake
    // build tool writes in the development build test.
    return "#!/bin/sh\necho " + name + "\n";
}

// Lists one folder without descending. Comparing the whole set with {"zentik"} also catches
// temporary files that an installation left beside the tool.
std::set<std::string> entriesOf(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().native());
    }
    return names;
}

// Everything the installer reaches lives below one temporary folder: HOME, a PATH holding only the fake
// programs, the program folder, the checkout and its build folder. The fake `bash` and build tool log their
// arguments, one call a line.
class ZentikCLIInstallerTest : public ::testing::Test {
  protected:
    // fakePrograms() is used while path_ is being initialized. That works because home_ is
    // declared before path_ and is already constructed by then.
    ZentikCLIInstallerTest() : path_("PATH", fakePrograms().native()), cli_("ZENTIK_CLI", std::nullopt) {
        settings_.programFolder = root() / "opt" / "bin";
        settings_.sourceTreeRoot = root() / "source";
        // The build folder lies inside the source tree, but neither is created here; tests that
        // need them make them.
        settings_.buildFolder = root() / "source" / "build";
        settings_.developmentProduct = root() / "source" / "build" / "zentik";
        settings_.buildTool = root() / "tools" / "cmake";
        std::filesystem::create_directories(fakePrograms());
        // By default the login shell finds nothing, so a test that wants a lookup to succeed has
        // to install another body.
        fakeBash("exit 1");
    }

    const std::filesystem::path& root() const { return home_.root(); }
    std::filesystem::path fakePrograms() const { return home_.root() / "fake-bin"; }
    std::filesystem::path installURL() const { return home_.home() / ".local" / "bin" / "zentik"; }
    // The folder beside programFolder: with opt/bin as the program folder this is
    // opt/libexec/zentik/zentik. The fixture assigns no setting for it.
    std::filesystem::path libexecTool() const { return root() / "opt" / "libexec" / "zentik" / "zentik"; }
    // A new installer for each call, so it sees changes a test has just made to settings_.
    ZentikCLIInstaller installer() const { return ZentikCLIInstaller(settings_); }

    // A later call replaces the body of the fake program but keeps its log, so bashCalls() also
    // returns the calls made under earlier bodies.
    void fakeBash(const std::string& body) {
        fakeProgram(fakePrograms() / "bash", root() / "bash.log", body);
    }
    void fakeBuildTool(const std::string& body) {
        fakeProgram(settings_.buildTool, root() / "build.log", body);
    }
    std::string bashCalls() const { return logOf(root() / "bash.log"); }
    std::string buildCalls() const { return logOf(root() / "build.log"); }
    // A CMakeLists.txt in the source tree is what lets the installer try a development build;
    // without it no build starts.
    void addManifest() { writeTextFile(settings_.sourceTreeRoot / "CMakeLists.txt", "project(Zentik)\n"); }

    // Catches only the installer's own error type, so a ProcessError passes through to the test.
    // If the installation succeeds, a failure is recorded and a placeholder error returned, which
    // lets the caller's comparison still run.
    ZentikCLIInstallError installError() const {
        try {
            installer().installForCurrentUser();
        } catch (const ZentikCLIInstallError& error) {
            return error;
        }
        ADD_FAILURE() << "installed";
        return ZentikCLIInstallError::installFailed("<installed>");
    }

    ZentikCLIStatus missing() const {
        return {ZentikCLIStatus::State::missing, std::nullopt, installURL(), std::string(missingMessage)};
    }
    ZentikCLIStatus installedAt(const std::filesystem::path& executable) const {
        return {ZentikCLIStatus::State::installed, executable, installURL(), std::nullopt};
    }

    ZentikCLIInstallerSettings settings_;

  private:
    static void fakeProgram(const std::filesystem::path& path, const std::filesystem::path& log,
                            const std::string& body) {
        // The arguments are logged before the body runs, so a call counts even when the body exits
        // at once. "$*" joins them with spaces, which makes each call a single line. Builtins and
        // the absolute /bin/sh are needed because PATH holds only the fake programs.
        writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.native() + "'\n" + body + "\n", 0755);
    }
    static std::string logOf(const std::filesystem::path& log) {
        // The log appears with the first call, so a missing file reads as no calls.
        return std::filesystem::exists(log) ? readBytes(log) : "";
    }

    // Declaration order matters: the variables are set after the temporary home exists and are
    // restored before it is destroyed.
    TemporaryHome home_;
    ScopedEnvironmentVariable path_;
    ScopedEnvironmentVariable cli_;
};

// Runs without the fixture because it reads the real build's locations. It needs the source tree
// and the configured build folder to be present on the machine that runs it.
TEST(ZentikCLIInstallerSettingsTest, BuiltInLocationsPointAtThisCheckoutAndThisProgram) {
    const ZentikCLIInstallerSettings settings = ZentikCLIInstallerSettings::builtIn();
    EXPECT_TRUE(std::filesystem::is_regular_file(settings.sourceTreeRoot / "CMakeLists.txt"));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings.sourceTreeRoot / "Sources" / "DuzaziDurOred" /
                                                 "Installer" / "ZentikCLIInstaller.cpp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(settings.buildFolder / "CMakeCache.txt"));
    EXPECT_EQ(settings.developmentProduct.filename(), "zentik");
    EXPECT_TRUE(isPathInside(settings.developmentProduct, settings.buildFolder));
    EXPECT_EQ(settings.buildTool, "/usr/bin/cmake");
    // On Linux /proc/self/exe links to the running program, here the test binary, so the program
    // folder is the folder of that binary.
    EXPECT_EQ(settings.programFolder, std::filesystem::read_symlink("/proc/self/exe").parent_path());
    EXPECT_EQ(ZentikCLIInstaller().settings(), settings);
}

TEST_F(ZentikCLIInstallerTest, TheInstallLocationIsBelowTheCurrentHome) {
    EXPECT_EQ(ZentikCLIInstaller::installURL(), installURL());
    // Changing HOME between two calls changes the answer, so the location must be worked out on
    // every call and not remembered.
    ScopedEnvironmentVariable otherHome("HOME", (root() / "other").native());
    EXPECT_EQ(ZentikCLIInstaller::installURL(), root() / "other" / ".local" / "bin" / "zentik");
}

TEST_F(ZentikCLIInstallerTest, AGivenHomeHoldsTheInstallLocationWhateverHOMESays) {
    ZentikCLIInstallerSettings settings = settings_;
    // homeFolder takes the place of HOME for this installer, while HOME still names the fixture's
    // own home.
    settings.homeFolder = root() / "given";
    const ZentikCLIInstaller given(settings);
    const std::filesystem::path target = root() / "given" / ".local" / "bin" / "zentik";
    EXPECT_EQ(ZentikCLIInstaller::installURL(root() / "given"), target);
    writeFile(target, toolText("installed"), 0755);
    EXPECT_EQ(given.status(),
              (ZentikCLIStatus{ZentikCLIStatus::State::installed, target, target, std::nullopt}));
    // The executable below the given home was enough, so the login shell was not asked.
    EXPECT_EQ(bashCalls(), "");

    writeFile(settings.programFolder / "zentik", toolText("new"), 0755);
    const ZentikCLIStatus installed = given.installForCurrentUser();
    EXPECT_EQ(installed.installURL, target);
    EXPECT_EQ(readBytes(target), toolText("new"));
    // Nothing may appear below HOME when a home folder was given.
    EXPECT_FALSE(std::filesystem::exists(installURL()));
}

TEST_F(ZentikCLIInstallerTest, AnExecutableAtTheInstallLocationNeedsNoShell) {
    writeFile(installURL(), toolText("installed"), 0755);
    const ZentikCLIStatus status = installer().status();
    EXPECT_EQ(status, installedAt(installURL()));
    EXPECT_FALSE(status.needsInstall());
    EXPECT_EQ(bashCalls(), "");
}

// Runs status() against a range of login shell answers. Only a zero exit code with a single path
// to an executable file, apart from surrounding white space, counts as installed.
TEST_F(ZentikCLIInstallerTest, TheLoginShellLookupDecidesOtherwise) {
    const std::filesystem::path other = root() / "elsewhere" / "zentik";
    writeFile(other, toolText("elsewhere"), 0755);
    const std::filesystem::path plain = root() / "elsewhere" / "plain";
    writeFile(plain, toolText("plain"), 0644);
    // A file that is not executable keeps the install location's own path a real file.
    writeFile(installURL(), toolText("old"), 0644);

    struct Case {
        std::string description;
        std::string body;
        ZentikCLIStatus expected;
    };
    // The noise case prints two lines, which together name no file. The last case writes 2000
    // lines of 101 bytes, 202000 bytes in all, to standard error: more than a Linux pipe holds by
    // default, so the shell would block if nobody read that stream while it runs.
    const std::vector<Case> cases{
        {"another executable", "printf '  " + other.native() + "\\n'", installedAt(other)},
        {"the install location", "printf '" + installURL().native() + "\\n'", missing()},
        {"only white space", "printf ' \\n\\t\\n'", missing()},
        {"login noise before a path", "printf 'Welcome back!\\n" + other.native() + "\\n'", missing()},
        {"a file that is not executable", "printf '" + plain.native() + "\\n'", missing()},
        {"a failing shell", "printf '" + other.native() + "\\n'; exit 1", missing()},
        {"bytes that are not UTF-8", "printf '\\377\\376\\n'", missing()},
        {"much output on standard error",
         "i=0; while [ $i -lt 2000 ]; do printf '%0100d\\n' $i >&2; i=$((i+1)); done; printf '" +
             other.native() + "\\n'",
         installedAt(other)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.description);
        fakeBash(entry.body);
        const ZentikCLIStatus status = installer().status();
        EXPECT_EQ(status, entry.expected);
        EXPECT_EQ(status.needsInstall(), entry.expected.state == ZentikCLIStatus::State::missing);
    }
    // The expected text is 21 characters long. Only the start of the log is compared, since every
    // case adds its own call.
    EXPECT_EQ(bashCalls().substr(0, 21), "-lc command -v zentik");
}

TEST_F(ZentikCLIInstallerTest, NoShellAtAllCountsAsMissing) {
    // PATH now leads to a folder without bash, so the shell cannot be started. That has to end as
    // an ordinary missing status and not as an exception.
    std::filesystem::remove(fakePrograms() / "bash");
    EXPECT_EQ(installer().status(), missing());
    EXPECT_EQ(ZentikCLIInstaller::executableOnPATH("zentik"), std::nullopt);
}

// Puts tools with different texts at the candidate locations and reads the installed copy to learn
// which one was chosen.
TEST_F(ZentikCLIInstallerTest, CandidatesAreTriedInOrderAndOnlyExecutablesCount) {
    const std::filesystem::path fromVariable = root() / "chosen" / "zentik-cli";
    const std::filesystem::path besideProgram = settings_.programFolder / "zentik";
    const std::filesystem::path onPath = root() / "path-bin" / "zentik";
    struct Candidate {
        std::filesystem::path path;
        std::string name;
    };
    // The order here is the order of precedence, and the positions match those in Case::modes.
    const std::vector<Candidate> candidates{{fromVariable, "variable"},
                                            {besideProgram, "beside"},
                                            {libexecTool(), "libexec"},
                                            {settings_.developmentProduct, "development"},
                                            {onPath, "path"}};
    struct Case {
        std::string description;
        std::optional<std::string> variable;
        std::vector<mode_t> modes; // per candidate; 0 leaves it out
        std::string installed;
    };
    // In the libexec row the modes {0, 0644, 0755, 0755, 0755} mean no file for the variable, a
    // plain file beside the program, and executables from there on. The plain file is passed over
    // and "libexec" is installed, although the later candidates would do as well.
    const std::vector<Case> cases{
        {"the variable wins", fromVariable.native(), {0755, 0755, 0755, 0755, 0755}, "variable"},
        {"an empty variable is ignored", "", {0755, 0755, 0755, 0755, 0755}, "beside"},
        {"a plain file is skipped", fromVariable.native(), {0644, 0755, 0755, 0755, 0755}, "beside"},
        {"a missing file is skipped", (root() / "nothing").native(), {0, 0755, 0755, 0755, 0755}, "beside"},
        {"then the libexec folder", std::nullopt, {0, 0644, 0755, 0755, 0755}, "libexec"},
        {"then the development product", std::nullopt, {0, 0, 0644, 0755, 0755}, "development"},
        {"then the login shell's path", std::nullopt, {0, 0, 0, 0644, 0755}, "path"},
    };
    // The shell gives the same answer in every row; it decides only in the last one, where no
    // earlier candidate is executable.
    fakeBash("printf '" + onPath.native() + "\\n'");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.description);
        for (std::size_t index = 0; index < candidates.size(); ++index) {
            // Clears what the previous row left, so a mode of 0 really means that the file is
            // absent. The installed copy is not cleared: after the first row an installation has
            // to replace an existing tool.
            std::filesystem::remove(candidates[index].path);
            if (entry.modes[index] != 0) {
                writeFile(candidates[index].path, toolText(candidates[index].name), entry.modes[index]);
            }
        }
        // Lives for one row only, and the fixture's setting returns before the next row starts.
        ScopedEnvironmentVariable variable("ZENTIK_CLI", entry.variable);

        EXPECT_EQ(installer().installForCurrentUser(), installedAt(installURL()));
        EXPECT_EQ(readBytes(installURL()), toolText(entry.installed));
    }
    // As long as one candidate is executable, no build is started.
    EXPECT_EQ(buildCalls(), "");
}

TEST_F(ZentikCLIInstallerTest, NothingToInstallOutsideACheckoutStartsNoBuild) {
    // The build tool would succeed if it were called, so the empty log below comes from the
    // missing CMakeLists.txt alone.
    fakeBuildTool("exit 0");
    const ZentikCLIInstallError error = installError();
    EXPECT_EQ(error, ZentikCLIInstallError::sourceNotFound(sourceNotFoundMessage));
    EXPECT_STREQ(error.what(), sourceNotFoundMessage);
    EXPECT_EQ(buildCalls(), "");
    // The search for a source comes before any folder is made, so a failed search leaves no
    // .local/bin behind.
    EXPECT_FALSE(std::filesystem::exists(installURL().parent_path()));
}

TEST_F(ZentikCLIInstallerTest, AFailedDevelopmentBuildReportsItsOutput) {
    addManifest();
    // Rebuilds in C++ what the shell's %0100d prints: number 7 becomes 99 zeros and a 7. With the
    // line break that is 101 bytes a line and 202000 bytes in all, which must arrive in the
    // message uncut.
    const std::string largeOutput = [] {
        std::string text;
        for (int i = 0; i < 2000; ++i) {
            const std::string number = std::to_string(i);
            text += std::string(100 - number.size(), '0') + number + "\n";
        }
        return text;
    }();
    struct Case {
        std::string description;
        std::string body;
        std::string message;
    };
    // The error carries the build's own output, standard error included. A silent failure gives an
    // empty message; the fixed sentence is used only when the output is not valid UTF-8.
    const std::vector<Case> cases{
        {"200 KB of output", "i=0; while [ $i -lt 2000 ]; do printf '%0100d\\n' $i; i=$((i+1)); done; exit 1",
         largeOutput},
        {"both streams", "printf 'error: no member\\n'; printf 'ninja: build stopped\\n' >&2; exit 2",
         "error: no member\nninja: build stopped\n"},
        {"silence", "exit 1", ""},
        {"bytes that are not UTF-8", "printf '\\377\\n'; exit 1",
         "The development build of the Zentik CLI failed."},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.description);
        fakeBuildTool(entry.body);
        EXPECT_EQ(installError(), ZentikCLIInstallError::installFailed(entry.message));
    }
    // The log holds one line for each case, so only the first is compared.
    EXPECT_EQ(buildCalls().substr(0, buildCalls().find('\n')),
              "--build " + settings_.buildFolder.native() + " --target zentik");
    EXPECT_FALSE(std::filesystem::exists(installURL()));
}

TEST_F(ZentikCLIInstallerTest, ADevelopmentBuildThatProducesTheToolIsInstalled) {
    addManifest();
    // chmod is called by its absolute path because PATH holds only the fake programs.
    fakeBuildTool("printf '#!/bin/sh\\necho built\\n' > '" + settings_.developmentProduct.native() +
                  "'; /bin/chmod 755 '" + settings_.developmentProduct.native() + "'");
    // The shell's redirection creates the file but not its folder, so the build folder has to
    // exist before the fake tool runs.
    std::filesystem::create_directories(settings_.buildFolder);

    EXPECT_EQ(installer().installForCurrentUser(), installedAt(installURL()));
    EXPECT_EQ(readBytes(installURL()), toolText("built"));
    // Comparing the whole log shows that the build ran exactly once.
    EXPECT_EQ(buildCalls(), "--build " + settings_.buildFolder.native() + " --target zentik\n");
}

// An exit code of 0 is not enough: without an executable after the build, the result is the same
// sourceNotFound as when no build was tried.
TEST_F(ZentikCLIInstallerTest, ABuildThatProducesNothingLeavesTheSourceNotFound) {
    addManifest();
    fakeBuildTool("exit 0");
    EXPECT_EQ(installError(), ZentikCLIInstallError::sourceNotFound(sourceNotFoundMessage));
    EXPECT_NE(buildCalls(), "");
}

TEST_F(ZentikCLIInstallerTest, ABuildToolThatCannotStartIsTheRunnersError) {
    // No fake build tool is written, so settings_.buildTool names a file that does not exist and
    // the launch fails. The runner's ProcessError reaches the caller as it is, without being
    // turned into an install error, which is why installError() cannot be used here.
    addManifest();
    try {
        installer().installForCurrentUser();
        ADD_FAILURE() << "installed";
    } catch (const ProcessError& error) {
        EXPECT_EQ(error.errorCase(), ProcessErrorKind::launchFailed);
    }
}

TEST_F(ZentikCLIInstallerTest, InstallingCreatesTheFolderAndGivesMode0755) {
    const std::filesystem::path source = root() / "chosen" / "zentik";
    // The source has mode 0700 and the installed copy must have 0755, so the mode is given by the
    // installer and not taken over from the source.
    writeFile(source, toolText("new"), 0700);
    ScopedEnvironmentVariable variable("ZENTIK_CLI", source.native());

    EXPECT_EQ(installer().installForCurrentUser(), installedAt(installURL()));
    EXPECT_EQ(readBytes(installURL()), toolText("new"));
    EXPECT_EQ(test_support::permissionsOf(installURL()), 0755);
    EXPECT_EQ(entriesOf(installURL().parent_path()), std::set<std::string>{"zentik"});

    // If status() asked the shell now, the call would show up in the log, which has to stay empty.
    fakeBash("printf 'should not run\\n'");
    EXPECT_EQ(installer().status(), installedAt(installURL()));
    EXPECT_EQ(bashCalls(), "");
}

TEST_F(ZentikCLIInstallerTest, AnExistingToolIsReplaced) {
    // The old text has 34 bytes and the new one 19, so writing over it without truncating would
    // leave 15 old bytes at the end. The mode 0644 must change to 0755 as well.
    writeFile(installURL(), "old tool, longer than the new one\n", 0644);
    const std::filesystem::path source = root() / "chosen" / "zentik";
    writeFile(source, toolText("new"), 0755);
    ScopedEnvironmentVariable variable("ZENTIK_CLI", source.native());

    installer().installForCurrentUser();
    EXPECT_EQ(readBytes(installURL()), toolText("new"));
    EXPECT_EQ(test_support::permissionsOf(installURL()), 0755);
    EXPECT_EQ(entriesOf(installURL().parent_path()), std::set<std::string>{"zentik"});
}

TEST_F(ZentikCLIInstallerTest, TheInstalledToolAsItsOwnSourceIsKept) {
    writeFile(installURL(), toolText("only copy"), 0755);
    // Source and target are the same file here. Emptying the target before the source has been
    // read would destroy the only copy.
    ScopedEnvironmentVariable variable("ZENTIK_CLI", installURL().native());

    EXPECT_EQ(installer().installForCurrentUser(), installedAt(installURL()));
    EXPECT_EQ(readBytes(installURL()), toolText("only copy"));
    EXPECT_EQ(test_support::permissionsOf(installURL()), 0755);
    EXPECT_EQ(entriesOf(installURL().parent_path()), std::set<std::string>{"zentik"});
}

TEST_F(ZentikCLIInstallerTest, AFolderAtTheInstallLocationFailsWithoutLeftovers) {
    std::filesystem::create_directories(installURL());
    // The folder has content, so the test also notices an installation that clears the way by
    // deleting it.
    writeTextFile(installURL() / "keep.txt", "mine");
    const std::filesystem::path source = root() / "chosen" / "zentik";
    writeFile(source, toolText("new"), 0755);
    ScopedEnvironmentVariable variable("ZENTIK_CLI", source.native());

    const std::string path = installURL().native();
    EXPECT_EQ(installError(),
              ZentikCLIInstallError::installFailed("Could not install Zentik CLI at " + path +
                                                   ": Could not use '" + path + "': it is a folder"));
    EXPECT_EQ(entriesOf(installURL().parent_path()), std::set<std::string>{"zentik"});
    EXPECT_EQ(readBytes(installURL() / "keep.txt"), "mine");
}

TEST_F(ZentikCLIInstallerTest, AFileWhereTheFolderBelongsFailsWithoutLeftovers) {
    // A plain file takes the name of the bin folder, so the installation fails before it can write
    // the tool.
    const std::filesystem::path binFolder = installURL().parent_path();
    writeTextFile(binFolder, "not a folder");
    const std::filesystem::path source = root() / "chosen" / "zentik";
    writeFile(source, toolText("new"), 0755);
    ScopedEnvironmentVariable variable("ZENTIK_CLI", source.native());

    const ZentikCLIInstallError error = installError();
    EXPECT_EQ(error.errorCase(), ZentikCLIInstallErrorKind::installFailed);
    const std::string lead = "Could not install Zentik CLI at " + installURL().native() +
                             ": Could not write '" + binFolder.native() + "': ";
    // Only the lead is compared, because the rest is a reason whose wording this test leaves open;
    // the next check merely asks that there is one.
    EXPECT_EQ(error.message().substr(0, lead.size()), lead);
    EXPECT_GT(error.message().size(), lead.size());
    EXPECT_EQ(readBytes(binFolder), "not a folder");
    // Nothing may be left beside the blocking file either, so the folder above is listed too.
    EXPECT_EQ(entriesOf(binFolder.parent_path()), std::set<std::string>{"bin"});
}

} // namespace
} // namespace zentik

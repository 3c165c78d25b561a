/*
 * Starts real child processes on a pseudo-terminal and judges them by the text on the emulator's
 * screen, by their exit codes and by what the kernel reports about their pid. SHELL chooses the
 * program: a test sets it for its own scope before the start, either to a system shell or to a
 * script written into the temporary folder. A test then types into the engine and pumps the
 * terminal until a line shows, a condition holds or the child has exited, since output reaches the
 * screen only as the terminal is read. The last test builds the child directly and expects its
 * constructor to throw.
 */
#include "DesignUI/Panels/Terminal/PtyChild.hpp"
#include "DesignUI/Panels/Terminal/TerminalEmulator.hpp"
#include "DesignUI/Panels/Terminal/TerminalError.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
#include "TerminalTesting.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zentik {
namespace {

using test_support::pumpTerminalUntil;
using test_support::runTerminalToExit;
using test_support::ScopedEnvironmentVariable;
using test_support::screenHasLine;
using test_support::TemporaryHome;
using test_support::typeLine;

// A terminal whose shell is SHELL as the test set it, started in the temporary home.
class PtyChildTests : public ::testing::Test {
  protected:
    // A member of the fixture, so it outlives the emulators that the tests hold as locals; their
    // children work in this folder and run scripts from it.
    TemporaryHome home_;

    // The folder must exist before a start: a child that cannot enter its working folder ends with
    // 127 and runs no shell.
    void SetUp() override { std::filesystem::create_directories(home_.home()); }

    std::filesystem::path script(const std::string& name, const std::string& body) {
        return test_support::writeShellScript(home_.root() / "bin" / name, body);
    }

    // Both arguments are evaluated at this call, so a test has to put its SHELL in place before
    // it.
    void start(TerminalEmulator& terminal) {
        terminal.start(test_support::editorChildEnvironment(), home_.home());
    }

    // A line that does not show is recorded as a failure together with the whole screen, but the
    // test goes on; the result lets a caller stop instead.
    bool waitForLine(TerminalEmulator& terminal, const std::string& line) {
        const bool shown =
            pumpTerminalUntil(terminal, [&] { return screenHasLine(terminal.engine(), line); });
        EXPECT_TRUE(shown) << "no line \"" << line << "\" on\n"
                           << test_support::screenText(terminal.engine());
        return shown;
    }
};

TEST_F(PtyChildTests, LoginShellSeesItsProgramName) {
    const std::filesystem::path fish = home_.root() / "bin" / "fish";
    std::filesystem::create_directories(fish.parent_path());
    // A shell under another name: the program name is built from the file name.
    std::filesystem::create_symlink("/bin/sh", fish);
    // The variable and the emulator live for one round, so the second shell starts on a terminal
    // of its own with an empty screen.
    for (const std::string& shellPath : {std::string("/bin/sh"), fish.native()}) {
        ScopedEnvironmentVariable shell("SHELL", shellPath);
        TerminalEmulator terminal;
        start(terminal);
        // The shell expands $0 and $(pwd), so the terminal's echo of the typed line, which still
        // holds them as written, cannot pass for the answer.
        typeLine(terminal.engine(), "echo \"zero=$0 pwd=$(pwd)\"");
        // A leading dash in the program name is how a shell is told to act as a login shell. Both
        // rounds run the same program: /bin/sh has to read -sh, the link bin/fish has to read
        // -fish.
        const std::string name = shellPath == "/bin/sh" ? "-sh" : "-fish";
        waitForLine(terminal, "zero=" + name + " pwd=" + home_.home().native());
    }
}

TEST_F(PtyChildTests, MissingShellIsShownAndExitsWith127) {
    ScopedEnvironmentVariable shell("SHELL", "/nonexistent/sh");
    TerminalEmulator terminal;
    start(terminal);
    // The run to the exit comes first because it reads the message that row 0 is then compared
    // with. 127 is the status shells give for a command that was not found.
    EXPECT_EQ(runTerminalToExit(terminal), 127);
    EXPECT_EQ(terminal.engine().lineText(0), "cannot start /nonexistent/sh: No such file or directory");
}

TEST_F(PtyChildTests, FolderThatCannotBeEnteredStartsNoShell) {
    const std::filesystem::path marker = home_.root() / "shell-ran";
    // The script leaves a file behind as its one effect, so the file's absence shows that the
    // shell was not run.
    ScopedEnvironmentVariable shell("SHELL", script("sh", "touch '" + marker.native() + "'\n").native());
    const std::filesystem::path gone = home_.root() / "deleted";
    // Made and removed again, so the path is well formed, its parent exists and only the last
    // folder is missing.
    std::filesystem::create_directories(gone);
    std::filesystem::remove(gone);
    TerminalEmulator terminal;
    terminal.start(test_support::editorChildEnvironment(), gone);
    EXPECT_EQ(runTerminalToExit(terminal), 127);
    EXPECT_EQ(terminal.engine().lineText(0), "cannot enter " + gone.native() + ": No such file or directory");
    // Looked at only after the exit: earlier, a missing file could also mean that the shell had
    // not come that far yet.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PtyChildTests, TerminalSizeReachesTheChild) {
    ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
    TerminalEmulator terminal;
    std::vector<TerminalSize> reported;
    // Set before the start, so a size reported by the start itself would land in the list too.
    terminal.setNotifications({.sizeChanged = [&reported](TerminalSize size) { reported.push_back(size); }});
    start(terminal);
    typeLine(terminal.engine(), "stty size");
    waitForLine(terminal, "24 80");
    // TerminalSize names columns before rows, while stty prints rows before columns: {100, 30} has
    // to read 30 100.
    terminal.resize({100, 30});
    typeLine(terminal.engine(), "stty size");
    waitForLine(terminal, "30 100");

    // A size of zero is raised to 2 columns and 1 row. The kernel's window, the engine and the
    // notification must all hold the raised size, or the child would lay out its text for another
    // screen than the one drawn.
    terminal.resize({0, 0});
    winsize window{};
    // Asks the master side for the size, which needs no answer from the shell.
    ASSERT_EQ(::ioctl(terminal.child()->master().get(), TIOCGWINSZ, &window), 0);
    EXPECT_EQ(window.ws_col, 2);
    EXPECT_EQ(window.ws_row, 1);
    EXPECT_EQ(terminal.engine().size(), (TerminalSize{2, 1}));
    // Two entries and no third: the start reported nothing, and the second resize is reported as
    // it was applied, not as it was asked for.
    EXPECT_EQ(reported, (std::vector<TerminalSize>{{100, 30}, {2, 1}}));
}

// The terminal is the shell's controlling terminal: the shell runs a command as a job in the foreground, and
// Ctrl+C interrupts that job, not the shell.
TEST_F(PtyChildTests, CtrlCInterruptsTheForegroundJob) {
    ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
    TerminalEmulator terminal;
    start(terminal);
    typeLine(terminal.engine(), "/bin/sleep 30");
    const PtyChild& child = *terminal.child();
    // The shell leads a process group whose number is its pid. As long as that group is in the
    // foreground the job has not started, and Ctrl+C would hit the shell's own prompt; a result of
    // -1 means that the call failed.
    ASSERT_TRUE(pumpTerminalUntil(terminal, [&child] {
        const pid_t foreground = ::tcgetpgrp(child.master().get());
        return foreground > 0 && foreground != child.pid();
    })) << "the shell put no job in the foreground";

    // The key goes in as a byte; the terminal's line discipline turns it into SIGINT for the
    // foreground group.
    terminal.engine().sendCharacter(U'c', TerminalModifiers::control);
    typeLine(terminal.engine(), "echo \"after=$?\"");
    // A shell reports a job ended by a signal as 128 plus the signal's number, here 128 + 2 for
    // SIGINT.
    waitForLine(terminal, "after=130");
    EXPECT_TRUE(terminal.isChildRunning());
}

TEST_F(PtyChildTests, QueryFromTheChildGetsItsReply) {
    // The script asks for the cursor's position. After the two letters the cursor stands in row 1,
    // column 3, so the reply is ESC [ 1 ; 3 R, the six bytes that dd reads. Without echo and line
    // mode the reply neither shows by itself nor waits for a newline, and tr turns ESC into a
    // visible E.
    ScopedEnvironmentVariable shell("SHELL",
                                    script("sh", "/bin/stty -echo -icanon min 1 time 0\n"
                                                 "printf 'ab\\033[6n'\n"
                                                 "reply=$(/bin/dd bs=1 count=6 2>/dev/null)\n"
                                                 "printf '\\r\\nreply:%s\\r\\n' \"$(printf '%s' \"$reply\" | "
                                                 "/usr/bin/tr '\\033' E)\"\n")
                                        .native());
    TerminalEmulator terminal;
    start(terminal);
    // Each one-byte read waits for input, so a reply that is missing or too short would keep the
    // script from ending.
    EXPECT_EQ(runTerminalToExit(terminal), 0);
    EXPECT_TRUE(screenHasLine(terminal.engine(), "reply:E[1;3R"))
        << test_support::screenText(terminal.engine());
}

TEST_F(PtyChildTests, LargePasteToAChildThatDoesNotReadNeverBlocks) {
    // The script reads nothing for one second after it says ready, then head takes exactly 1048576
    // bytes and ends without needing an end of input.
    ScopedEnvironmentVariable shell("SHELL",
                                    script("sh", "/bin/stty raw -echo\nprintf 'ready\\r\\n'\n/bin/sleep 1\n"
                                                 "/usr/bin/head -c 1048576 | /usr/bin/wc -c\n")
                                        .native());
    TerminalEmulator terminal;
    start(terminal);
    // Pasted only once the terminal is raw: a line discipline still in its line mode drops what exceeds a
    // line.
    waitForLine(terminal, "ready");
    const std::string text(1024 * 1024, 'p');
    terminal.paste(text);
    // The paste came back while the child was still asleep, so the part the kernel could not take
    // has to be queued here; the run to the exit below writes it out.
    EXPECT_TRUE(terminal.hasPendingInput());
    EXPECT_EQ(runTerminalToExit(terminal, std::chrono::seconds(30)), 0);
    EXPECT_TRUE(screenHasLine(terminal.engine(), "1048576")) << test_support::screenText(terminal.engine());
}

TEST_F(PtyChildTests, ExitCodeIsReportedAndTheScreenStays) {
    ScopedEnvironmentVariable shell("SHELL", "/bin/sh");
    TerminalEmulator terminal;
    start(terminal);
    typeLine(terminal.engine(), "echo 'last words'");
    waitForLine(terminal, "last words");
    typeLine(terminal.engine(), "exit 3");
    // Reads on until the child is gone; what was drawn before must survive that, which the next
    // check looks at.
    EXPECT_EQ(runTerminalToExit(terminal), 3);
    EXPECT_TRUE(screenHasLine(terminal.engine(), "last words"));
    EXPECT_FALSE(terminal.isChildRunning());
}

// Linux passes what a child writes to the terminal on a kernel worker; a read that does not wait for it takes
// what has arrived, and tells an empty terminal from one that has nothing more to say.
TEST_F(PtyChildTests, ReadWithoutWaitingTakesOnlyWhatHasArrived) {
    // Silent until it reads a line; the terminal's echo of that line comes before the answer.
    ScopedEnvironmentVariable shell(
        "SHELL", script("sh", "read line\nprintf '%s\\n' \"$line-streamed\"\nexec /bin/sleep 60\n").native());
    // The script's last step replaces the shell with a long sleep, so the terminal stays open for
    // the whole test.
    TerminalEmulator terminal;
    start(terminal);
    const PtyReadBudget withoutWaiting{.waitForTransfer = false};
    // The same silent terminal gives two answers: a read that does not wait can say only that
    // nothing is there now, while a waiting read can say that nothing is on its way either.
    EXPECT_EQ(terminal.readOutput(withoutWaiting), PtyReadOutcome::bufferEmpty);
    EXPECT_EQ(terminal.readOutput(), PtyReadOutcome::drained);

    typeLine(terminal.engine(), "x");
    // Gathers the outcome of each read in the loop, so one wrong claim among many reads is still
    // found afterwards.
    std::set<PtyReadOutcome> outcomes;
    const auto deadline = std::chrono::steady_clock::now() + test_support::terminalWait;
    while (!screenHasLine(terminal.engine(), "x-streamed") && std::chrono::steady_clock::now() < deadline) {
        outcomes.insert(terminal.readOutput(withoutWaiting));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(screenHasLine(terminal.engine(), "x-streamed"))
        << test_support::screenText(terminal.engine());
    // A read that did not wait cannot know that the child has nothing more to say, so it may not
    // claim it.
    EXPECT_EQ(outcomes.count(PtyReadOutcome::drained), 0u);
    EXPECT_EQ(outcomes.count(PtyReadOutcome::childSideClosed), 0u);
    terminal.terminate();
}

// This process opens the listed folder, so the listing adds no entry to the child's own. The
// iterator throws for a pid that has gone.
std::set<std::string> openDescriptors(pid_t pid) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        names.insert(entry.path().filename().native());
    }
    return names;
}

// The arguments in cmdline are separated by NUL bytes, so reading up to the first one gives the
// program's name; for a process that has gone the result is empty.
std::string commandLine(pid_t pid) {
    std::ifstream stream("/proc/" + std::to_string(pid) + "/cmdline");
    std::string text;
    std::getline(stream, text, '\0');
    return text;
}

TEST_F(PtyChildTests, ChildHoldsOnlyItsTerminalAndIsReapedAfterTerminate) {
    ScopedEnvironmentVariable shell("SHELL", script("sh", "exec /bin/sleep 60\n").native());
    TerminalEmulator first;
    start(first);
    // Started while the first terminal is open in this process: a descriptor of it that leaked
    // into the child would show up beside 0, 1 and 2.
    TerminalEmulator second;
    start(second);
    const pid_t pid = second.child()->pid();
    // exec keeps the pid, so the changed name tells that the script's shell has been replaced by
    // the sleep.
    ASSERT_TRUE(pumpTerminalUntil(second, [&] { return commandLine(pid) == "/bin/sleep"; }));
    // The new program's name shows a moment before exec has closed the close-on-exec descriptors.
    const std::set<std::string> standardStreams{"0", "1", "2"};
    EXPECT_TRUE(pumpTerminalUntil(
        second, [&] { return openDescriptors(pid) == standardStreams; }, std::chrono::seconds(3)))
        << openDescriptors(pid).size() << " descriptors open";

    // Stays empty until the notification arrives. An end by signal is reported as 128 plus its
    // number, so 129 for SIGHUP or 143 for SIGTERM.
    std::optional<int> exitCode;
    second.setNotifications({.childExited = [&exitCode](int code) { exitCode = code; }});
    second.terminate();
    // Signal 0 is not delivered, it only asks whether the pid exists. A child that has ended but
    // was not waited for still exists, so ESRCH proves that it was reaped.
    EXPECT_TRUE(pumpTerminalUntil(
        second, [&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }, std::chrono::seconds(5)));
    // The closed terminal hangs up the shell before SIGTERM arrives; either signal ends it.
    EXPECT_TRUE(exitCode == 128 + SIGHUP || exitCode == 128 + SIGTERM) << exitCode.value_or(-1);
    first.terminate();
    EXPECT_TRUE(pumpTerminalUntil(first, [&] { return first.child()->exitCode().has_value(); }));
}

TEST(PtyChildStartTests, TextWithNulIsRefusedBeforeAnythingStarts) {
    // The length is given because a string built from the literal alone would stop at the NUL and
    // hold just A=1; with 5 it holds A, =, 1, NUL and B.
    PtyChildRequest request{{"/bin/sh", "-sh", {std::string("A=1\0B", 5)}}, "/", {80, 24}};
    try {
        PtyChild child(request);
        // Reached only when the constructor returns; it records a failure and leaves the test
        // without passing through the catch.
        FAIL() << "started";
    } catch (const TerminalError& error) {
        EXPECT_EQ(error, TerminalError(TerminalErrorCase::unusableStartText, EINVAL));
        EXPECT_STREQ(error.what(), "cannot pass a text holding a NUL byte to the shell");
    }
}

} // namespace
} // namespace zentik

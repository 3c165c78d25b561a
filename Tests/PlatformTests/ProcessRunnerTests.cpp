/*
 * Runs real child processes, mostly small /bin/sh scripts, and checks what the runner returns:
 * exit status, bytes of both output streams, or a launch error. The helpers build a request that
 * passes file paths as shell arguments, and produce repeatable random bytes to send through the
 * pipes. Other tests change the environment or signal handling of the test process, because a
 * child inherits from both, and restore it through scoped objects.
 */
#include "Platform/ProcessRunner.hpp"

#include "Platform/Files.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::ScopedEnvironmentVariable;
using test_support::TemporaryFolder;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Every byte value, NUL and invalid UTF-8 included, in a repeatable order.
std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed) {
    // The standard fixes this generator's output for a given seed, so a failure can be repeated
    // with the same bytes.
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(generator() & 0xFF);
    }
    return bytes;
}

// `/bin/sh -c <script>` with "$1", "$2", ... taken from `arguments`.
ProcessRequest shell(const std::string& script, const std::vector<std::string>& arguments = {}) {
    ProcessRequest request;
    request.program = "/bin/sh";
    // With -c, the shell takes the first argument after the script as $0. The extra "sh" fills
    // that place, so the caller's arguments start at $1.
    request.arguments = {"-c", script, "sh"};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    return request;
}

// Restores the caller's handling of a signal at the end of the scope.
class ScopedSignalHandler {
  public:
    ScopedSignalHandler(int signal, void (*handler)(int))
        : signal_(signal), old_(std::signal(signal, handler)) {}
    ~ScopedSignalHandler() { std::signal(signal_, old_); }
    // A copy would restore the old handler a second time, possibly over one installed in between.
    ScopedSignalHandler(const ScopedSignalHandler&) = delete;
    ScopedSignalHandler& operator=(const ScopedSignalHandler&) = delete;

  private:
    int signal_;
    void (*old_)(int);
};

struct TwoStreamCase {
    const char* name;
    const char* script;
};

// Carries no state of its own; it lets one test body run for each order of writing.
class ProcessRunnerBothStreams : public ::testing::TestWithParam<TwoStreamCase> {};

// Each stream is larger than a pipe's buffer, so a runner that reads one stream to its end before the other
// waits forever on a child blocked writing the other.
TEST_P(ProcessRunnerBothStreams, TwoHundredKilobytesOnEachStreamArriveIntact) {
    const TemporaryFolder folder;
    // Different seeds give the two streams different contents, so swapped or mixed streams would
    // fail the comparison.
    const std::vector<std::uint8_t> outputBytes = randomBytes(200 * 1024, 1);
    const std::vector<std::uint8_t> errorBytes = randomBytes(200 * 1024, 2);
    writeFileAtomically(folder.path() / "out", outputBytes);
    writeFileAtomically(folder.path() / "err", errorBytes);

    const ProcessResult result = runProcess(
        shell(GetParam().script, {(folder.path() / "out").native(), (folder.path() / "err").native()}));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.standardOutput == outputBytes);
    EXPECT_TRUE(result.standardError == errorBytes);
}

// The third script writes both streams at once: the first cat runs in the background, and wait
// keeps the shell alive until it has finished. The name field becomes the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Orders, ProcessRunnerBothStreams,
                         ::testing::Values(TwoStreamCase{"OutputFirst", "cat \"$1\"; cat \"$2\" >&2"},
                                           TwoStreamCase{"ErrorFirst", "cat \"$2\" >&2; cat \"$1\""},
                                           TwoStreamCase{"Together", "cat \"$2\" >&2 & cat \"$1\"; wait"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessRunnerTest, TwentyMegabytesOnStandardOutputArriveIntact) {
    const TemporaryFolder folder;
    const std::vector<std::uint8_t> bytes = randomBytes(20 * 1024 * 1024, 3);
    writeFileAtomically(folder.path() / "big", bytes);

    const ProcessResult result = runProcess(shell("cat \"$1\"", {(folder.path() / "big").native()}));
    EXPECT_EQ(result.status, 0);
    // Checked apart from the contents, so lost data shows up as a byte count.
    EXPECT_EQ(result.standardOutput.size(), bytes.size());
    EXPECT_TRUE(result.standardOutput == bytes);
    EXPECT_TRUE(result.standardError.empty());
}

// "$$" is the shell's own process id, so the last two scripts end the direct child by a signal.
// That is reported as 128 plus the signal number: 137 for SIGKILL (9) and 143 for SIGTERM (15).
TEST(ProcessRunnerTest, ExitStatusesAreKeptAndASignalIsNeverSuccess) {
    struct Row {
        const char* script;
        std::int32_t status;
    };
    const Row rows[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -KILL $$", 128 + SIGKILL},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(runProcess(shell(row.script)).status, row.status) << row.script;
    }
}

// A child that cannot be started must raise an error with the system's message, rather than return
// a result with some exit status.
TEST(ProcessRunnerTest, LaunchFailuresCarryTheSystemText) {
    const TemporaryFolder folder;
    struct Row {
        const char* name;
        ProcessRequest request;
        const char* text;
    };
    ProcessRequest missingFolder = shell("exit 0");
    missingFolder.workingFolder = folder.path() / "missing";
    ProcessRequest missingProgram;
    missingProgram.program = folder.path() / "no-such-program";
    ProcessRequest folderAsProgram;
    folderAsProgram.program = folder.path();
    // The length is given because a string built from the literal alone would end at the NUL. The
    // eight characters include it, and an argument passed on as a C string would be cut to "echo
    // a".
    ProcessRequest nulInArgument = shell(std::string("echo a\0b", 8));

    const Row rows[] = {
        {"missing working folder", missingFolder, "No such file or directory"},
        {"missing program", missingProgram, "No such file or directory"},
        {"folder as program", folderAsProgram, "Permission denied"},
        {"NUL inside an argument", nulInArgument, "Invalid argument"},
    };
    for (const Row& row : rows) {
        try {
            runProcess(row.request);
            // Reached only when nothing was thrown; without it, a launch that wrongly succeeded
            // would pass unnoticed.
            ADD_FAILURE() << row.name << ": no error";
        } catch (const ProcessError& error) {
            EXPECT_EQ(error.errorCase(), ProcessErrorKind::launchFailed) << row.name;
            EXPECT_STREQ(error.what(), row.text) << row.name;
        }
    }
}

TEST(ProcessRunnerTest, TheChildRunsInTheWorkingFolderWithNothingOnStandardInput) {
    const TemporaryFolder folder;
    // cat copies standard input to the output, so any inherited input would appear after the
    // folder's path, or the child would wait for it.
    ProcessRequest request = shell("pwd; cat");
    request.workingFolder = folder.path();
    const ProcessResult result = runProcess(request);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standardOutput, bytesOf(folder.path().native() + "\n"));
}

TEST(ProcessRunnerTest, VariablesAreInheritedRemovedAndSet) {
    const ScopedEnvironmentVariable kept("ZENTIK_RUNNER_KEPT", "kept");
    const ScopedEnvironmentVariable removed("ZENTIK_RUNNER_REMOVED", "inherited");
    const ScopedEnvironmentVariable replaced("ZENTIK_RUNNER_REPLACED", "old");
    // Makes sure the variable is missing in the parent, so its value in the child can only come
    // from the request.
    const ScopedEnvironmentVariable absent("ZENTIK_RUNNER_ADDED", std::nullopt);

    // "${NAME-unset}" prints "unset" only when the variable does not exist, so a removed variable
    // differs from an empty one. The final grep counts the definitions of the replaced variable in
    // the child's environment.
    ProcessRequest request =
        shell("printf '%s|%s|%s|%s|' \"${ZENTIK_RUNNER_KEPT-unset}\" "
              "\"${ZENTIK_RUNNER_REMOVED-unset}\" \"${ZENTIK_RUNNER_REPLACED-unset}\" "
              "\"${ZENTIK_RUNNER_ADDED-unset}\"; env | grep -c '^ZENTIK_RUNNER_REPLACED='");
    // The second name is not set by the test; asking to remove it must not make the run fail.
    request.removedVariables = {"ZENTIK_RUNNER_REMOVED", "ZENTIK_RUNNER_NEVER_SET"};
    // The value "a=b" shows that only the first equals sign separates a name from its value.
    request.setVariables = {{"ZENTIK_RUNNER_REPLACED", "new value"}, {"ZENTIK_RUNNER_ADDED", "a=b"}};

    const ProcessResult result = runProcess(request);
    EXPECT_EQ(result.status, 0);
    // One definition of the replaced variable, not the inherited one beside the new one.
    EXPECT_EQ(result.standardOutput, bytesOf("kept|unset|new value|a=b|1\n"));
}

TEST(ProcessRunnerTest, DiscardedStandardErrorIsNotReturned) {
    ProcessRequest request = shell("echo out; echo err >&2");
    request.standardError = StandardErrorHandling::discard;
    const ProcessResult result = runProcess(request);
    EXPECT_EQ(result.standardOutput, bytesOf("out\n"));
    EXPECT_TRUE(result.standardError.empty());
}

// A caller that ignores SIGPIPE must not pass that on: `yes` would then report a broken pipe instead of
// ending quietly when `head` stops reading.
TEST(ProcessRunnerTest, TheChildGetsTheDefaultBrokenPipeHandling) {
    // An ignored signal stays ignored across exec, while a handler function would be reset to the
    // default, so SIG_IGN is the case that can leak into the child.
    const ScopedSignalHandler ignored(SIGPIPE, SIG_IGN);
    const ProcessResult result = runProcess(shell("yes | head -c 4"));
    // A pipeline's status is that of its last command, here head, so the end of yes by SIGPIPE
    // does not show in it.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standardOutput, bytesOf("y\ny\n"));
    EXPECT_EQ(std::string(result.standardError.begin(), result.standardError.end()), "");
}

} // namespace
} // namespace zentik

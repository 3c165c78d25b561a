/*
 * Runs the workspace service, the tool's commands and the wrapper script against real folders, git
 * repositories and child processes. The first tests set up a damaged or misleading workspace, with
 * symbolic links, a broken repository under a colon folder or a wrapper that can find itself, and
 * check both the reported result and what is left on disk. The last one starts the built tool as
 * two parallel series of processes on one workspace, then compares the printed hashes, the commit
 * messages and the committed documents. The sandbox or temporary folder of a test owns the files
 * it creates.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/DocumentQuarantine.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Support/GitSandbox.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
#include "ToolProcess.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/GitWorkspace.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zentik::test_support {
namespace {

namespace fs = std::filesystem;
using test_support::commitAll;
using test_support::commitCount;
using test_support::git;
using test_support::GitSandbox;
using test_support::readBytes;
using test_support::writeTextFile;

// Descends into subfolders and gives names relative to the folder, in whatever order the file
// system lists them. The caller expects a single name; a comparison of several would need sorting
// first.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).native());
    }
    return names;
}

// A workspace whose `.zentik` paths are links to a folder outside it: whatever the service does there, the
// outside folder stays as it was and the refused write names the link.
TEST(LinksInWorkspace, NothingIsWrittenThroughALinkBelowTheRoot) {
    GitSandbox sandbox;
    const fs::path root = sandbox.makeFolder("Deck");
    const fs::path outside = sandbox.makeFolder("outside");
    writeTextFile(outside / "keep.txt", "outside\n");
    const ZentikWorkspaceService service;
    // The link is a path below the root. linkToFile chooses whether it points at keep.txt or at
    // the outside folder, and the action is the call that must run into it.
    struct Row {
        std::string link;
        bool linkToFile;
        std::function<void()> action;
    };
    // The actions hold references to the sandbox paths and the service and run later, once per
    // row, after the root has been rebuilt. What an action needs beyond AGENTS.md it must
    // therefore create itself.
    const auto open = [&] { service.openWorkspace(root); };
    const auto updateGuidance = [&] { service.applyAgentGuidanceUpdate(ZentikWorkspace(root)); };
    // An unreadable HEAD gives the service a repository to repair, which leads it to the link at
    // .zentik/git-recovery.
    const auto repair = [&] {
        fs::create_directories(root / ".git");
        writeTextFile(root / ".git/HEAD", "garbage\n");
        service.repairGitTracking(ZentikWorkspace(root));
    };
    const auto quarantine = [&] {
        writeTextFile(root / "deck.zentik", "{}");
        document_recovery::quarantineBrokenDocument(root / "deck.zentik", root, "deck.zentik",
                                                    "2026-01-01T00-00-00Z");
    };
    // The tool's critique writes its patch below `.zentik/patches` beside the document.
    const auto critique = [&] {
        ZentikProject project;
        project.schemaVersion = "0.1";
        project.metadata.title = "Deck";
        project.metadata.appVersion = "0.1";
        project.document = test_support::minimalValid();
        ZentikProjectCodec{}.write(project, root / "deck.zentik");
        std::ostringstream printed;
        cli::CLIContext context{root, printed};
        cli::brandCritique({"--document", "deck.zentik", "--page", "page-1"}, context);
    };
    // The same action appears with links at several depths, because a link can stand at any
    // component of the path being written: .zentik itself, a folder inside it, or the final file.
    const std::vector<Row> rows = {
        {".zentik", false, open},
        {".zentik/tools", false, open},
        {".zentik/patches", false, open},
        {".zentik/tools/zentik", true, open},
        {".zentik/skills", false, updateGuidance},
        {".zentik/guidance-backups", false, updateGuidance},
        {".zentik/git-recovery", false, repair},
        {".zentik/recovery", false, quarantine},
        {".zentik", false, critique},
        {".zentik/patches", false, critique},
        {".zentik/patches/critique-comments.patch.json", true, critique},
    };
    for (const Row& row : rows) {
        // Removing the tree deletes a link left by the previous row without following it, so the
        // outside folder survives from row to row.
        fs::remove_all(root);
        fs::create_directories(root);
        writeTextFile(root / "AGENTS.md", "old guidance\n");
        // Creates real folders above the link, so that the link is the only unusual component. For
        // ".zentik" the parent is the root itself; for ".zentik/tools/zentik" it is a real
        // .zentik/tools.
        fs::create_directories((root / row.link).parent_path());
        fs::create_symlink(row.linkToFile ? outside / "keep.txt" : outside, root / row.link);

        // Stays empty when the action throws nothing, which then fails the comparison of the
        // message below. An exception of another type leaves the loop and fails the test.
        std::string message;
        try {
            row.action();
        } catch (const FileError& error) {
            message = error.what();
        }

        const fs::path target = row.linkToFile ? outside / "keep.txt" : outside;
        EXPECT_EQ(message, "Could not write '" + (root / row.link).native() +
                               "': it is a symbolic link to '" + target.native() + "'")
            << row.link;
        // A file created outside, even with keep.txt untouched, would show up as a second name.
        EXPECT_EQ(namesIn(outside), std::vector<std::string>{"keep.txt"}) << row.link;
        EXPECT_EQ(readBytes(outside / "keep.txt"), "outside\n") << row.link;
        // The link must also still be a link: replacing it with a real file or folder would keep
        // the outside intact but destroy what the user had set up.
        EXPECT_TRUE(fs::is_symlink(root / row.link)) << row.link;
    }
}

// GIT_CEILING_DIRECTORIES is split at ':', so a ceiling cannot protect a workspace below such a folder.
TEST(ColonInParentFolder, ABrokenRepositoryIsNeverTakenForTheEnclosingOne) {
    GitSandbox sandbox;
    // The enclosing repository is a healthy one with a commit, so a git command that climbs out of
    // the broken workspace would succeed there instead of failing.
    const fs::path outer = sandbox.makeFolder("a:b/outer");
    writeTextFile(outer / "readme.txt", "outer\n");
    git(outer, {"init", "-q"});
    commitAll(outer, "outer start");
    const fs::path root = sandbox.makeFolder("a:b/outer/ws");
    writeTextFile(root / "notes.txt", "mine\n");
    fs::create_directories(root / ".git");
    // Git does not accept a .git folder with such a HEAD as a repository and goes on looking in
    // the parent folders, where it would find outer.
    writeTextFile(root / ".git/HEAD", "garbage\n");
    const ZentikWorkspaceService service;

    const std::optional<ZentikGitTrackingIssue> issue = service.gitTrackingIssue(ZentikWorkspace(root));
    ASSERT_TRUE(issue.has_value());
    EXPECT_EQ(issue->kind, ZentikGitTrackingIssue::Kind::repositoryBroken);
    // The tool's own lookup must report no repository here; an answer naming outer would send
    // later commits to the wrong place.
    EXPECT_EQ(cli::GitWorkspace::find(root), std::nullopt);

    EXPECT_EQ(service.repairGitTracking(ZentikWorkspace(root)), std::nullopt);
    // The repair makes a commit, and these checks show where it went: outer keeps its single
    // commit and sees ws only as an untracked folder, while ws is now its own top level with one
    // commit that contains notes.txt.
    EXPECT_EQ(commitCount(outer), 1);
    EXPECT_EQ(git(outer, {"status", "--porcelain", "--untracked-files=normal"}), "?? ws/\n");
    EXPECT_EQ(git(root, {"rev-parse", "--show-toplevel"}), root.native() + "\n");
    EXPECT_EQ(commitCount(root), 1);
    EXPECT_EQ(git(root, {"ls-files", "notes.txt"}), "notes.txt\n");
}

// Runs the wrapper with a bounded time: a wrapper that starts itself forever is killed and fails the row
// instead of hanging the suite.
ProcessResult runWrapperBounded(const fs::path& wrapper, const fs::path& folder,
                                std::vector<std::pair<std::string, std::string>> variables) {
    ProcessRequest request;
    request.program = "/usr/bin/env";
    // When the twenty seconds run out, timeout exits with 124, which the caller can tell from the
    // 127 it expects of a wrapper that gave up by itself.
    request.arguments = {"timeout", "20", "bash", wrapper.native(), "--version"};
    request.workingFolder = folder;
    request.setVariables = std::move(variables);
    request.removedVariables = {"ZENTIK_CLI", "ZENTIK_WRAPPER_SEEN"};
    return runProcess(request);
}

TEST(WrapperLoop, AWrapperNeverStartsItselfOrACopyAgain) {
    // These absolute paths cannot be hidden by changing HOME or PATH, so the test has to be
    // skipped when one of them is executable.
    for (const char* fixed : {"/usr/local/bin/zentik", "/home/linuxbrew/.linuxbrew/bin/zentik"}) {
        if (::access(fixed, X_OK) == 0) {
            GTEST_SKIP() << "a zentik in a fixed location answers before the loop could happen";
        }
    }
    test_support::TemporaryFolder folder;
    const fs::path root = folder.path() / "Deck";
    const fs::path home = folder.path() / "home";
    fs::create_directories(root);
    ZentikWorkspaceService::writeAgentToolFiles(root);
    const fs::path wrapper = root / ".zentik/tools/zentik";
    const fs::path copy = home / ".local/bin/zentik";
    fs::create_directories(copy.parent_path());
    // The copy has the same content at another path, so a wrapper that only compared its own path
    // with the candidate would still start it.
    fs::copy_file(wrapper, copy);
    // Replaces the PATH of whoever runs the tests, which might lead to an installed zentik, but
    // still lets env find timeout and bash.
    const std::string systemPath = "/usr/bin:/bin";
    struct Row {
        std::string name;
        std::vector<std::pair<std::string, std::string>> variables;
    };
    // The rows differ in the way that leads back to the wrapper: through ZENTIK_CLI alone, with a
    // HOME that has no copy; through the copy below HOME; and through PATH and ZENTIK_CLI
    // together, where wrapper and copy could start each other in turn.
    const std::vector<Row> rows = {
        {"ZENTIK_CLI names the wrapper",
         {{"HOME", folder.path().native()}, {"ZENTIK_CLI", wrapper.native()}}},
        {"a copy in ~/.local/bin", {{"HOME", home.native()}}},
        {"tools folder on PATH, ZENTIK_CLI names the copy",
         {{"HOME", home.native()},
          {"ZENTIK_CLI", copy.native()},
          {"PATH", (root / ".zentik/tools").native() + ":" + systemPath}}},
    };
    for (const Row& row : rows) {
        std::vector<std::pair<std::string, std::string>> variables = row.variables;
        // Only a row without a PATH of its own gets the plain one; the last row has already put
        // the tools folder in front of it.
        if (std::none_of(variables.begin(), variables.end(),
                         [](const auto& item) { return item.first == "PATH"; })) {
            variables.emplace_back("PATH", systemPath);
        }
        const ProcessResult result = runWrapperBounded(wrapper, root, variables);
        // 127 is the shell's usual status for a command that was not found. Together with the
        // message it shows that the wrapper ended its search instead of being stopped.
        EXPECT_EQ(result.status, 127) << row.name;
        const std::string error(result.standardError.begin(), result.standardError.end());
        EXPECT_TRUE(error.starts_with("Zentik CLI is not available.\n")) << row.name << ": " << error;
    }
}

// Two agents applying patches to one workspace at the same time.

struct RunningProgram {
    // Set back to -1 once an agent has no more runs, so that no process returned by wait can match
    // it.
    pid_t pid = -1;
    fs::path output;
};

// Standard output goes to the given file, emptied first so that text of an earlier run cannot be
// read as this one's, and standard error is discarded. The actions take effect in the child in the
// order added, so the output file is opened before the change of folder. The caller must wait for
// the process.
RunningProgram startProgram(const std::vector<std::string>& arguments, const fs::path& folder,
                            const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const RunningProgram program{spawnTool(arguments, actions), output};
    posix_spawn_file_actions_destroy(&actions);
    return program;
}

// A final line break does not add an empty line: "a\nb\n" gives "a" and "b", and so does "a\nb",
// where the missing break is replaced by the end of the text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The title goes into the JSON unescaped, so it must not contain quotes, backslashes or control
// characters; labels such as "left-7" do not.
std::string titlePatch(const std::string& title) {
    return R"({"summary":"Title","operations":[{"op":"updateText","targetId":"project-title","text":")" +
           title + R"("}]})";
}

TEST(ConcurrentPatchRuns, EveryCommitHoldsItsOwnRunsChange) {
    GitSandbox sandbox;
    const ZentikWorkspaceService service;
    const fs::path root = service.createProject("Deck", sandbox.path()).workspace.rootURL;
    git(root, {"init", "-q"});
    commitAll(root, "start");
    const std::vector<std::string> agents{"left", "right"};
    for (const std::string& agent : agents) {
        // All forty patches exist before the first run starts, so the loop below only has to start
        // processes.
        for (int round = 0; round < 20; ++round) {
            const std::string label = agent + "-" + std::to_string(round);
            writeTextFile(root / ".zentik/patches" / (label + ".json"), titlePatch(label));
        }
    }

    // Each agent starts its next run as soon as its previous one has ended, so two runs are always under way.
    // Leak checking is left to the other tests: it only slows each start of the instrumented tool.
    test_support::ScopedEnvironmentVariable quickExit("ASAN_OPTIONS", "detect_leaks=0");
    const auto label = [&](std::size_t agent, int round) {
        return agents[agent] + "-" + std::to_string(round);
    };
    // The label names the patch file, is the title the patch sets and is the commit message, which
    // lets the checks below match a commit with its run. The output file is shared by the runs of
    // one agent, which is possible because they follow one another.
    const auto start = [&](std::size_t agent, int round) {
        return startProgram({"patch", "apply", "--document", "deck.zentik", "--patch",
                             ".zentik/patches/" + label(agent, round) + ".json", "--message",
                             label(agent, round)},
                            root, sandbox.path() / (agents[agent] + ".out"));
    };
    std::vector<RunningProgram> running{start(0, 0), start(1, 0)};
    std::vector<int> rounds{0, 0};
    std::set<std::string> printedHashes;
    while (rounds[0] < 20 || rounds[1] < 20) {
        int status = 0;
        // Returns whichever child ends first, so the agent has to be found from the process
        // number. The index is the same in agents, running and rounds.
        const pid_t ended = ::wait(&status);
        ASSERT_GT(ended, 0);
        const std::size_t agent = running[0].pid == ended ? 0 : 1;
        ASSERT_EQ(running[agent].pid, ended);
        const std::string run = label(agent, rounds[agent]);
        // Serialised runs all succeed; a run that reports success names its own commit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
        const std::string printed = readBytes(running[agent].output);
        const std::string prefix = "Zentik patch applied and committed ";
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && printed.starts_with(prefix)) {
            // Cuts off the prefix and the final line break, leaving the bare hash.
            const std::string hash = printed.substr(prefix.size(), printed.size() - prefix.size() - 1);
            // Inserting fails for a hash seen before, which would mean that two runs claimed the
            // same commit.
            EXPECT_TRUE(printedHashes.insert(hash).second) << run << " printed another run's " << hash;
            EXPECT_EQ(git(root, {"log", "-1", "--format=%s", hash}), run + "\n") << run;
        }
        if (++rounds[agent] < 20) {
            running[agent] = start(agent, rounds[agent]);
        } else {
            running[agent].pid = -1;
        }
    }
    // Every checkpoint's file says what its message says.
    for (const std::string& line : linesOf(git(root, {"log", "--format=%H %s", "-n", "40"}))) {
        const std::string hash = line.substr(0, line.find(' '));
        const std::string message = line.substr(line.find(' ') + 1);
        EXPECT_NE(git(root, {"show", hash + ":deck.zentik"}).find("\"text\": \"" + message + "\""),
                  std::string::npos)
            << message;
    }
    // One starting commit and twenty for each of the two agents.
    EXPECT_EQ(commitCount(root), 41);
}

} // namespace
} // namespace zentik::test_support

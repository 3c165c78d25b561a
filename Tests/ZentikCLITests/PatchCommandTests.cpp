/*
 * Runs the patch subcommands through the command line in a sandbox workspace and compares printed
 * text, exit codes, file bytes and Git state with what is expected. The fixture writes one valid
 * document and three patches before each test; a test then alters the workspace, calls run, often
 * with arguments built by apply, and reads the results back. Rows of a table share one workspace,
 * so a refused row must leave it as it was for the next. Two tests put a fake git first on the
 * PATH to change a file between the command's read and its write. The last two tests do without
 * the fixture: one calls the guarded replacement directly, the other takes a new project from
 * creation to a committed patch.
 */
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "DesignPersistenceTests/ProjectTestSupport.hpp"
#include "ProjectFiles.hpp"

#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignLayout/LayoutErrors.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/PatchCommand.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// The expected texts here end without a newline; the tests add "\n" when they compare, so a
// constant that carried its own would break them.
const std::string patchUsage =
    "Usage: zentik patch validate --document <file.zentik> --patch <patch.json>\n"
    "       zentik patch apply --document <file.zentik> --patch <patch.json> --message <commit message>\n"
    "       zentik patch apply --document <file.zentik> --patch <patch.json> --out <candidate.zentik>";
const std::string missingOptions =
    "Patch commands require --document <file.zentik> and --patch <patch.json>.";
const std::string missingMessage = "Patch apply requires --message when writing the real document.";
// This text is printed without the "zentik: " prefix that noPage carries, so the two layout
// failures cannot share one way of building the expected line.
const std::string flatPage = "Page 'page-1' has non-positive resolved size.";
// Taken from the error object itself, so a new wording there needs no change here; only the prefix
// is fixed.
const std::string noPage = "zentik: " + std::string(LayoutError::missingPage().what());

// Patches against the minimal document, whose text-1 reads "Hello".
const std::string retitlePatch =
    R"({"summary":"Retitle","operations":[{"op":"updateText","targetId":"text-1","text":"Hi"}]})";
// The patch protocol refuses a page size below 1, but a document without pages cannot be laid out either.
const std::string unpagePatch =
    R"({"summary":"Unpage","operations":[{"op":"deleteNode","nodeId":"page-1"}]})";
// The JSON stops inside the operations array, so decoding fails before there is an operation to
// apply.
const std::string truncatedPatch = R"({"summary":"Retitle","operations":[)";

// Gets the expected wording by letting the decoder fail on the same bytes the command will read,
// so no parser message is copied into the tests. Bytes that decode record a test failure and yield
// an empty string.
std::string decodeFailureText(const std::string& bytes) {
    try {
        (void)AIPatchProcessor().decode(bytes);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "the patch decoded";
    return {};
}

// The first `git` on the PATH, found before a test puts a fake one in front of it.
fs::path realGit() {
    // With PATH unset the search covers /usr/bin alone.
    std::stringstream folders(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty entries, as in "/bin::/usr/bin", are skipped, so the search does not depend on the
        // current directory.
        if (!folder.empty() && ::access((fs::path(folder) / "git").c_str(), X_OK) == 0) {
            return fs::path(folder) / "git";
        }
    }
    // ADD_FAILURE does not leave the function, so a path is still needed for the caller.
    ADD_FAILURE() << "no git on the PATH";
    return "/usr/bin/git";
}

// Fields are initialized in the order they are declared: root_ is made by sandbox_, and document_
// and patches_ are built from root_. Moving one above what it uses would read an object that does
// not exist yet.
class PatchCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // The space in the name makes an unquoted or split path show up as a test failure.
    fs::path root_ = sandbox_.makeFolder("Work space");
    fs::path document_ = root_ / "Deck.zentik";
    fs::path patches_ = root_ / ".zentik/patches";

    // No repository is made here. Tests that need one call `git init` themselves or let a first
    // successful apply create it, which is why the others can check that `.git` is absent.
    void SetUp() override {
        writeValidProject(document_);
        writePatch("retitle.json", retitlePatch);
        writePatch("unpage.json", unpagePatch);
        writePatch("truncated.json", truncatedPatch);
    }

    void writePatch(const std::string& name, const std::string& text) const {
        writeTextFile(patches_ / name, text);
    }

    // The working folder is root_, so a relative argument such as "Deck.zentik" means root_ /
    // "Deck.zentik".
    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, root_);
    }

    // Takes a patch's file name inside `.zentik/patches` and puts the further options last:
    // apply("retitle.json", {"--out", "c.zentik"}) gives patch apply --document Deck.zentik
    // --patch .zentik/patches/retitle.json --out c.zentik. Without further options the command has
    // neither a message nor an output path, which is a case of its own.
    static CLIArguments apply(const std::string& patch, const CLIArguments& more = {}) {
        CLIArguments arguments{"patch",       "apply",   "--document",
                               "Deck.zentik", "--patch", ".zentik/patches/" + patch};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Reads through the codec rather than searching the bytes, so the file must also still be a
    // readable project. A node without text gives an empty string.
    std::string textOfText1(const fs::path& file) const {
        const ZentikProject project = ZentikProjectCodec{}.read(file);
        return project.document.node(NodeID("text-1")).value().authored.text.value_or("");
    }

    // A `git` in front of the real one that runs `action` (shell) first when called for `init`, which comes
    // after the command read the document and before it writes it.
    fs::path gitThatOnInit(const std::string& action) const {
        // The action is pasted into a shell `if`, so callers put single quotes around paths in it.
        // Every call, `init` included, then goes on to the real git through `exec` with its
        // arguments intact. The path of the real git is written into the script now, while PATH is
        // still unchanged; looking it up later would find this script and make it run itself. Both
        // tests that use it start without a repository.
        return makeFakeGit(sandbox_.makeFolder("bin"), "if [ \"$1\" = init ]; then " + action +
                                                           "; fi\nexec '" + realGit().native() +
                                                           "' \"$@\"\n");
    }
};

TEST_F(PatchCommandTest, MissingWordsAndOptionsAreUsageErrors) {
    struct Row {
        CLIArguments arguments;
        std::string standardError;
    };
    // The second row has an unknown subcommand and no --patch, and the missing option is what gets
    // reported: options are judged before the word. All rows exit with 2, the code for wrong
    // usage, while failures of the work itself exit with 1.
    const std::vector<Row> rows = {
        {{"patch"}, patchUsage},
        {{"patch", "frobnicate", "--document", "Deck.zentik"}, missingOptions},
        {{"patch", "validate", "--patch", ".zentik/patches/retitle.json"}, missingOptions},
        {{"patch", "apply", "--message", "m"}, missingOptions},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError + "\n") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
}

TEST_F(PatchCommandTest, ValidatePrintsTheAbsolutePatchPathAndWritesNothing) {
    const std::string before = readBytes(document_);
    // The fixture makes no `.zentik/tools` folder, so opening this path literally would fail. It
    // must be shortened as text first, to `.zentik/patches/retitle.json`, and the output shows
    // that short form made absolute.
    const CommandLineRun result = run({"patch", "validate", "--document", "./Deck.zentik", "--patch",
                                       ".zentik/tools/../patches/retitle.json"});
    EXPECT_EQ(result.standardOutput,
              "Zentik patch validation passed for " + (patches_ / "retitle.json").native() + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readBytes(document_), before);
    EXPECT_FALSE(fs::exists(root_ / ".git"));
}

TEST_F(PatchCommandTest, ApplyToACandidateWritesThatFileAloneDespiteABrokenSibling) {
    // An empty JSON object under a project name fails the workspace check, as other tests here
    // show. Writing a candidate has to pass beside it, because that route leaves the check out.
    writeTextFile(root_ / "Broken.zentik", "{}");
    const std::string before = readBytes(document_);

    // With both options given, --out decides: the candidate is written and nothing is committed.
    // The success line repeats the path as typed, not the absolute one.
    const CommandLineRun result = run(apply("retitle.json", {"--out", "candidate.zentik", "--message", "m"}));

    EXPECT_EQ(result.standardOutput, "Zentik patch applied to candidate.zentik\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(textOfText1(root_ / "candidate.zentik"), "Hi");
    EXPECT_EQ(readBytes(document_), before);
    // Comparing the full listing also proves that no `.git` folder and no temporary file appeared.
    // Directory order is unspecified, hence the sort; by byte value the dot comes first, then
    // capitals, then small letters.
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(root_)) {
        entries.push_back(entry.path().filename().native());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{".zentik", "Broken.zentik", "Deck.zentik", "candidate.zentik"}));
    EXPECT_FALSE(fs::exists(root_ / ".zentik/git-managed"));
}

TEST_F(PatchCommandTest, ACandidateInAMissingFolderFailsAndCreatesNothing) {
    const CommandLineRun result = run(apply("retitle.json", {"--out", "Drafts/candidate.zentik"}));
    EXPECT_EQ(result.standardOutput, "");
    // Only the prefix is compared; the rest of the message is left open.
    EXPECT_TRUE(result.standardError.starts_with("zentik: ")) << result.standardError;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(root_ / "Drafts"));
}

TEST_F(PatchCommandTest, ACandidateAWriteWouldDestroyIsRefused) {
    const std::string before = readBytes(document_);
    struct Row {
        std::string out;
        std::string message;
    };
    // Both spellings of the document must be recognized as the same file, so comparing the typed
    // text would not do. The folder refusals carry the "zentik: " prefix and the others do not.
    // "Drafts/" does not exist, yet its final slash alone makes it a folder, and the message shows
    // it without the slash. The loop adds the shared ending to each message.
    const std::vector<Row> rows = {
        {"Deck.zentik", "Output path is the document being read: " + document_.native()},
        {"./Deck.zentik", "Output path is the document being read: " + document_.native()},
        {"/dev/null", "Output path exists and is not a regular file: /dev/null"},
        {".zentik", "zentik: Output path names a folder, not a file: " + (root_ / ".zentik").native()},
        {"Drafts/", "zentik: Output path names a folder, not a file: " + (root_ / "Drafts").native()},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(apply("retitle.json", {"--out", row.out}));
        EXPECT_EQ(result.standardOutput, "") << row.out;
        EXPECT_EQ(result.standardError, row.message + ". Nothing was written.\n") << row.out;
        EXPECT_EQ(result.exitCode, 1) << row.out;
    }
    EXPECT_EQ(readBytes(document_), before);
    // A writer that renames a temporary file over its target would have turned the device into a
    // regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists(root_ / "Drafts"));
}

// A document not named as a project is a place where the workspace check finds no project file, beside
// other projects or alone, so committing it ends there; even a patch that cannot be read comes second.
TEST_F(PatchCommandTest, CommittingAFileNotNamedAsAProjectFindsNoProjectFiles) {
    // design.json lies beside the valid Deck.zentik, while notes.txt has no project next to it.
    // Both must give the same answer, so a good neighbour does not make up for the document's own
    // name.
    fs::copy_file(document_, root_ / "design.json");
    const fs::path notes = sandbox_.makeFolder("Notes");
    fs::copy_file(document_, notes / "notes.txt");
    writeTextFile(notes / "ok.json", retitlePatch);
    struct Row {
        fs::path folder;
        CLIArguments arguments;
        fs::path document;
    };
    // The first row names a patch that does not exist. The expected error is still the one about
    // project files, which fixes the order of the two checks.
    const std::vector<Row> rows = {
        {root_,
         {"patch", "apply", "--document", "design.json", "--patch", ".zentik/patches/missing.json",
          "--message", "m"},
         root_ / "design.json"},
        {notes,
         {"patch", "apply", "--document", "notes.txt", "--patch", "ok.json", "--message", "m"},
         notes / "notes.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.document);
        const std::string before = readBytes(row.document);

        const CommandLineRun result = runCommandLineCapturing(commands(), row.arguments, row.folder);

        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, "No .zentik files found in " + row.document.native() + ".\n");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(readBytes(row.document), before);
        EXPECT_FALSE(fs::exists(row.folder / ".git"));
        // Only the notes folder can be checked for this, in both rows: root_ has a `.zentik`
        // folder from the start because the patches lie in it.
        EXPECT_FALSE(fs::exists(notes / ".zentik"));
    }
    // Checking, or writing a candidate, works on any name.
    EXPECT_EQ(
        run({"patch", "validate", "--document", "design.json", "--patch", ".zentik/patches/retitle.json"})
            .exitCode,
        0);
    EXPECT_EQ(run({"patch", "apply", "--document", "design.json", "--patch", ".zentik/patches/retitle.json",
                   "--out", "candidate.zentik"})
                  .exitCode,
              0);
}

// The workspace check takes every entry named as a project: a dangling link under such a name fails it.
TEST_F(PatchCommandTest, ApplyChecksEveryEntryNamedAsAProject) {
    // The capital letters matter as well: the extension is matched without regard to case, so
    // Old.ZENTIK counts as a project.
    fs::create_symlink(root_ / "gone.zentik", root_ / "Old.ZENTIK");
    const std::string before = readBytes(document_);

    const CommandLineRun result = run(apply("retitle.json", {"--message", "m"}));

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Zentik workspace validation failed:\n" +
                                        (root_ / "Old.ZENTIK").native() + ": " +
                                        codecFailureText(root_ / "Old.ZENTIK") + "\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(readBytes(document_), before);
    EXPECT_FALSE(fs::exists(root_ / ".git"));
}

TEST_F(PatchCommandTest, ApplyChecksTheWorkspaceBeforeReadingThePatch) {
    writeTextFile(root_ / "Broken.zentik", "{}");
    // The patch file does not exist, so a command that read it first would complain about that
    // instead of Broken.zentik.
    const CommandLineRun result = run(apply("missing.json", {"--message", "m"}));
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Zentik workspace validation failed:\n" +
                                        (root_ / "Broken.zentik").native() + ": " +
                                        codecFailureText(root_ / "Broken.zentik") + "\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST_F(PatchCommandTest, AMissingOrBlankMessageFailsOnlyAfterEveryCheck) {
    const std::string before = readBytes(document_);
    struct Row {
        CLIArguments arguments;
        std::string standardError;
        int exitCode;
    };
    // The first message holds only white space, including the ideographic space U+3000, so
    // trimming ASCII blanks alone would let it through as a message. The last two rows lack a
    // usable message too, but their patch fails to lay out or to decode, and that failure is
    // reported with exit code 1. The message is therefore judged last, with code 2, once the patch
    // is known to work.
    const std::vector<Row> rows = {
        {apply("retitle.json", {"--message", " \t\n\u3000 "}), missingMessage, 2},
        {apply("retitle.json"), missingMessage, 2},
        {apply("unpage.json", {"--message", "  "}), noPage, 1},
        {apply("truncated.json"), "zentik: " + decodeFailureText(truncatedPatch), 1},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError + "\n") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << testing::PrintToString(row.arguments);
    }
    EXPECT_EQ(readBytes(document_), before);
    EXPECT_FALSE(fs::exists(root_ / ".git"));
    EXPECT_FALSE(fs::exists(root_ / ".zentik/git-managed"));
}

TEST_F(PatchCommandTest, ApplyOutsideARepositoryCreatesOneCommitOfMarkerAndDocument) {
    // The blanks and the newline around the message are trimmed before the commit: the log below
    // holds just "add hero".
    const CommandLineRun result = run(apply("retitle.json", {"--message", "  add hero \n"}));

    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // The output of rev-parse ends in a newline, so none is added here.
    EXPECT_EQ(result.standardOutput,
              "Zentik patch applied and committed " + git(root_, {"rev-parse", "--short", "HEAD"}));
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(git(root_, {"show", "--name-only", "--format=", "HEAD"}), ".zentik/git-managed\nDeck.zentik\n");
    // The first two fields are author and committer, both "Zentik", so the commit does not take
    // its name from the user's Git settings. Of the two newlines, one ends the message body and
    // one ends the log entry.
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%an|%cn|%B"}), "Zentik|Zentik|add hero\n\n");
    EXPECT_EQ(fs::file_size(root_ / ".zentik/git-managed"), 52U);
    EXPECT_EQ(textOfText1(document_), "Hi");
    // The patch files stay untracked, which shows that the command stages the marker and the
    // document by path and not the whole folder. Without --untracked-files=all, Git would shorten
    // the three lines to their folder.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=all"}),
              "?? .zentik/patches/retitle.json\n"
              "?? .zentik/patches/truncated.json\n"
              "?? .zentik/patches/unpage.json\n");
}

TEST_F(PatchCommandTest, APatchThatChangesNothingHasNothingToCommit) {
    // This run creates the repository and sets the text to "Hi". The same patch then gives the
    // text already committed, so the second run finds no difference, exits with 1 and adds no
    // commit.
    ASSERT_EQ(run(apply("retitle.json", {"--message", "first"})).exitCode, 0);

    const CommandLineRun again = run(apply("retitle.json", {"--message", "again"}));

    EXPECT_EQ(again.standardOutput, "");
    EXPECT_EQ(again.standardError, "No changes to commit.\n");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(PatchCommandTest, ADocumentFailingThePipelineBeforeOrAfterThePatchIsNeverWritten) {
    writeZeroWidthProject(root_ / "Flat.zentik");
    const std::string flatBefore = readBytes(root_ / "Flat.zentik");
    const std::string deckBefore = readBytes(document_);
    const std::string workspaceFailure =
        "Zentik workspace validation failed:\n" + (root_ / "Flat.zentik").native() + ": " + flatPage;
    struct Row {
        std::string word;
        std::string document;
        std::string patch;
        CLIArguments more;
        std::string standardError;
    };
    // The unpage rows fail after the patch is applied, the Flat.zentik rows already before it. Two
    // rows name the document itself as --out and still get the layout error, so the layout is
    // checked before the output path. Deck.zentik is judged without mention of its broken
    // neighbour, because only the committing row checks the workspace; that row reports the same
    // page error under the workspace heading with the file's path.
    const std::vector<Row> rows = {
        {"validate", "Deck.zentik", "unpage.json", {}, noPage},
        {"apply", "Deck.zentik", "unpage.json", {"--out", "Deck.zentik"}, noPage},
        {"validate", "Flat.zentik", "retitle.json", {}, flatPage},
        {"apply", "Flat.zentik", "retitle.json", {"--out", "Flat.zentik"}, flatPage},
        {"apply", "Flat.zentik", "retitle.json", {"--message", "m"}, workspaceFailure},
    };
    for (const Row& row : rows) {
        CLIArguments arguments{"patch",      row.word,  "--document",
                               row.document, "--patch", ".zentik/patches/" + row.patch};
        arguments.insert(arguments.end(), row.more.begin(), row.more.end());
        const CommandLineRun result = run(arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(arguments);
        EXPECT_EQ(result.standardError, row.standardError + "\n") << testing::PrintToString(arguments);
        EXPECT_EQ(result.exitCode, 1) << testing::PrintToString(arguments);
    }
    EXPECT_EQ(readBytes(root_ / "Flat.zentik"), flatBefore);
    EXPECT_EQ(readBytes(document_), deckBefore);
    EXPECT_FALSE(fs::exists(root_ / ".git"));
}

TEST_F(PatchCommandTest, AnUnknownSubcommandIsJudgedAfterTheChecks) {
    writeTextFile(root_ / "Broken.zentik", "{}");
    struct Row {
        std::string word;
        std::string document;
        std::string patch;
        std::string standardError;
        int exitCode;
    };
    // "Apply" is unknown because subcommands are matched with case. A document or patch that
    // cannot be read, decoded or laid out is reported first with code 1; only when all of that
    // works does the word itself fail with code 2. The first rows also run beside Broken.zentik
    // without complaint, so an unknown word starts no workspace check.
    const std::vector<Row> rows = {
        {"frobnicate", "Deck.zentik", "retitle.json", "Unknown patch command 'frobnicate'.", 2},
        {"Apply", "Deck.zentik", "retitle.json", "Unknown patch command 'Apply'.", 2},
        {"frobnicate", "Deck.zentik", "truncated.json", "zentik: " + decodeFailureText(truncatedPatch), 1},
        {"frobnicate", "Broken.zentik", "retitle.json",
         "zentik: " + codecFailureText(root_ / "Broken.zentik"), 1},
        {"frobnicate", "Deck.zentik", "unpage.json", noPage, 1},
    };
    for (const Row& row : rows) {
        const CommandLineRun result =
            run({"patch", row.word, "--document", row.document, "--patch", ".zentik/patches/" + row.patch});
        EXPECT_EQ(result.standardOutput, "") << row.word << " " << row.patch;
        EXPECT_EQ(result.standardError, row.standardError + "\n") << row.word << " " << row.patch;
        EXPECT_EQ(result.exitCode, row.exitCode) << row.word << " " << row.patch;
    }
}

TEST_F(PatchCommandTest, AnEnclosingRepositoryKeepsTheUsersOtherWorkOutOfTheCommit) {
    // The document moves one folder down while the repository is made at root_, so the command has
    // to find a repository above the document. The marker is expected at the top of that
    // repository, not in Decks.
    const fs::path document = root_ / "Decks/Deck.zentik";
    fs::create_directories(document.parent_path());
    fs::rename(document_, document);
    writeTextFile(root_ / "todo.txt", "one\n");
    git(root_, {"init", "-q"});
    commitAll(root_, "start");
    writeTextFile(root_ / "notes.txt", "staged\n");
    git(root_, {"add", "notes.txt"});
    writeTextFile(root_ / "todo.txt", "one\ntwo\n");

    const CommandLineRun result = run({"patch", "apply", "--document", "Decks/Deck.zentik", "--patch",
                                       ".zentik/patches/retitle.json", "--message", "retitle"});

    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(git(root_, {"show", "--name-only", "--format=", "HEAD"}),
              ".zentik/git-managed\nDecks/Deck.zentik\n");
    // The user's index must come through the commit with notes.txt still staged as a new file.
    EXPECT_EQ(git(root_, {"diff", "--cached", "--name-status"}), "A\tnotes.txt\n");
    EXPECT_EQ(git(root_, {"diff", "--name-status"}), "M\ttodo.txt\n");
    EXPECT_EQ(textOfText1(document), "Hi");
}

TEST_F(PatchCommandTest, AWriteByAnotherProgramAfterTheReadIsKept) {
    const std::string autosave = "written by the editor autosave";
    // The arguments are evaluated before the variable is set, so the fake git is built while PATH
    // still leads to the real one. The object has to live until the command has run, and the old
    // PATH follows the new folder so that other programs are still found.
    ScopedEnvironmentVariable path(
        "PATH", gitThatOnInit("printf '%s' '" + autosave + "' > '" + document_.native() + "'").native() +
                    ":" + std::getenv("PATH"));

    const CommandLineRun result = run(apply("retitle.json", {"--message", "retitle"}));

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Document changed on disk after it was read: " + document_.native() +
                                        ". Nothing was written.\n");
    EXPECT_EQ(result.exitCode, 1);
    // The autosave text is not a project at all, yet it must survive byte for byte: what counts is
    // that the content differs from what was read.
    EXPECT_EQ(readBytes(document_), autosave);
    // The real `git init` did run, so a repository exists, but it holds no commit.
    EXPECT_EQ(commitCount(root_), 0);
}

TEST_F(PatchCommandTest, TheCheckAfterWritingSeesASiblingBrokenSinceTheFirstCheck) {
    // The sibling is valid when the command first checks the workspace and becomes "{}" at `git
    // init`. Only a second check, made after the document is written, can notice it.
    const fs::path sibling = root_ / "Other.zentik";
    writeValidProject(sibling);
    ScopedEnvironmentVariable path("PATH",
                                   gitThatOnInit("printf '{}' > '" + sibling.native() + "'").native() + ":" +
                                       std::getenv("PATH"));

    const CommandLineRun result = run(apply("retitle.json", {"--message", "retitle"}));

    // The expected codec text is produced here, after the run, because before it the sibling was
    // still a valid project and gave no failure.
    EXPECT_EQ(result.standardError, "Zentik workspace validation failed:\n" + sibling.native() + ": " +
                                        codecFailureText(sibling) + "\n");
    EXPECT_EQ(result.exitCode, 1);
    // The patched file is put back as it was read: a failed run leaves no half-applied patch.
    EXPECT_EQ(textOfText1(document_), "Hello");
    EXPECT_EQ(commitCount(root_), 0);
}

TEST_F(PatchCommandTest, AFailedCommitPutsTheDocumentAndItsIndexEntryBack) {
    // A first successful run gives the failing one a repository, a tracked document and a tracked
    // marker to restore, and leaves the text at "Hi".
    ASSERT_EQ(run(apply("retitle.json", {"--message", "first"})).exitCode, 0);
    writePatch("again.json", R"({"summary":"Again","operations":[{"op":"updateText","targetId":"text-1",)"
                             R"("text":"Again"}]})");
    writeTextFile(root_ / ".git/hooks/pre-commit", "#!/bin/sh\necho 'signing refused' >&2\nexit 1\n");
    // Git skips a hook that is not executable; without this the commit would succeed and the test
    // would prove nothing.
    ASSERT_EQ(::chmod((root_ / ".git/hooks/pre-commit").c_str(), 0755), 0);
    const std::string bytesBefore = readBytes(document_);
    // The listing holds the blob id of each entry, so a patched document left staged would show
    // even when the file on disk is back to its old bytes.
    const std::string indexBefore = git(root_, {"ls-files", "--stage"});

    const CommandLineRun failed = run(apply("again.json", {"--message", "again"}));

    EXPECT_EQ(failed.standardOutput, "");
    EXPECT_EQ(failed.standardError, "signing refused\nThe commit failed, so nothing was changed: '" +
                                        document_.native() + "' holds what it held before.\n");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(readBytes(document_), bytesBefore);
    EXPECT_EQ(git(root_, {"ls-files", "--stage"}), indexBefore);
    // An empty status means that HEAD, index and working file agree for both paths.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--", "Deck.zentik", ".zentik/git-managed"}), "");

    // Once the commit can succeed, a retry applies the patch exactly once.
    fs::remove(root_ / ".git/hooks/pre-commit");
    const CommandLineRun retried = run(apply("again.json", {"--message", "again"}));
    EXPECT_EQ(retried.exitCode, 0) << retried.standardError;
    EXPECT_EQ(textOfText1(document_), "Again");
    // One commit from the first run and one from the retry; the failed attempt in between adds
    // none.
    EXPECT_EQ(commitCount(root_), 2);
}

// A repository that ignores `.zentik/` refuses to stage the marker: the marker this run made goes too.
TEST_F(PatchCommandTest, AnIgnoredMarkerFailsTheCommitAndLeavesTheWorkspaceAsItWas) {
    // The ignore rule is in place before the first commit, so that commit holds neither the
    // patches nor a marker. The run has to create the marker itself and then fails when Git
    // refuses to add an ignored path.
    writeTextFile(root_ / ".gitignore", ".zentik/\n");
    git(root_, {"init", "-q"});
    commitAll(root_, "start");
    const std::string bytesBefore = readBytes(document_);
    const std::string indexBefore = git(root_, {"ls-files", "--stage"});

    const CommandLineRun failed = run(apply("retitle.json", {"--message", "retitle"}));

    // Only the ending is compared, since the lines before it come from Git.
    EXPECT_TRUE(failed.standardError.ends_with("\nThe commit failed, so nothing was changed: '" +
                                               document_.native() + "' holds what it held before.\n"))
        << failed.standardError;
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(readBytes(document_), bytesBefore);
    EXPECT_EQ(git(root_, {"ls-files", "--stage"}), indexBefore);
    EXPECT_FALSE(fs::exists(root_ / ".zentik/git-managed"));
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(PatchCommandTest, AStaleIndexLockIsReportedBeforeTheDocumentIsWritten) {
    ASSERT_EQ(run(apply("retitle.json", {"--message", "first"})).exitCode, 0);
    writePatch("again.json", R"({"summary":"Again","operations":[{"op":"updateText","targetId":"text-1",)"
                             R"("text":"Again"}]})");
    // Git takes this lock by creating the file, so its mere presence blocks changes to the index.
    // The first run has already made the `.git` folder it lies in.
    writeTextFile(root_ / ".git/index.lock");
    const std::string bytesBefore = readBytes(document_);

    const CommandLineRun result = run(apply("again.json", {"--message", "again"}));

    EXPECT_EQ(result.standardError, "Git's index is locked by '" + (root_ / ".git/index.lock").native() +
                                        "'. If no Git command is running, delete that file and try again. "
                                        "Nothing was written.\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(readBytes(document_), bytesBefore);
    EXPECT_EQ(commitCount(root_), 1);
}

// validate and export read a document through a link; apply does too, and writes the file itself, when the
// link lies in the same workspace or in a folder on the way to it.
TEST_F(PatchCommandTest, ADocumentReachedThroughALinkIsPatchedWhereItLies) {
    git(root_, {"init", "-q"});
    commitAll(root_, "start");
    const fs::path elsewhere = sandbox_.makeFolder("elsewhere");
    fs::create_directory_symlink(root_, elsewhere / "linked workspace");
    // The link is made after the commit and has a relative target, so it stays untracked and leads
    // to the Deck.zentik beside it.
    fs::create_symlink("Deck.zentik", root_ / "Alias.zentik");
    struct Row {
        fs::path folder;
        std::string document;
        std::string text;
    };
    // Each text serves as both the new content and the commit message. The texts differ, so the
    // second row still has something to commit.
    const std::vector<Row> rows = {{elsewhere, "linked workspace/Deck.zentik", "Through the folder"},
                                   {root_, "Alias.zentik", "Through the file"}};
    for (const Row& row : rows) {
        // The file is rewritten for each row and passed by its absolute path, because the working
        // folder changes between rows.
        writePatch("row.json", R"({"summary":"Row","operations":[{"op":"updateText","targetId":"text-1",)"
                               R"("text":")" +
                                   row.text + R"("}]})");
        const CommandLineRun result =
            runCommandLineCapturing(commands(),
                                    {"patch", "apply", "--document", row.document, "--patch",
                                     (patches_ / "row.json").native(), "--message", row.text},
                                    row.folder);
        EXPECT_EQ(result.standardError, "") << row.document;
        EXPECT_EQ(result.exitCode, 0) << row.document;
        EXPECT_EQ(textOfText1(document_), row.text) << row.document;
        // Limiting the log to Deck.zentik shows that the real file was committed and not the name
        // it was reached by.
        EXPECT_EQ(git(root_, {"log", "-1", "--format=%s", "--", "Deck.zentik"}), row.text + "\n");
    }
    // Renaming a new file over the link would have replaced the link and left Deck.zentik
    // unpatched.
    EXPECT_TRUE(fs::is_symlink(root_ / "Alias.zentik"));
    EXPECT_FALSE(fs::exists(elsewhere / ".git"));
}

TEST_F(PatchCommandTest, EverythingBesideTheDocumentIsWrittenBackAsRead) {
    const ZentikProject original = test_support::fullProject();
    // Replaces the small document from SetUp with one that fills in more of the project. The patch
    // only changes text-1, so the fields outside the design document must read back equal after
    // the rewrite.
    ZentikProjectCodec{}.write(original, document_);

    const CommandLineRun result = run(apply("retitle.json", {"--message", "retitle"}));

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const ZentikProject patched = ZentikProjectCodec{}.read(document_);
    EXPECT_EQ(patched.schemaVersion, original.schemaVersion);
    EXPECT_EQ(patched.metadata, original.metadata);
    EXPECT_EQ(patched.example, original.example);
    EXPECT_EQ(patched.animations, original.animations);
    EXPECT_EQ(patched.prototypes, original.prototypes);
    EXPECT_EQ(patched.components, original.components);
    EXPECT_EQ(textOfText1(document_), "Hi");
}

TEST(GuardedDocumentWrite, ReplacesOnlyTheContentThatWasRead) {
    GitSandbox sandbox;
    const fs::path folder = sandbox.makeFolder("Work space");
    const fs::path document = folder / "Deck.zentik";
    const std::string changed =
        "Document changed on disk after it was read: " + document.native() + ". Nothing was written.";
    struct Row {
        std::string name;
        std::function<void()> otherWriter; // runs between the read and the write
        std::optional<std::string> failure;
        std::optional<std::string> contentAfter; // none: no file at the path
    };
    // "grown" holds "read ", the old content plus one byte, which a comparison of only the first
    // four bytes would miss. "deleted" must not bring the file back. "replaced by a folder"
    // expects no content because contentAfter speaks of a regular file; the folder itself stays.
    const std::vector<Row> rows = {
        {"untouched", [] {}, std::nullopt, "patched"},
        {"rewritten", [&] { writeTextFile(document, "autosaved"); }, changed, "autosaved"},
        {"grown", [&] { writeTextFile(document, "read "); }, changed, "read "},
        {"deleted", [&] { fs::remove(document); }, changed, std::nullopt},
        {"replaced by a folder", [&] { fs::remove(document), fs::create_directory(document); }, changed,
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row before may have left a file, a folder or nothing at this path; remove_all copes
        // with all three, and a leftover folder would stop the write below.
        fs::remove_all(document);
        writeTextFile(document, "read");
        row.otherWriter();

        if (row.failure) {
            // The second argument is the content the caller read earlier. When the file no longer
            // matches it, the call throws with exit code 1 and "patched" must not reach the disk.
            EXPECT_EQ(cliFailureOf([&] { replaceDocumentIfUnchanged(document, "read", "patched"); }),
                      (CLIFailure{*row.failure, 1}));
        } else {
            replaceDocumentIfUnchanged(document, "read", "patched");
        }

        EXPECT_EQ(fs::is_regular_file(document), row.contentAfter.has_value());
        if (row.contentAfter) {
            EXPECT_EQ(readBytes(document), *row.contentAfter);
        }
        // Whatever happened, no temporary file is left beside the document.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  fs::exists(document) ? 1 : 0);
    }
}

// The sample patch the demo applies; it must keep fitting the starter document of a new project.
const fs::path samplePatch =
    fs::path(ZENTIK_TEST_DATA_DIR).parent_path().parent_path() / "Examples/patches/first-edit.patch.json";

TEST(FirstEditSample, AppliesToANewProjectAsOneCheckpoint) {
    GitSandbox sandbox;
    const fs::path parent = sandbox.makeFolder("Demo space");
    // Every step of the demo must succeed without a word on standard error. EXPECT is used because
    // the lambda returns a value, and the ASSERT macros only work in functions that return
    // nothing.
    const auto run = [&](const CLIArguments& arguments) {
        const CommandLineRun result = runCommandLineCapturing(commands(), arguments, parent);
        EXPECT_EQ(result.standardError, "") << testing::PrintToString(arguments);
        EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(arguments);
        return result.standardOutput;
    };
    // The name "Launch" is kept for the folder and lowercased for the file, giving
    // Launch/launch.zentik.
    run({"project", "create", "--name", "Launch", "--dir", "."});
    const fs::path folder = parent / "Launch";
    const fs::path document = folder / "launch.zentik";
    const std::string created = readBytes(document);

    EXPECT_EQ(run({"patch", "validate", "--document", document.native(), "--patch", samplePatch.native()}),
              "Zentik patch validation passed for " + samplePatch.native() + "\n");
    EXPECT_EQ(readBytes(document), created);
    const std::string applied = run({"patch", "apply", "--document", document.native(), "--patch",
                                     samplePatch.native(), "--message", "First edit"});
    EXPECT_EQ(applied, "Zentik patch applied and committed " + git(folder, {"rev-parse", "--short", "HEAD"}));
    run({"validate", "--all", folder.native()});

    // Creating the project made the first commit and the patch the second. The second lists
    // launch.zentik alone, so the marker was not written anew.
    EXPECT_EQ(commitCount(folder), 2);
    EXPECT_EQ(git(folder, {"show", "--name-only", "--format=%s", "HEAD"}), "First edit\n\nlaunch.zentik\n");
    const DesignDocument patched = ZentikProjectCodec{}.read(document).document;
    EXPECT_EQ(patched.node(NodeID("project-title")).value().authored.text, "Spring Launch");
    const DesignNode hero = patched.node(NodeID("hero")).value();
    EXPECT_EQ(hero.type, NodeType::frame);
    EXPECT_EQ(hero.parentId, NodeID("start-canvas"));
    // The lookup gives a pointer, null when there is no such comment. The ASSERT below ends the
    // test before a null pointer would be used.
    const DesignComment* comment = patched.comments[CommentID("hero-review")];
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->author, "Demo Agent");
    EXPECT_EQ(comment->anchor, CommentAnchor::node(NodeID("hero")));
}

} // namespace
} // namespace zentik::cli

/*
 * Exercises bringing a project document back from Git when its file is missing, cannot be parsed
 * or holds no pages. Typically a test commits one or more versions to a temporary workspace,
 * damages or deletes the working copy and calls the service. The outcome is then checked from
 * three sides: the returned result, the bytes on disk, and the history together with the
 * quarantined copies. A fixed clock makes the quarantine folder names predictable, and wrapper
 * programs placed on PATH show whether git ran or make one step of it fail.
 */
#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/GitTestSupport.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Platform/Text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zentik {

// Readable failure messages for recoveries.
void PrintTo(const ZentikDocumentRecovery& recovery, std::ostream* stream) {
    *stream << "{" << recovery.documentURL << ", " << recovery.recoveredCommit << ", "
            << recovery.recoveryCommit.value_or("<none>") << ", \"" << recovery.message << "\"}";
}

namespace {

using test_support::commitAll;
using test_support::commitCount;
using test_support::EntryState;
using test_support::git;
using test_support::GitSandbox;
using test_support::makeFakeGit;
using test_support::makeLoggingGit;
using test_support::readBytes;
using test_support::realGitProgram;
using test_support::ScopedEnvironmentVariable;
using test_support::snapshotOf;
using test_support::writeTextFile;

// Folder of the first quarantined copy under the fixture's fixed clock. Below it the broken file
// keeps its path relative to the workspace, so Designs/deck.zentik is looked for in a Designs
// subfolder here.
constexpr const char* kQuarantine = ".zentik/recovery/broken/2024-05-06T07-08-09Z/";
constexpr const char* kZentikIdentity = "Zentik <zentik@localhost>|Zentik <zentik@localhost>";

// Project bytes as the codec writes them, plus a tail the codec never writes: a restore that re-encodes
// instead of copying the committed bytes shows.
std::string projectText(const DesignDocument& document, const std::string& description = "") {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Deck";
    project.metadata.appVersion = "0.1";
    if (!description.empty()) {
        project.metadata.description = description;
    }
    project.document = document;
    // The two line breaks are the tail: JSON allows trailing white space, so the file still
    // decodes, yet a byte comparison notices when they are lost.
    return ZentikProjectCodec{}.encode(project) + "\n\n";
}

// A sound project with one 800 x 600 page named after `pageId`.
std::string soundProject(const std::string& pageId) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage(pageId, 800, 600));
    return projectText(document);
}

// Decodes, but a document without pages cannot be laid out.
std::string pagelessProject() {
    return projectText(DesignDocument::empty("0.1"));
}

// Begins like a project and then stops being JSON, so parsing has to fail. Tests compare
// quarantined copies with these exact bytes.
constexpr const char* kBrokenJSON = "{ \"schemaVersion\": \"0.1\", broken";

// Fixture with one workspace folder, a service on a fixed clock and one usual document in a
// subfolder. The order of the members matters: the service is built from clock_, root_ from
// sandbox_ and document_ from root_, and originalPath_ is read before a test changes PATH. path_
// stays empty until a test installs its own git; being last, it is destroyed first, while the
// sandbox still exists.
class DocumentRecoveryTest : public ::testing::Test {
  protected:
    std::optional<ZentikDocumentRecovery> recover(const std::filesystem::path& document) const {
        return service_.recoverDocumentIfNeeded(document, root_);
    }

    // Asks git for the abbreviation instead of cutting the hash, because git chooses the length
    // and extends it when a prefix would be ambiguous.
    std::string shortHash(const std::string& revision) const {
        return trimmed(git(root_, {"rev-parse", "--short", revision}));
    }
    std::string fullHash(const std::string& revision) const {
        return trimmed(git(root_, {"rev-parse", revision}));
    }
    // Author, committer and message of the newest commit.
    std::string headCommit() const { return git(root_, {"log", "-1", "--format=%an <%ae>|%cn <%ce>|%s"}); }
    // The files the newest commit changed.
    std::string headChanges() const {
        // The empty format suppresses the commit header and leaves one path per line; with
        // quotePath off, names outside ASCII are printed as they are rather than escaped.
        return git(root_, {"-c", "core.quotePath=false", "show", "--name-only", "--format=", "HEAD"});
    }

    // Everything in the workspace but git's own folder, which a read-only git command may still refresh.
    std::map<std::string, EntryState> workspaceState() const {
        std::map<std::string, EntryState> state = snapshotOf(root_);
        std::erase_if(state, [](const auto& entry) { return entry.first.starts_with(".git"); });
        return state;
    }

    // A `git` first on PATH that notes every run in a log before handing over to the real one.
    std::filesystem::path useLoggingGit() {
        const std::filesystem::path log = sandbox_.path() / "git-runs.log";
        const std::filesystem::path wrapper = makeLoggingGit(sandbox_.path() / "logging-git", log);
        // The wrapper goes in front of the saved PATH, so it is found first while the real tools
        // stay reachable. Tests call this after their setup commits, which keeps those runs out of
        // the log; a log that does not exist afterwards means git was not started.
        path_.emplace("PATH", wrapper.native() + ":" + originalPath_);
        return log;
    }

    GitSandbox sandbox_;
    FixedClock clock_{test_support::firstInstant()};
    ZentikWorkspaceService service_{clock_};
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
    std::filesystem::path document_ = root_ / "Designs/deck.zentik";
    std::string originalPath_ = std::getenv("PATH");
    std::optional<ScopedEnvironmentVariable> path_;
};

TEST_F(DocumentRecoveryTest, ASoundFileRunsNoGitAndChangesNothing) {
    git(root_, {"init", "-q"});
    writeTextFile(document_, soundProject("first"));
    commitAll(root_, "first");
    // From here on a git run would leave a log behind. The snapshot takes in .git as well, which
    // works only because no git command at all is expected.
    const std::filesystem::path log = useLoggingGit();
    const auto before = snapshotOf(root_);

    EXPECT_EQ(recover(document_), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(snapshotOf(root_), before);
}

// Both refusals come before git is started or anything is written. The two files hold broken JSON,
// so a recovery that skipped the checks would find something to repair; the absent log, the equal
// snapshots and the unchanged outside file show that it did not begin.
TEST_F(DocumentRecoveryTest, ADocumentOfAnotherKindOrOutsideTheWorkspaceFailsBeforeAnythingIsRead) {
    struct Row {
        std::filesystem::path document;
        ZentikWorkspaceError error;
    };
    git(root_, {"init", "-q"});
    const std::filesystem::path text = root_ / "notes.txt";
    const std::filesystem::path outside = sandbox_.path() / "Elsewhere/deck.zentik";
    writeTextFile(text, kBrokenJSON);
    writeTextFile(outside, kBrokenJSON);
    commitAll(root_, "notes");
    const std::filesystem::path log = useLoggingGit();
    const auto before = snapshotOf(root_);

    // The third path starts inside the workspace and climbs out:
    // Work/Designs/../../Elsewhere/deck.zentik reduces to Elsewhere/deck.zentik beside Work. Its
    // error names the reduced path, so a location is not accepted merely because its text begins
    // with the root.
    const Row rows[] = {
        {text, ZentikWorkspaceError::unsupportedFile(text)},
        {outside, ZentikWorkspaceError::documentOutsideWorkspace(outside)},
        {root_ / "Designs/../../Elsewhere/deck.zentik",
         ZentikWorkspaceError::documentOutsideWorkspace(outside)},
    };
    for (const Row& row : rows) {
        try {
            (void)recover(row.document);
            ADD_FAILURE() << row.document << ": no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, row.error) << row.document;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(snapshotOf(root_), before);
    EXPECT_EQ(readBytes(outside), kBrokenJSON);
}

class DeletedDocumentTest : public DocumentRecoveryTest, public ::testing::WithParamInterface<bool> {};

// A git that warns on standard error at every command: the warnings must reach neither the file's bytes nor
// the hashes.
TEST_P(DeletedDocumentTest, ComesBackExactlyWithItsFolderAndWithoutCheckpoint) {
    git(root_, {"init", "-q"});
    const std::string older = soundProject("older");
    const std::string newest = soundProject("newest");
    writeTextFile(document_, older);
    commitAll(root_, "older");
    writeTextFile(document_, newest);
    commitAll(root_, "newest");
    // Removing the whole folder, not just the file, makes the recovery create Designs again before
    // it can write.
    std::filesystem::remove_all(root_ / "Designs");
    if (GetParam()) {
        const std::filesystem::path wrapper =
            makeFakeGit(sandbox_.path() / "warning-git",
                        "echo 'warning: something odd' >&2\nexec '" + realGitProgram() + "' \"$@\"\n");
        path_.emplace("PATH", wrapper.native() + ":" + originalPath_);
    }

    // The restored bytes equal the version in HEAD, so there is nothing to commit: the result
    // carries no recovery commit, the message lacks its second sentence, the history keeps two
    // commits and git status lists nothing. No file was there to set aside either, hence no
    // quarantine folder.
    const std::string recovered = shortHash("HEAD");
    EXPECT_EQ(recover(document_),
              ZentikDocumentRecovery(document_, recovered, std::nullopt,
                                     "Recovered deck.zentik from Git checkpoint " + recovered + "."));
    EXPECT_EQ(readBytes(document_), newest);
    EXPECT_FALSE(std::filesystem::exists(root_ / ".zentik/recovery"));
    EXPECT_EQ(commitCount(root_), 2);
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=all"}), "");
}

INSTANTIATE_TEST_SUITE_P(Gits, DeletedDocumentTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Warning" : "Quiet"); });

// The user's own configuration names other people; the recovery checkpoint is still Zentik's.
TEST_F(DocumentRecoveryTest, ABrokenNewestVersionGivesWayToTheOlderSoundOneAndIsKept) {
    sandbox_.writeGlobalConfig(test_support::hostileGitConfig);
    git(root_, {"init", "-q"});
    const std::string sound = soundProject("sound");
    writeTextFile(document_, sound);
    commitAll(root_, "sound");
    // Remembered now, because the broken commit and then the recovery both move HEAD on.
    const std::string soundCommit = fullHash("HEAD");
    writeTextFile(document_, kBrokenJSON);
    commitAll(root_, "broken");

    const std::optional<ZentikDocumentRecovery> first = recover(document_);
    const std::string recovered = shortHash(soundCommit);
    const std::string recovery = shortHash("HEAD");
    EXPECT_EQ(first, ZentikDocumentRecovery(document_, recovered, recovery,
                                            "Recovered deck.zentik from Git checkpoint " + recovered +
                                                ". Recovery commit: " + recovery + "."));
    EXPECT_EQ(readBytes(document_), sound);
    EXPECT_EQ(readBytes(root_ / kQuarantine / "Designs/deck.zentik"), kBrokenJSON);
    // Sound, broken, recovery: three commits. The last one changes the document alone, so the
    // quarantined copy is not part of it.
    EXPECT_EQ(commitCount(root_), 3);
    EXPECT_EQ(headCommit(), std::string(kZentikIdentity) + "|zentik: recover valid project state\n");
    EXPECT_EQ(headChanges(), "Designs/deck.zentik\n");

    // Broken again within the same second: the newest checkpoint is the recovery itself, its bytes equal the
    // restored ones so no further checkpoint is made, and the first copy stays beside the second.
    writeTextFile(document_, "{}");
    const std::string recoveryAgain = shortHash("HEAD");
    EXPECT_EQ(recover(document_),
              ZentikDocumentRecovery(document_, recoveryAgain, std::nullopt,
                                     "Recovered deck.zentik from Git checkpoint " + recoveryAgain + "."));
    EXPECT_EQ(readBytes(document_), sound);
    EXPECT_EQ(readBytes(root_ / kQuarantine / "Designs/deck.zentik"), kBrokenJSON);
    EXPECT_EQ(readBytes(root_ / ".zentik/recovery/broken/2024-05-06T07-08-09Z-2/Designs/deck.zentik"), "{}");
    EXPECT_EQ(commitCount(root_), 3);
}

// A project without pages decodes but cannot be laid out, so it is recovered like a broken one.
TEST_F(DocumentRecoveryTest, APagelessProjectGivesWayToTheNewestVersionWithPages) {
    git(root_, {"init", "-q"});
    writeTextFile(document_, soundProject("oldest"));
    commitAll(root_, "oldest");
    const std::string withPages = soundProject("with-pages");
    writeTextFile(document_, withPages);
    commitAll(root_, "with pages");
    // The middle commit is the expected source: the newest version is passed over for having no
    // pages, and of the two that remain the more recent one wins over the oldest.
    const std::string withPagesCommit = shortHash("HEAD");
    writeTextFile(document_, pagelessProject());
    commitAll(root_, "pageless");

    const std::optional<ZentikDocumentRecovery> result = recover(document_);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->recoveredCommit, withPagesCommit);
    EXPECT_EQ(result->recoveryCommit, shortHash("HEAD"));
    EXPECT_EQ(readBytes(document_), withPages);
    EXPECT_EQ(readBytes(root_ / kQuarantine / "Designs/deck.zentik"), pagelessProject());
}

// Each row takes away something recovery needs. The result is empty rather than an error, and the
// broken file stays in place without a quarantine folder, so a sound version has to be found
// before anything is written.
TEST_F(DocumentRecoveryTest, WithoutASoundCommittedVersionNothingIsTouched) {
    using Path = std::filesystem::path;
    struct Row {
        const char* name;
        void (*prepare)(const Path& root, const Path& document);
        bool withoutGit;
    };
    const Row rows[] = {
        {"no repository", [](const Path&, const Path&) {}, false},
        {"repository without commits",
         [](const Path& root, const Path&) {
             git(root, {"init", "-q"});
         },
         false},
        {"never committed",
         [](const Path& root, const Path&) {
             git(root, {"init", "-q"});
             writeTextFile(root / "notes.txt", "notes");
             commitAll(root, "notes");
         },
         false},
        {"only broken versions",
         [](const Path& root, const Path& document) {
             git(root, {"init", "-q"});
             writeTextFile(document, pagelessProject());
             commitAll(root, "pageless");
             writeTextFile(document, "");
             commitAll(root, "empty");
         },
         false},
        {"no git",
         [](const Path& root, const Path& document) {
             git(root, {"init", "-q"});
             // A sound version is committed here, which leaves the missing git as the only reason
             // for the empty result.
             writeTextFile(document, soundProject("sound"));
             commitAll(root, "sound");
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        row.prepare(root_, document_);
        writeTextFile(document_, kBrokenJSON);
        // Lives for one pass of the loop, so the changed PATH does not reach the next row, whose
        // prepare() needs git.
        std::optional<ScopedEnvironmentVariable> noGit;
        if (row.withoutGit) {
            noGit.emplace("PATH", sandbox_.makeFolder("empty-path").native());
        }
        const auto before = workspaceState();

        EXPECT_EQ(recover(document_), std::nullopt);
        EXPECT_EQ(workspaceState(), before);
    }
}

// "[", "*", "?" and a leading ":" in a file name are no patterns: the recovery stages and commits the one
// file, never a neighbour whose name such a pattern would match.
TEST_F(DocumentRecoveryTest, TheRecoveryCheckpointHoldsOnlyTheRecoveredFileWhateverItsName) {
    struct Row {
        const char* broken;
        const char* neighbour;
    };
    // Read as patterns, a[1].zentik matches a1.zentik, c?.zentik matches cx.zentik, and the
    // leading colon of :b.zentik opens a pathspec that leaves b.zentik.
    const Row rows[] = {{"a[1].zentik", "a1.zentik"}, {":b.zentik", "b.zentik"}, {"c?.zentik", "cx.zentik"}};
    git(root_, {"init", "-q"});
    for (const Row& row : rows) {
        writeTextFile(root_ / row.broken, soundProject("sound"));
        writeTextFile(root_ / row.neighbour, soundProject("neighbour"));
    }
    commitAll(root_, "sound");

    for (const Row& row : rows) {
        SCOPED_TRACE(row.broken);
        writeTextFile(root_ / row.broken, kBrokenJSON);
        commitAll(root_, "broken");
        const std::string changedNeighbour = soundProject("changed-neighbour");
        // The uncommitted change in the neighbour is the bait: with names taken as patterns it
        // would be staged along with the recovered file, or instead of it.
        writeTextFile(root_ / row.neighbour, changedNeighbour);
        const int commitsBefore = commitCount(root_);

        const std::optional<ZentikDocumentRecovery> result = recover(root_ / row.broken);
        ASSERT_TRUE(result.has_value());
        EXPECT_NE(result->recoveryCommit, std::nullopt);
        EXPECT_EQ(commitCount(root_), commitsBefore + 1);
        EXPECT_EQ(headChanges(), std::string(row.broken) + "\n");
        EXPECT_EQ(readBytes(root_ / row.broken), soundProject("sound"));
        EXPECT_EQ(readBytes(root_ / row.neighbour), changedNeighbour);
        // The blank first column means that nothing is staged, the M in the second that the change
        // exists only in the working tree.
        EXPECT_EQ(git(root_, {"status", "--porcelain", "--", row.neighbour}),
                  " M " + std::string(row.neighbour) + "\n");
        commitAll(root_, "neighbour and quarantine");
    }
}

// Pins the order of steps: the broken bytes are set aside, the sound version is written, and only
// then is the checkpoint attempted. When that commit fails, the first two results stay, no third
// commit exists, and git's own error text, line break included, becomes the error.
TEST_F(DocumentRecoveryTest, AFailingCheckpointIsThrownAndTheRestoredFileStays) {
    git(root_, {"init", "-q"});
    const std::string sound = soundProject("sound");
    writeTextFile(document_, sound);
    commitAll(root_, "sound");
    writeTextFile(document_, kBrokenJSON);
    commitAll(root_, "broken");
    // The script looks through all arguments, because options such as -c may stand before the
    // subcommand; runs without the word commit go on to the real git.
    const std::filesystem::path failing =
        makeFakeGit(sandbox_.path() / "failing-git",
                    "for argument in \"$@\"; do\n"
                    "  [ \"$argument\" = commit ] && { echo 'fatal: disk full' >&2; exit 1; }\n"
                    "done\n"
                    "exec '" +
                        realGitProgram() + "' \"$@\"\n");
    path_.emplace("PATH", failing.native() + ":" + originalPath_);

    try {
        (void)recover(document_);
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceGitError& error) {
        EXPECT_EQ(error, ZentikWorkspaceGitError::gitFailed("fatal: disk full\n"));
    }
    EXPECT_EQ(readBytes(document_), sound);
    EXPECT_EQ(readBytes(root_ / kQuarantine / "Designs/deck.zentik"), kBrokenJSON);
    EXPECT_EQ(commitCount(root_), 2);
}

// A plain file named recovery blocks the creation of the quarantine folder. A sound version is
// committed, so the recovery gets as far as setting the broken file aside; as that fails, the
// document is not overwritten, and its uncommitted bytes are not lost.
TEST_F(DocumentRecoveryTest, AQuarantineThatCannotBeWrittenIsThrownAndTheBrokenFileStays) {
    git(root_, {"init", "-q"});
    writeTextFile(document_, soundProject("sound"));
    commitAll(root_, "sound");
    writeTextFile(document_, kBrokenJSON);
    writeTextFile(root_ / ".zentik/recovery", "a file where the folder belongs");

    EXPECT_THROW((void)recover(document_), FileError);
    EXPECT_EQ(readBytes(document_), kBrokenJSON);
}

// Large enough that git and the runner must keep both ends of the pipe moving.
TEST_F(DocumentRecoveryTest, ALargeProjectComesBackByteForByte) {
    git(root_, {"init", "-q"});
    // The description alone is 20 x 1024 x 1024 = 20,971,520 bytes, far more than a pipe buffers,
    // so git would block if its output were read only after it had ended.
    const std::string large =
        projectText(test_support::documentWithPageSizes({{Dimension::fixed(800), Dimension::fixed(600)}}),
                    std::string(20 * 1024 * 1024, 'x'));
    writeTextFile(document_, large);
    commitAll(root_, "large");
    std::filesystem::remove(document_);

    ASSERT_NE(recover(document_), std::nullopt);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 20 MiB.
    EXPECT_TRUE(readBytes(document_) == large);
}

// Where git knows the commit, its own abbreviation is expected. Otherwise the text is cut to seven
// characters: not-a-commit becomes not-a-c, and abc, being shorter, stays whole.
TEST_F(DocumentRecoveryTest, AShortCommitFallsBackToTheFirstSevenCharacters) {
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "notes.txt", "notes");
    commitAll(root_, "notes");
    const std::string head = fullHash("HEAD");
    const std::pair<std::string, std::string> rows[] = {
        {head, shortHash("HEAD")},
        {"0123456789abcdef0123456789abcdef01234567", "0123456"},
        {"not-a-commit", "not-a-c"},
        {"abc", "abc"},
    };
    for (const auto& [commit, expected] : rows) {
        EXPECT_EQ(document_recovery::shortCommit(commit, root_), expected) << commit;
    }
}

// The constructor reduces the path: the single dot goes and a/.. cancels out, so results for
// different spellings of one location hold the same path.
TEST(ZentikDocumentRecoveryTest, HoldsTheDocumentLocationStandardized) {
    const ZentikDocumentRecovery recovery("/w/./a/../deck.zentik", "abc1234", std::nullopt, "text");
    EXPECT_EQ(recovery.documentURL, std::filesystem::path("/w/deck.zentik"));
}

} // namespace
} // namespace zentik

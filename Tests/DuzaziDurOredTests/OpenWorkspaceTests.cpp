/*
 * Follows ZentikWorkspaceService::openWorkspace from its checks on the given paths to the files
 * and Git history it leaves behind. An opening first checks root, document and links, then writes
 * the tool files, and sets up tracking last; the failure tests rely on that order when they look
 * for what must not exist yet. The tests use real folders and repositories in a sandbox and
 * compare file contents, snapshots and commits. Later tests cover a repeated opening, a lost
 * repository, links, and folders inside a person's own repository.
 */
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Guidance/ToolScripts.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DuzaziDurOredTests/GitTestSupport.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace zentik {
namespace {

using test_support::commitCount;
using test_support::git;
using test_support::GitSandbox;
using test_support::permissionsOf;
using test_support::readBytes;
using test_support::snapshotOf;
using test_support::writeTextFile;

// Declaration order matters: service_ is built from clock_, and root_ from sandbox_.
class OpenWorkspaceTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    FixedClock clock_{test_support::firstInstant()};
    ZentikWorkspaceService service_{clock_};
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(OpenWorkspaceTest, ARootThatIsNoFolderIsNotFoundUnderItsStandardizedPath) {
    writeTextFile(sandbox_.path() / "plain.txt", "text");
    // The first path steps out of Work again and ends at a plain file, which exists but is no
    // folder; the second names nothing at all. Both give the same kind of error.
    const std::filesystem::path rows[] = {
        sandbox_.path() / "Work/../plain.txt",
        sandbox_.path() / "./missing/",
    };
    for (const std::filesystem::path& given : rows) {
        // The error must name the cleaned path and not the spelling that was passed in.
        const std::filesystem::path standardized = standardizedPath(given);
        try {
            service_.openWorkspace(given);
            ADD_FAILURE() << given << ": no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, ZentikWorkspaceError::workspaceNotFound(standardized));
            EXPECT_EQ(std::string(error.what()),
                      "Workspace folder was not found at '" + standardized.native() + "'.");
        }
    }
}

TEST_F(OpenWorkspaceTest, ABadActiveDocumentFailsBeforeAnythingIsWritten) {
    struct Row {
        std::filesystem::path document;
        ZentikWorkspaceError error;
    };
    const std::filesystem::path text = root_ / "notes.txt";
    const std::filesystem::path outside = sandbox_.path() / "Elsewhere/design.zentik";
    // The first document lies in the workspace but has the wrong extension; the second has the
    // right one but lies beside the workspace. Each row breaks one rule only.
    const Row rows[] = {
        {text, ZentikWorkspaceError::unsupportedFile(text)},
        {outside, ZentikWorkspaceError::documentOutsideWorkspace(outside)},
    };
    for (const Row& row : rows) {
        try {
            service_.openWorkspace(root_, row.document);
            ADD_FAILURE() << row.document << ": no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, row.error);
        }
        // An empty root means that neither .zentik nor .git was made before the document was
        // checked.
        EXPECT_TRUE(std::filesystem::is_empty(root_)) << row.document;
    }
}

TEST_F(OpenWorkspaceTest, ADocumentNotYetWrittenIsAcceptedAndTheWorkspacePrepared) {
    // Designs does not exist, so the step into it and back has to be removed from the text of the
    // path, without asking the disk.
    const ZentikWorkspace workspace =
        service_.openWorkspace(root_ / "./Designs/../", root_ / "Designs/new.zentik");
    EXPECT_EQ(workspace, ZentikWorkspace(root_, root_ / "Designs/new.zentik"));
    EXPECT_EQ(workspace.rootURL, root_);

    EXPECT_EQ(readBytes(root_ / ".zentik/tools/zentik"), std::string(workspaceWrapperScript()));
    EXPECT_EQ(permissionsOf(root_ / ".zentik/tools/zentik"), 0755);
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".zentik/patches"));
    // Accepting a document that is not there yet creates neither the file nor its folder.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Designs"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "AGENTS.md")); // opening leaves the guidance alone
    // The first checkpoint holds the tool files and the marker.
    EXPECT_EQ(commitCount(root_), 1);
    // .zentik/patches exists but is missing from this list, because Git does not record empty
    // folders.
    EXPECT_EQ(git(root_, {"ls-tree", "-r", "--name-only", "HEAD"}),
              ".zentik/git-managed\n.zentik/tools/validate-zentik-json.mjs\n.zentik/tools/zentik\n"
              ".zentik/tools/zentik-lint.mjs\n");
    EXPECT_EQ(service_.gitTrackingIssue(workspace), std::nullopt);
}

TEST_F(OpenWorkspaceTest, OpeningAgainRewritesTheToolFilesAndAddsNoCheckpoint) {
    service_.openWorkspace(root_);
    const std::string head = git(root_, {"rev-parse", "HEAD"});
    // Spoils the tools in three ways: other content, a lost executable bit and a missing file.
    writeTextFile(root_ / ".zentik/tools/zentik", "edited");
    ::chmod((root_ / ".zentik/tools/zentik").c_str(), 0600);
    std::filesystem::remove(root_ / ".zentik/tools/zentik-lint.mjs");

    EXPECT_EQ(service_.openWorkspace(root_), ZentikWorkspace(root_));
    EXPECT_EQ(readBytes(root_ / ".zentik/tools/zentik"), std::string(workspaceWrapperScript()));
    EXPECT_EQ(permissionsOf(root_ / ".zentik/tools/zentik"), 0755);
    EXPECT_EQ(readBytes(root_ / ".zentik/tools/zentik-lint.mjs"), std::string(workspaceValidatorScript()));
    // The repaired files match the first checkpoint again, so there is nothing to commit and HEAD
    // stays. Git records the executable bit too, so a wrapper left at 0600 would show up in the
    // status below.
    EXPECT_EQ(git(root_, {"rev-parse", "HEAD"}), head);
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=all"}), "");
}

// The issue is left for the editor to ask about; opening neither fails nor starts a new history.
TEST_F(OpenWorkspaceTest, AWorkspaceWithALostRepositoryOpensWithoutANewHistory) {
    service_.openWorkspace(root_);
    // Only .git goes; .zentik stays with its git-managed marker. In an untouched folder the same
    // call would start a repository, but here it must not.
    std::filesystem::remove_all(root_ / ".git");

    EXPECT_EQ(service_.openWorkspace(root_), ZentikWorkspace(root_));
    EXPECT_FALSE(std::filesystem::exists(root_ / ".git"));
    EXPECT_EQ(service_.gitTrackingIssue(ZentikWorkspace(root_)),
              ZentikGitTrackingIssue::repositoryMissing(root_));
}

TEST_F(OpenWorkspaceTest, ARootThatLinksToAFolderOpensUnderTheLinksPath) {
    const std::filesystem::path link = sandbox_.path() / "Link";
    std::filesystem::create_directory_symlink(root_, link);

    // The workspace keeps the link's path instead of the resolved one, while the files below are
    // written to the folder it leads to.
    EXPECT_EQ(service_.openWorkspace(link, link / "a.zentik"), ZentikWorkspace(link, link / "a.zentik"));
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".git"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root_ / ".zentik/tools/zentik"));
}

TEST_F(OpenWorkspaceTest, AToolFileThatCannotBeWrittenStopsTheOpening) {
    // A folder takes the wrapper's name, so writing that file fails with FileError.
    std::filesystem::create_directories(root_ / ".zentik/tools/zentik");
    EXPECT_THROW(service_.openWorkspace(root_), FileError);
    EXPECT_FALSE(std::filesystem::exists(root_ / ".git")); // tracking comes after the tool files
}

// A folder of the person's own repository is tracked by that repository, as a project the tool creates there
// is: no repository of its own, no checkpoint on opening, and the repository's lock guards its documents.
TEST_F(OpenWorkspaceTest, AFolderInsideARepositoryIsTrackedThereWithoutARepositoryOfItsOwn) {
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "notes.txt", "mine");
    test_support::commitAll(root_, "mine");
    // Made after the commit, so the outer history holds nothing of this folder.
    const std::filesystem::path designs = sandbox_.makeFolder("Work/designs");

    // The second round finds the marker and tool files of the first, and must come to the same
    // result.
    for (int opening = 0; opening < 2; ++opening) {
        const ZentikWorkspace workspace = service_.openWorkspace(designs, designs / "poster.zentik");
        EXPECT_FALSE(std::filesystem::exists(designs / ".git"));
        EXPECT_EQ(service_.gitTrackingIssue(workspace), std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(designs / ".zentik/git-managed"));
    // The one commit is the person's own.
    EXPECT_EQ(commitCount(root_), 1);
    // The lock belongs to the outer repository's root, not to the workspace folder that was
    // opened.
    EXPECT_EQ(workspace_git::writeLockRootForDocument(designs / "poster.zentik"), root_);
}

// A linked folder inside a repository may lead only inside that repository, as for the command-line tool;
// one leading elsewhere is refused before anything is written on either side of the link.
TEST_F(OpenWorkspaceTest, AFolderLinkLeavingItsRepositoryIsRefusedBeforeAnythingIsWritten) {
    git(root_, {"init", "-q"});
    const std::filesystem::path other = sandbox_.makeFolder("Other");
    // The target is a repository with a committed document, so the refusal cannot come from a
    // missing folder or file.
    git(other, {"init", "-q"});
    writeTextFile(other / "o.zentik", "theirs");
    test_support::commitAll(other, "theirs");
    sandbox_.makeFolder("Work/real");
    // A relative link target is resolved from the folder that holds the link, so ../Other in Work
    // leads to the sandbox's Other.
    std::filesystem::create_directory_symlink("../Other", root_ / "elsewhere");
    std::filesystem::create_directory_symlink("real", root_ / "inside");
    const auto before = snapshotOf(other);
    const auto workBefore = snapshotOf(root_);

    const std::filesystem::path link = root_ / "elsewhere";
    try {
        service_.openWorkspace(link, link / "o.zentik");
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceError& error) {
        // The error keeps the target as it is stored in the link, ../Other, beside the link's path
        // and the repository it leaves.
        EXPECT_EQ(error, ZentikWorkspaceError::linkLeavesWorkspace(LeavingLink{link, "../Other", root_}));
        EXPECT_EQ(std::string(error.what()), "Path is a symbolic link that leads outside its workspace " +
                                                 root_.native() + ": " + link.native() +
                                                 " -> ../Other. Nothing was written.");
    }
    EXPECT_EQ(snapshotOf(other), before);
    EXPECT_EQ(snapshotOf(root_), workBefore);

    // A link that stays within the repository opens under its own path, and the tools land in the
    // real folder. This shows that the refusal depends on where a link leads, not on its being a
    // link.
    EXPECT_EQ(service_.openWorkspace(root_ / "inside"), ZentikWorkspace(root_ / "inside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root_ / "real/.zentik/tools/zentik"));
}

} // namespace
} // namespace zentik

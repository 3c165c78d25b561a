#include "DuzaziDurOred/Session/Road/DocumentLockRoots.hpp"

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "Support/GitSandbox.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

class DocumentLockRootsTest : public ::testing::Test {
  protected:
    test_support::GitSandbox sandbox_;
    fs::path repository_ = sandbox_.makeFolder("repository");
    fs::path folder_ = sandbox_.makeFolder("repository/designs");
    fs::path document_ = folder_ / "a.zentik";
};

// Each change to the `.git` entries on the way up is seen: the kept answer is git's own after every step.
TEST_F(DocumentLockRootsTest, EveryAnswerIsGitsAfterEachRepositoryComesOrGoes) {
    struct Step {
        std::string name;
        std::function<void(const fs::path& repository, const fs::path& folder)> change;
        bool inRepository; // else in the folder
    };
    const std::vector<Step> steps = {
        {"no repository", [](const fs::path&, const fs::path&) {}, false},
        {"the folder above becomes a repository",
         [](const fs::path& repository, const fs::path&) {
             test_support::git(repository, {"init", "-q"});
         },
         true},
        {"the folder becomes one of its own",
         [](const fs::path&, const fs::path& folder) {
             test_support::git(folder, {"init", "-q"});
         },
         false},
        {"its repository goes",
         [](const fs::path&, const fs::path& folder) { fs::remove_all(folder / ".git"); }, true},
        {"a broken repository in the folder",
         [](const fs::path&, const fs::path& folder) { fs::create_directory(folder / ".git"); }, false},
        {"the broken one goes",
         [](const fs::path&, const fs::path& folder) { fs::remove_all(folder / ".git"); }, true},
        {"the repository above goes",
         [](const fs::path& repository, const fs::path&) { fs::remove_all(repository / ".git"); }, false},
    };
    DocumentLockRoots roots;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(repository_, folder_);
        EXPECT_EQ(roots.root(document_), step.inRepository ? repository_ : folder_);
        EXPECT_EQ(roots.root(document_), workspace_git::writeLockRootForDocument(document_));
    }
}

// Once found, the repository's lock is taken without asking git again; a `.git` that appears in the folder
// makes the folder's lock the one, as it is for git, which passes over a repository it cannot use.
TEST_F(DocumentLockRootsTest, AFoundRepositoryIsKeptUntilTheEntriesOnTheWayChange) {
    test_support::git(repository_, {"init", "-q"});
    DocumentLockRoots roots;
    ASSERT_EQ(roots.root(document_), repository_);

    const test_support::ScopedEnvironmentVariable noGit("PATH", sandbox_.makeFolder("empty-path").native());
    ASSERT_EQ(workspace_git::writeLockRootForDocument(document_), folder_);
    EXPECT_EQ(roots.root(document_), repository_);
    EXPECT_EQ(roots.root(folder_ / "b.zentik"), repository_);

    fs::create_directory(folder_ / ".git");
    EXPECT_EQ(roots.root(document_), folder_);
}

// Without git the lock stays the folder's; that answer is not kept while a folder above holds a `.git`, so
// git is asked again once it can run.
TEST_F(DocumentLockRootsTest, AnAnswerGitCouldNotGiveIsAskedAgain) {
    test_support::git(repository_, {"init", "-q"});
    DocumentLockRoots roots;
    {
        const test_support::ScopedEnvironmentVariable noGit("PATH",
                                                            sandbox_.makeFolder("empty-path").native());
        ASSERT_EQ(roots.root(document_), folder_);
    }
    EXPECT_EQ(roots.root(document_), repository_);
}

} // namespace
} // namespace zentik

/*
 * Runs the built program with different output paths and checks which ones it refuses and that a
 * refusal leaves existing files as they were. The set-up builds two workspaces, a shared patch and
 * the linked folders; the first test then goes through a table of paths, and the second covers
 * project files that Git does or does not track. Refusals are recognised by exit code 1 and the
 * exact error text, so a change of wording in the program needs a change here.
 */
#include "Support/FolderSnapshot.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Two workspaces the built program created, `W` and `Victim`, each a repository with a committed project;
// `W` holds linked folders that lead into `Victim`, into a plain folder, and into `W` itself.
class OutputPlaceTest : public test_support::ZentikProgramFixture {
  protected:
    OutputPlaceTest() : ZentikProgramFixture(ZENTIK_PROGRAM) {}

    void SetUp() override {
        for (const char* name : {"W", "Victim"}) {
            ASSERT_EQ(zentik({"project", "create", "--name", name, "--dir", sandbox_.path().native()},
                             sandbox_.path())
                          .exitCode,
                      0);
        }
        writeTextFile(w_ / ".zentik/patches/retitle.json",
                      R"({"summary":"Retitle","operations":[{"op":"updateText","targetId":"project-title",)"
                      R"("text":"Hi"}]})");
        fs::create_directories(sandbox_.path() / "keys");
        // Link targets are relative to the folder holding the link, not to the test's working
        // folder: ../Victim in W resolves to the Victim beside it, and renders/real below to
        // W/renders/real.
        fs::create_symlink("../Victim", w_ / "cands");
        fs::create_symlink("../keys", w_ / "exports");
        fs::create_directories(w_ / "renders/real");
        fs::create_symlink("renders/real", w_ / "inner");
    }

    fs::path w_ = sandbox_.path() / "W";
    fs::path victim_ = sandbox_.path() / "Victim";
};

TEST_F(OutputPlaceTest, OutBelowALinkedFolderMayLandOnlyInsideItsRepository) {
    // Both commands end in --out, so the loop completes them by appending the row's path as its
    // value.
    const std::vector<std::string> applyOut{
        "patch", "apply", "--document", "w.zentik", "--patch", ".zentik/patches/retitle.json", "--out"};
    const std::vector<std::string> exportOut{"export", "--document", "w.zentik", "--format", "png", "--out"};
    const std::string leaves =
        "Path is a symbolic link that leads outside its workspace " + w_.native() + ": ";
    struct Row {
        std::vector<std::string> command;
        std::string out;
        std::string error; // empty: written
    };
    // The refused links are reported with their target as stored, such as ../keys, not resolved.
    // The third row is refused though it lies inside W, because it names the document the patch is
    // applied to.
    const std::vector<Row> rows = {
        {applyOut, "cands/victim.zentik",
         leaves + (w_ / "cands").native() + " -> ../Victim. Nothing was written."},
        {exportOut, "exports/authorized_keys",
         leaves + (w_ / "exports").native() + " -> ../keys. Nothing was written."},
        {applyOut, "w.zentik",
         "Output path is the document being read: " + (w_ / "w.zentik").native() + ". Nothing was written."},
        {applyOut, "inner/candidate.zentik", ""},
        {exportOut, "inner/w.png", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.out);
        // Taken anew for each row, so a difference afterwards belongs to that row's run alone.
        const auto victim = snapshotOf(victim_);
        const auto keys = snapshotOf(sandbox_.path() / "keys");
        std::vector<std::string> arguments = row.command;
        arguments.push_back(row.out);

        const ProgramOutcome outcome = zentik(arguments, w_);

        EXPECT_EQ(snapshotOf(victim_), victim);
        EXPECT_EQ(snapshotOf(sandbox_.path() / "keys"), keys);
        if (row.error.empty()) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError;
            // Looked for behind the link: inner/w.png must turn up as renders/real/w.png, which
            // shows the link was followed rather than replaced.
            EXPECT_TRUE(fs::is_regular_file(w_ / "renders/real" / fs::path(row.out).filename()));
        } else {
            EXPECT_EQ(outcome.standardError, row.error + "\n");
            EXPECT_EQ(outcome.exitCode, 1);
        }
    }
}

TEST_F(OutputPlaceTest, ACandidateNeverReplacesAProjectGitTracks) {
    // A copy under another name, since w.zentik itself is refused as the document being read.
    fs::copy_file(w_ / "w.zentik", w_ / "kept.zentik");
    commitAll(w_, "keep");
    const std::string kept = readBytes(w_ / "kept.zentik");

    const ProgramOutcome outcome = zentik({"patch", "apply", "--document", "w.zentik", "--patch",
                                           ".zentik/patches/retitle.json", "--out", "kept.zentik"},
                                          w_);

    EXPECT_EQ(outcome.standardError, "Output path is a .zentik project file that Git tracks: " +
                                         (w_ / "kept.zentik").native() + ". Nothing was written.\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(readBytes(w_ / "kept.zentik"), kept);

    // An earlier candidate that Git does not track may be replaced.
    ASSERT_EQ(zentik({"patch", "apply", "--document", "w.zentik", "--patch", ".zentik/patches/retitle.json",
                      "--out", "candidate.zentik"},
                     w_)
                  .exitCode,
              0);
    // The same command again, now with candidate.zentik already in place from the run above.
    const ProgramOutcome again = zentik({"patch", "apply", "--document", "w.zentik", "--patch",
                                         ".zentik/patches/retitle.json", "--out", "candidate.zentik"},
                                        w_);
    EXPECT_EQ(again.exitCode, 0) << again.standardError;
}

} // namespace
} // namespace zentik

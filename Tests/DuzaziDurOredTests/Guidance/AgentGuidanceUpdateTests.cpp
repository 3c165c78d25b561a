/*
 * Tests how the guidance files of a workspace are written, checked for their version and brought
 * up to date, using real files in a temporary folder. The fixture starts from a fully current
 * workspace; a test then ages, damages or removes files, asks pending() what is outdated or lets
 * apply() update it, and compares the result with the expected bytes. The folder on disk is the
 * state these steps share, so their order within a test matters. apply() runs at a fixed time,
 * which makes the names of the backup folders predictable.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::readBytes;
using test_support::snapshotOf;
using test_support::TemporaryFolder;
using test_support::writeTextFile;

const std::string kAgents = "AGENTS.md";
const std::string kDesign = ".zentik/skills/zentik-design-protocol/SKILL.md";
const std::string kEditing = ".zentik/skills/zentik-document-editing/SKILL.md";
const std::string kFormats = ".zentik/skills/zentik-format-recipes/SKILL.md";
const std::string kBrand = ".zentik/skills/zentik-brand-identity/SKILL.md";
const std::string kReview = ".zentik/skills/zentik-review-workflow/SKILL.md";
// The order in which an update lists its files: by path text, where '.' sorts before 'A', so
// AGENTS.md comes last. This copies the strings above and must stay below them, as globals in one
// file are initialized in the order of their definition.
const std::vector<std::string> kAllSorted{kBrand, kDesign, kEditing, kFormats, kReview, kAgents};

const std::string kManagedStart = "<!-- zentik-managed-start -->";
const std::string kManagedEnd = "<!-- zentik-managed-end -->";
const std::string kNotesMarker = "<!-- zentik-user-notes -->";

std::string versionLine(int version) {
    return "<!-- zentik-guidance-version: " + std::to_string(version) + " -->\n";
}

// A guidance file of an older version with markers, optionally followed by the user's notes.
std::string oldGuidance(int version, const std::string& notes = "") {
    // The notes start right after the line break behind the end marker, so a test decides itself
    // whether an empty line comes first.
    return versionLine(version) + kManagedStart + "\n\nOld managed text.\n\n" + kManagedEnd + "\n" + notes;
}

// A workspace folder "My Deck" holding "My Deck.zentik" and freshly written guidance.
class AgentGuidanceUpdateTest : public ::testing::Test {
  protected:
    // The folder's name matters too: without any document in it, the document name is derived from
    // "My Deck".
    AgentGuidanceUpdateTest() : root_(folder_.path() / "My Deck") {
        // With this file present the service finds the same document name that the guidance below
        // is written for.
        writeTextFile(root_ / "My Deck.zentik", "{}");
        ZentikWorkspaceService::writeAgentGuidanceFiles("My Deck", "My Deck.zentik", root_);
    }

    const std::filesystem::path& root() const { return root_; }
    // Names no active document, so the service has to find the document name by itself.
    ZentikWorkspace workspace() const { return ZentikWorkspace(root_); }
    std::filesystem::path at(const std::string& relative) const { return root_ / relative; }
    std::string text(const std::string& relative) const { return readBytes(at(relative)); }
    // The current body of one of the six files for this workspace.
    std::string currentBody(const std::string& relative) const {
        for (const AgentGuidanceFile& file :
             ZentikWorkspaceService::agentGuidanceFiles("My Deck", "My Deck.zentik", root_)) {
            if (file.url == at(relative)) {
                return file.body;
            }
        }
        // Records the failure and carries on, because a function that returns a value cannot use
        // the ASSERT macros.
        ADD_FAILURE() << "no guidance file " << relative;
        return {};
    }
    std::filesystem::path backupFolder() const {
        // The UTC time of firstInstant(), the default in apply(), with hyphens instead of colons.
        return root_ / ".zentik/guidance-backups/2024-05-06T07-08-09Z";
    }
    ZentikAgentGuidanceUpdate apply(TimePoint instant = test_support::firstInstant()) const {
        const FixedClock clock(instant);
        return ZentikWorkspaceService(clock).applyAgentGuidanceUpdate(workspace());
    }
    // Leaves the clock at its default, since looking for outdated files makes no backup folder
    // that needs a known name.
    std::optional<ZentikAgentGuidanceUpdate> pending() const {
        return ZentikWorkspaceService().pendingAgentGuidanceUpdate(workspace());
    }

  private:
    // Must be declared before root_, because members are initialized in this order and root_ is
    // built from the folder's path.
    TemporaryFolder folder_;
    std::filesystem::path root_;
};

TEST_F(AgentGuidanceUpdateTest, NewWorkspacesGetSixCurrentFilesAndTheToolFiles) {
    for (const AgentGuidanceFile& file :
         ZentikWorkspaceService::agentGuidanceFiles("My Deck", "My Deck.zentik", root())) {
        EXPECT_EQ(readBytes(file.url), file.body) << file.url;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(at(".zentik/tools/zentik")));
    EXPECT_TRUE(std::filesystem::is_regular_file(at(".zentik/tools/zentik-lint.mjs")));
    EXPECT_TRUE(std::filesystem::is_regular_file(at(".zentik/tools/validate-zentik-json.mjs")));
    EXPECT_TRUE(std::filesystem::is_directory(at(".zentik/patches")));
}

TEST_F(AgentGuidanceUpdateTest, WritingAfreshReplacesOlderFilesWithoutMergeOrBackup) {
    // An older file with notes is what an update would merge and back up; here both the old text
    // and "Notes." must be gone afterwards.
    writeTextFile(at(kAgents), oldGuidance(11, "Notes.\n"));
    ZentikWorkspaceService::writeAgentGuidanceFiles("Other", "other.zentik", root());
    EXPECT_EQ(text(kAgents), ZentikWorkspaceService::agentsTemplate("Other", "other.zentik"));
    EXPECT_FALSE(std::filesystem::exists(at(".zentik/guidance-backups")));
}

TEST_F(AgentGuidanceUpdateTest, AFreshWorkspaceNeedsNothingAndApplyingWritesNothing) {
    EXPECT_EQ(pending(), std::nullopt);
    const auto before = snapshotOf(root());
    // Both versions are 12, the file list is empty and there is no backup folder.
    EXPECT_EQ(apply(), (ZentikAgentGuidanceUpdate{12, 12, {}, std::nullopt}));
    EXPECT_EQ(snapshotOf(root()), before) << "nothing, tool files included, may be rewritten";
}

TEST_F(AgentGuidanceUpdateTest, PendingNamesTheOutdatedFiles) {
    // A marker value for the table: content equal to it means that a folder is created in place of
    // the file.
    constexpr const char* folder = "<folder>";
    struct Row {
        const char* name;
        std::map<std::string, std::optional<std::string>> files; // none: removed
        // None when no outdated file has a readable version; the summary then says "legacy".
        std::optional<std::int64_t> currentVersion;
        std::vector<std::string> outdated;
        const char* summary;
    };
    // Files that a row does not name stay current. The reported version is the lowest among the
    // outdated files, not among all six: with one file at 13 and five at 12 it is 13. In the last
    // row the brand file's first line says 12, yet the invalid bytes after it make the whole text
    // count as unreadable.
    const std::vector<Row> rows{
        {"AGENTS.md at 11, skills missing",
         {{kAgents, oldGuidance(11)},
          {kDesign, std::nullopt},
          {kEditing, std::nullopt},
          {kFormats, std::nullopt},
          {kBrand, std::nullopt},
          {kReview, std::nullopt}},
         11,
         kAllSorted,
         "Project AI guidance is 11; latest is 12."},
        {"every file missing",
         {{kAgents, std::nullopt},
          {kDesign, std::nullopt},
          {kEditing, std::nullopt},
          {kFormats, std::nullopt},
          {kBrand, std::nullopt},
          {kReview, std::nullopt}},
         std::nullopt,
         kAllSorted,
         "Project AI guidance is legacy; latest is 12."},
        {"a newer version is outdated too",
         {{kReview, oldGuidance(13)}},
         13,
         {kReview},
         "Project AI guidance is 13; latest is 12."},
        {"the lowest readable version; unreadable ones are listed without one",
         {{kAgents, "<!-- zentik-guidance-version: twelve -->\ntext"},
          {kDesign, oldGuidance(9)},
          {kFormats, oldGuidance(11)}},
         9,
         {kDesign, kFormats, kAgents},
         "Project AI guidance is 9; latest is 12."},
        {"a folder or invalid UTF-8 counts as no text",
         {{kAgents, folder}, {kBrand, versionLine(12) + "\xff\xfe"}},
         std::nullopt,
         {kBrand, kAgents},
         "Project AI guidance is legacy; latest is 12."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from six current files again. remove_all also clears a folder that a row
        // has put where AGENTS.md belongs, which would block writing the file.
        std::filesystem::remove_all(at(kAgents));
        std::filesystem::remove_all(root() / ".zentik" / "skills");
        ZentikWorkspaceService::writeAgentGuidanceFiles("My Deck", "My Deck.zentik", root());
        for (const auto& [relative, content] : row.files) {
            // Comes first in each case: a file that has no content in the table stays missing, and
            // a folder can only be created once the file is gone.
            std::filesystem::remove_all(at(relative));
            if (content && *content == folder) {
                std::filesystem::create_directories(at(relative));
            } else if (content) {
                writeTextFile(at(relative), *content);
            }
        }
        const std::optional<ZentikAgentGuidanceUpdate> update = pending();
        ASSERT_TRUE(update.has_value());
        EXPECT_EQ(*update, (ZentikAgentGuidanceUpdate{row.currentVersion, 12, row.outdated, std::nullopt}));
        EXPECT_EQ(update->summary(), row.summary);
    }
}

TEST_F(AgentGuidanceUpdateTest,
       TheDocumentNameComesFromTheActiveDocumentThenTheFirstProjectFileThenTheFolder) {
    const ZentikWorkspaceService service;
    writeTextFile(root() / "b" / "Second.zentik");
    // The active document wins although "My Deck.zentik" is there as well.
    EXPECT_EQ(service.guidanceDocumentFileName(ZentikWorkspace(root(), root() / "b" / "Second.zentik")),
              "Second.zentik");
    // The active document counts by name alone; it need not exist on disk.
    EXPECT_EQ(service.guidanceDocumentFileName(ZentikWorkspace(root(), root() / "not there.zentik")),
              "not there.zentik");
    EXPECT_EQ(service.guidanceDocumentFileName(workspace()), "My Deck.zentik");
    std::filesystem::remove(root() / "My Deck.zentik");
    // A document in a subfolder is found once the one at the top is gone.
    EXPECT_EQ(service.guidanceDocumentFileName(workspace()), "Second.zentik");
    std::filesystem::remove_all(root() / "b");
    // With no document left, the folder name "My Deck" is turned into lower case with a hyphen for
    // the space.
    EXPECT_EQ(service.guidanceDocumentFileName(workspace()), "my-deck.zentik");

    // The texts checked and written use that name.
    std::filesystem::remove(at(kEditing));
    // The editing skill was removed just before, so it counts as outdated and is written with the
    // derived name.
    apply();
    EXPECT_EQ(text(kEditing), ZentikWorkspaceService::documentSkillTemplate("my-deck.zentik"));
}

TEST_F(AgentGuidanceUpdateTest, ApplyKeepsTheNotesAfterTheEndMarkerAndBacksUpTheOldFile) {
    const std::string old = oldGuidance(11, "\nMy own paragraph.\n");
    writeTextFile(at(kAgents), old);
    const auto currentBefore = snapshotOf(root() / ".zentik" / "skills");

    const ZentikAgentGuidanceUpdate update = apply();
    EXPECT_EQ(update, (ZentikAgentGuidanceUpdate{11, 12, {kAgents}, backupFolder()}));

    const std::string fresh = currentBody(kAgents);
    // The fresh body ends in one line break, which substr drops, so exactly one empty line
    // separates the end marker from the notes marker. The empty line that opened the old notes is
    // not doubled either.
    EXPECT_EQ(text(kAgents),
              fresh.substr(0, fresh.size() - 1) + "\n\n" + kNotesMarker + "\n\nMy own paragraph.\n");
    EXPECT_EQ(readBytes(backupFolder() / kAgents), old);
    EXPECT_EQ(snapshotOf(root() / ".zentik" / "skills"), currentBefore) << "current files are not touched";
    EXPECT_EQ(pending(), std::nullopt);

    // A later update keeps the notes and still has one user-notes marker.
    const std::string merged = text(kAgents);
    // Swaps the first line for version 11 and leaves the rest, so the file is outdated but already
    // has a notes marker.
    writeTextFile(at(kAgents), versionLine(11) + merged.substr(merged.find('\n') + 1));
    EXPECT_EQ(apply(test_support::secondInstant()).files, std::vector<std::string>{kAgents});
    // Equal to the earlier result byte for byte, so neither the marker nor empty lines pile up
    // from one update to the next.
    EXPECT_EQ(text(kAgents), merged);
    EXPECT_EQ(readBytes(root() / ".zentik/guidance-backups/2024-05-06T07-08-10Z" / kAgents),
              versionLine(11) + merged.substr(merged.find('\n') + 1));
}

TEST_F(AgentGuidanceUpdateTest, ApplyMovesTextBeforeTheManagedBlockToTheNotes) {
    writeTextFile(at(kDesign), versionLine(10) + "Read our brand notes first.\n" + kManagedStart + "\nold\n" +
                                   kManagedEnd + "\n");
    apply();
    const std::string fresh = currentBody(kDesign);
    // Just the user's sentence moves. The old version line and the text between the markers are
    // replaced, not kept.
    EXPECT_EQ(text(kDesign), fresh.substr(0, fresh.size() - 1) + "\n\n" + kNotesMarker +
                                 "\n\nRead our brand notes first.\n");
}

TEST_F(AgentGuidanceUpdateTest, ApplyWrapsAFileWithoutMarkersWhole) {
    const std::string old = "# Brand rules\n\nAlways use teal.\n";
    writeTextFile(at(kBrand), old);
    apply();
    const std::string fresh = currentBody(kBrand);
    // Without markers, managed text cannot be told from the user's, so the whole file is kept
    // inside a code fence. The old text ends in a line break of its own, which gives the empty
    // line before the closing fence.
    EXPECT_EQ(
        text(kBrand),
        fresh.substr(0, fresh.size() - 1) + "\n\n" + kNotesMarker +
            "\n\n## Preserved Local Guidance From Previous .zentik/skills/zentik-brand-identity/SKILL.md\n\n"
            "Zentik updated the managed guidance block and preserved the previous file below because it did "
            "not have merge markers yet.\n\n```markdown\n# Brand rules\n\nAlways use teal.\n\n```\n");
    EXPECT_EQ(readBytes(backupFolder() / kBrand), old);
}

TEST_F(AgentGuidanceUpdateTest, ApplyToAFileWithWindowsLineEndsAddsNoBlankLines) {
    writeTextFile(at(kReview), "<!-- zentik-guidance-version: 11 -->\r\n" + kManagedStart +
                                   "\r\n\r\nold\r\n\r\n" + kManagedEnd + "\r\nFirst line\r\nSecond line\r\n");
    apply();
    const std::string fresh = currentBody(kReview);
    // The notes come out with plain line breaks: "First line\r\nSecond line\r\n" becomes "First
    // line\nSecond line\n".
    EXPECT_EQ(text(kReview),
              fresh.substr(0, fresh.size() - 1) + "\n\n" + kNotesMarker + "\n\nFirst line\nSecond line\n");
}

TEST_F(AgentGuidanceUpdateTest, MissingFilesAreWrittenFreshWithoutBackupAndTheToolFilesAreRewritten) {
    std::filesystem::remove_all(root() / ".zentik" / "skills");
    writeTextFile(at(".zentik/tools/zentik"), "edited by someone");
    const ZentikAgentGuidanceUpdate update = apply();
    // AGENTS.md is still current, so it is not listed.
    EXPECT_EQ(update.files, (std::vector<std::string>{kBrand, kDesign, kEditing, kFormats, kReview}));
    for (const std::string& relative : update.files) {
        EXPECT_EQ(text(relative), currentBody(relative)) << relative;
    }
    EXPECT_TRUE(std::filesystem::is_directory(backupFolder()));
    // The folder is made for the update as a whole, even when no old file exists to put in it.
    EXPECT_TRUE(std::filesystem::is_empty(backupFolder()));
    // Tool files are rewritten whenever something was outdated, unlike in a fresh workspace, where
    // applying leaves them alone.
    EXPECT_NE(text(".zentik/tools/zentik"), "edited by someone");
}

TEST_F(AgentGuidanceUpdateTest, AFileSystemFailureStopsTheUpdateAndKeepsWhatWasDone) {
    writeTextFile(at(kAgents), oldGuidance(11, "Keep me.\n"));
    std::filesystem::remove(at(kDesign));
    std::filesystem::remove(at(kReview));
    // A folder counts as a file without text, so it is outdated, but the new text cannot be
    // written over it.
    std::filesystem::create_directories(at(kReview)); // a folder where the last skill file belongs
    writeTextFile(at(".zentik/tools/zentik"), "not rewritten before the failure");

    EXPECT_THROW(apply(), FileError);

    // AGENTS.md is already merged and backed up when the failure comes, although the reported
    // order would put it after the review file.
    EXPECT_NE(text(kAgents).find("Keep me."), std::string::npos);
    EXPECT_EQ(ZentikWorkspaceService::guidanceVersion(text(kAgents)), 12);
    EXPECT_EQ(readBytes(backupFolder() / kAgents), oldGuidance(11, "Keep me.\n"));
    EXPECT_EQ(text(kDesign), currentBody(kDesign));
    EXPECT_TRUE(std::filesystem::is_directory(at(kReview)));
    // Shows that the tool files come after the guidance files, so a failure there leaves them as
    // they were.
    EXPECT_EQ(text(".zentik/tools/zentik"), "not rewritten before the failure");
}

TEST_F(AgentGuidanceUpdateTest, UpdatesWithinOneSecondGetBackupFoldersOfTheirOwn) {
    writeTextFile(at(kAgents), oldGuidance(11, "first\n"));
    apply();
    // Each round uses another version and another note, so the backups can be told apart below.
    writeTextFile(at(kAgents), oldGuidance(10, "second\n"));
    const ZentikAgentGuidanceUpdate second = apply(); // the same second as the first
    writeTextFile(at(kAgents), oldGuidance(9, "third\n"));
    const ZentikAgentGuidanceUpdate third = apply();

    // The first folder has the plain name; the next ones within the same second get -2 and -3, so
    // no earlier backup is overwritten.
    const std::filesystem::path secondFolder = root() / ".zentik/guidance-backups/2024-05-06T07-08-09Z-2";
    EXPECT_EQ(second.backupURL, secondFolder);
    EXPECT_EQ(third.backupURL, root() / ".zentik/guidance-backups/2024-05-06T07-08-09Z-3");
    EXPECT_EQ(readBytes(backupFolder() / kAgents), oldGuidance(11, "first\n"));
    EXPECT_EQ(readBytes(secondFolder / kAgents), oldGuidance(10, "second\n"));
    EXPECT_NE(text(kAgents).find("third"), std::string::npos);
    EXPECT_EQ(ZentikWorkspaceService::guidanceVersion(text(kAgents)), 12);
}

// Needs no workspace, so it uses plain TEST under a suite name of its own; GoogleTest does not
// allow TEST and TEST_F to share one suite.
TEST(AgentGuidanceWriteTest, WritingIntoAFileInsteadOfAFolderFails) {
    TemporaryFolder folder;
    writeTextFile(folder.path() / "plain");
    // The root is a regular file, so no file or folder can be created below it, and the error must
    // reach the caller.
    EXPECT_THROW(ZentikWorkspaceService::writeAgentGuidanceFiles("p", "p.zentik", folder.path() / "plain"),
                 FileError);
}

} // namespace
} // namespace zentik

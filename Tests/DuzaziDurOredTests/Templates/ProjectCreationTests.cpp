/*
 * Checks createProject on real temporary folders: what it writes, which names and destinations it
 * refuses, and that a refusal leaves the disk as it was. The tests for success compare the
 * returned workspace with the files on disk. The tests for refusal mostly take a snapshot of the
 * temporary folder, attempt the creation and compare again. A name is trimmed first, then checked
 * as a single folder name, and a slug of it becomes the file name. The last test runs the linter
 * that was written into the new workspace on the new project file.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "GeneratedDocumentSupport.hpp"
#include "Platform/Files.hpp"
#include "Platform/ProcessRunner.hpp"
#include "ProjectCreationFixture.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

namespace {

using test_support::childIds;
using test_support::expectNodes;
using test_support::pageIds;
using test_support::readBytes;
using test_support::snapshotOf;
using test_support::SteppingClock;
using test_support::writeTextFile;

using test_support::none;

// Binds the fixture's service and parent folder, so that a test names just the project it wants.
class ProjectCreationTest : public test_support::ProjectCreationFixture {
  protected:
    CreatedZentikWorkspace create(std::string_view name) const {
        return service().createProject(name, parent());
    }

    ZentikWorkspaceError refusal(std::string_view name) const {
        // The lambda drops the created workspace, because the outcome of interest is the
        // exception. The name is passed on for the failure message alone.
        return refusalOf([&] { create(name); }, name);
    }
};

TEST_F(ProjectCreationTest, CreatesTheFolderTheProjectFileAndTheAgentFiles) {
    // The surrounding blanks are part of the test: folder and title become "Launch Deck", while
    // the file name becomes "launch-deck".
    const CreatedZentikWorkspace created = create("  Launch Deck  ");

    const std::filesystem::path folder = parent() / "Launch Deck";
    const std::filesystem::path file = folder / "launch-deck.zentik";
    EXPECT_EQ(created.workspace.rootURL, folder);
    EXPECT_EQ(created.workspace.activeDocumentURL, file);
    EXPECT_EQ(created.documentURL, file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));

    const ZentikProject project = ZentikProjectCodec{}.read(file);
    // Reading the file back and comparing it with the returned project shows that the caller holds
    // what was saved. The checks below then count for both.
    EXPECT_TRUE(project == created.project);
    EXPECT_EQ(project.schemaVersion, "0.1");
    EXPECT_EQ(project.metadata.title, "Launch Deck");
    EXPECT_EQ(project.metadata.kind, ZentikProjectKind::document);
    EXPECT_EQ(project.metadata.appVersion, "0.1");
    EXPECT_EQ(project.metadata.createdAt, "2024-05-06T07:08:09Z");
    // One second after createdAt, because the clock advances between readings: the two stamps come
    // from separate readings, the creation time first.
    EXPECT_EQ(project.metadata.updatedAt, "2024-05-06T07:08:10Z");
    EXPECT_EQ(project.metadata.description, none);
    EXPECT_TRUE(project.metadata.tags.empty());
    EXPECT_EQ(project.example, none);
    EXPECT_TRUE(project.animations.empty());
    EXPECT_TRUE(project.prototypes == PrototypeStore{});
    EXPECT_TRUE(project.components == ComponentStore{});

    const DesignDocument& document = project.document;
    EXPECT_EQ(document.schemaVersion, "0.1");
    EXPECT_EQ(pageIds(document), std::vector<std::string>{"page-1"});
    // The page, the canvas and the title are the whole starter document; the count rules out
    // further nodes.
    EXPECT_EQ(document.nodesById.size(), 3u);
    EXPECT_EQ(childIds(document, "page-1"), std::vector<std::string>{"start-canvas"});
    EXPECT_EQ(childIds(document, "start-canvas"), std::vector<std::string>{"project-title"});
    // The starter nodes keep the short style constructor's stroke width of 1.
    expectNodes(document, {
                              {"page-1", NodeType::page, "Page 1", none, none, none, 1440, 1024, "#F8FAFC",
                               none, 1, 0, none, none, none, PositioningMode::inFlow},
                              {"start-canvas", NodeType::frame, "Start Canvas", "page-1", 340, 220, 760, 480,
                               "#FFFFFF", none, 1, 24, none, none, none},
                              {"project-title", NodeType::text, "Project Title", "start-canvas", 48, 48, none,
                               none, "#0F172A", none, 1, 0, 44, 800, "Launch Deck"},
                          });

    // The agent file has to carry both forms of the name, the slug for the file and the title as
    // typed.
    const std::string agents = readBytes(folder / "AGENTS.md");
    EXPECT_NE(agents.find("launch-deck.zentik"), std::string::npos);
    EXPECT_NE(agents.find("Launch Deck"), std::string::npos);
    for (const char* skill : {"zentik-design-protocol", "zentik-document-editing", "zentik-format-recipes",
                              "zentik-brand-identity", "zentik-review-workflow"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".zentik/skills" / skill / "SKILL.md"))
            << skill;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".zentik/patches"));
    // Octal mode: the owner may write, and everybody may read and execute, so the tool can be
    // started by its path.
    EXPECT_EQ(test_support::permissionsOf(folder / ".zentik/tools/zentik"), 0755);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".zentik/tools/zentik-lint.mjs"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".zentik/tools/validate-zentik-json.mjs"));
    // Creating a project does not start a Git repository.
    EXPECT_FALSE(std::filesystem::exists(folder / ".git"));
}

TEST_F(ProjectCreationTest, OnlyTheFileNameIsSlugged) {
    struct Case {
        std::string name;
        std::string folder;
        std::string file;
    };
    // "!!!" has nothing a slug can keep, so the file falls back to "project". In "a.b" the dot
    // turns into a hyphen, and in "Q3 Plan (draft)" the closing bracket leaves no hyphen at the
    // end. Accented letters survive, while the capital M is lowered. "~home" loses its tilde in
    // the file name but keeps it in the folder name.
    const std::vector<Case> cases{
        {"!!!", "!!!", "project.zentik"},
        {"a.b", "a.b", "a-b.zentik"},
        {"Caf\xC3\xA9 Men\xC3\xBC", "Caf\xC3\xA9 Men\xC3\xBC", "caf\xC3\xA9-men\xC3\xBC.zentik"},
        {"Q3 Plan (draft)", "Q3 Plan (draft)", "q3-plan-draft.zentik"},
        {"\t~home\n", "~home", "home.zentik"},
    };
    for (const Case& entry : cases) {
        const CreatedZentikWorkspace created = create(entry.name);
        const std::filesystem::path file = parent() / entry.folder / entry.file;
        EXPECT_EQ(created.documentURL, file) << entry.name;
        // The title follows the trimmed folder name, not the slug.
        EXPECT_EQ(ZentikProjectCodec{}.read(file).metadata.title, entry.folder);
        EXPECT_EQ(test_support::textOf(created.project.document, "project-title"), entry.folder);
    }
}

TEST_F(ProjectCreationTest, AnEmptyNameCreatesNothing) {
    // The last name ends in the UTF-8 bytes of U+2003, an em space, so trimming has to know
    // Unicode white space and not just the ASCII kind.
    for (const char* name : {"", " \n ", "\t\r\n\xE2\x80\x83"}) {
        EXPECT_EQ(refusal(name), ZentikWorkspaceError::invalidProjectName());
        EXPECT_STREQ(refusal(name).what(), "Project name cannot be empty.");
    }
    // Not even the parent folder was made, so the name is checked before the disk is touched.
    EXPECT_FALSE(std::filesystem::exists(parent()));
}

TEST_F(ProjectCreationTest, ANameThatIsNotOneFolderNameCreatesNothing) {
    // The parent exists this time, so the snapshot can also show a stray entry inside it.
    std::filesystem::create_directories(parent());
    const auto before = snapshotOf(root());
    struct Case {
        std::string name;
        std::string refused;
    };
    // The second value is the name as the error reports it, after trimming: " ../x " comes back as
    // "../x". The name with a zero byte needs the explicit length 3, as the string would otherwise
    // end after "a". ".git" and ".zentik" are single folder names but are refused all the same.
    const std::vector<Case> cases{
        {"a/b", "a/b"},         {"../x", "../x"},
        {"..", ".."},           {".", "."},
        {"x/..", "x/.."},       {"/abs", "/abs"},
        {".git", ".git"},       {std::string("a\0b", 3), std::string("a\0b", 3)},
        {" ../x ", "../x"},     {"/", "/"},
        {".zentik", ".zentik"},
    };
    for (const Case& entry : cases) {
        const ZentikWorkspaceError error = refusal(entry.name);
        EXPECT_EQ(error, ZentikWorkspaceError::invalidProjectName(entry.refused));
        EXPECT_EQ(error.message(),
                  "Project name '" + entry.refused + "' must be a single folder name without '/' or '..'.");
    }
    EXPECT_TRUE(snapshotOf(root()) == before);
    // Joining a path with an absolute one yields the absolute one, so parent() / "/abs" would be
    // "/abs", outside the folder that the snapshot covers.
    EXPECT_FALSE(std::filesystem::exists("/abs"));
}

TEST_F(ProjectCreationTest, DotsInsideANameAreKept) {
    // Only the exact names "." and ".." are special to the file system. "..x" and "a..b" are
    // ordinary folder names, so a plain search for two dots would refuse too much.
    for (const std::string name : {"Coming Soon...", "a..b", "..x", "v1.2", "...and more"}) {
        const CreatedZentikWorkspace created = create(name);
        EXPECT_EQ(created.workspace.rootURL, parent() / name);
        EXPECT_TRUE(std::filesystem::is_regular_file(created.documentURL)) << name;
    }
}

TEST_F(ProjectCreationTest, AnythingAtTheFolderPathIsLeftAlone) {
    std::filesystem::create_directories(parent());
    writeTextFile(parent() / "Folder" / "notes.txt", "mine");
    writeTextFile(parent() / "File", "data");
    // A dangling link needs a test that looks at the link itself: std::filesystem::exists follows
    // it, finds no target and would report the place as free.
    std::filesystem::create_symlink(parent() / "nowhere", parent() / "Dangling");
    std::filesystem::create_symlink(parent() / "Folder", parent() / "Linked");
    const auto before = snapshotOf(root());

    // The first value is the name asked for, the second the entry it meets. " File " collides with
    // "File" because trimming comes before the lookup.
    for (const auto& [name, taken] : std::vector<std::pair<std::string, std::string>>{
             {"Folder", "Folder"}, {" File ", "File"}, {"Dangling", "Dangling"}, {"Linked", "Linked"}}) {
        const ZentikWorkspaceError error = refusal(name);
        const std::filesystem::path expected = parent() / taken;
        EXPECT_EQ(error, ZentikWorkspaceError::destinationExists(expected));
        EXPECT_EQ(error.message(), "A project already exists at '" + expected.native() + "'.");
    }
    EXPECT_TRUE(snapshotOf(root()) == before);
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(std::filesystem::exists(parent() / "nowhere"));
}

TEST_F(ProjectCreationTest, ASecondCreationWithTheSameNameIsRefused) {
    create("Deck");
    const auto before = snapshotOf(root());
    // The leading blank shows that the trimmed name is compared, so it cannot lead to a second
    // project beside the first.
    EXPECT_EQ(refusal(" Deck"), ZentikWorkspaceError::destinationExists(parent() / "Deck"));
    EXPECT_TRUE(snapshotOf(root()) == before);
}

TEST_F(ProjectCreationTest, AParentThatIsAFileIsAFileSystemError) {
    writeTextFile(parent(), "not a folder");
    const auto before = snapshotOf(root());
    // The refusal helper does not fit here, since it catches just ZentikWorkspaceError and this
    // failure comes from the file system as a FileError.
    EXPECT_THROW(create("Deck"), FileError);
    EXPECT_TRUE(snapshotOf(root()) == before);
}

TEST_F(ProjectCreationTest, TheParentIsStandardizedAndCreatedWhenMissing) {
    // Spells root/a/./b/../c/ with a trailing slash, which standardizes to root/a/c.
    const std::filesystem::path messy = root() / "a" / "." / "b" / ".." / "c" / "";
    SteppingClock clock;
    const CreatedZentikWorkspace created = ZentikWorkspaceService(clock).createProject("Deck", messy);

    const std::filesystem::path folder = root() / "a" / "c" / "Deck";
    // The native strings are compared because path equality works by element and would accept a
    // doubled slash as equal.
    EXPECT_EQ(created.workspace.rootURL.native(), folder.native());
    EXPECT_EQ(created.documentURL.native(), (folder / "deck.zentik").native());
    EXPECT_EQ(created.workspace.activeDocumentURL->native(), (folder / "deck.zentik").native());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "deck.zentik"));
    // Folders created along the unstandardized path would have left "b" behind.
    EXPECT_FALSE(std::filesystem::exists(root() / "a" / "b"));
}

TEST_F(ProjectCreationTest, TheProjectFilePassesTheWorkspaceValidator) {
    const CreatedZentikWorkspace created = create("Launch Deck");

    // The program env looks up node on the PATH, so this test needs node to be installed. The
    // script and the project file are given relative to the working folder, which must therefore
    // be the new workspace.
    ProcessRequest request;
    request.program = "/usr/bin/env";
    request.arguments = {"node", ".zentik/tools/zentik-lint.mjs", "launch-deck.zentik"};
    request.workingFolder = created.workspace.rootURL;
    request.setVariables = {{"ZENTIK_LINT_JS_FALLBACK", "1"}};
    const ProcessResult result = runProcess(request);

    const std::string output(result.standardOutput.begin(), result.standardOutput.end());
    const std::string errors(result.standardError.begin(), result.standardError.end());
    // The error output is attached to the status check, so a failing run shows the linter's own
    // messages.
    EXPECT_EQ(result.status, 0) << errors;
    EXPECT_EQ(output, "Zentik lint passed for launch-deck.zentik\n");
    EXPECT_EQ(errors, ""); // neither errors nor warnings
}

} // namespace
} // namespace zentik

/*
 * Checks what creating a brand workspace leaves on disk: a folder with four project files, the
 * guidance file and the tool folder, or no change at all when the request is refused. The tests
 * create through the fixture's service under parent(), then read the files back with the codec or
 * compare snapshots of root() taken before and after. Refusals are caught and returned as values,
 * so their content can be compared as well.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Templates/AppIconDocument.hpp"
#include "DuzaziDurOred/Templates/BrandBriefDocument.hpp"
#include "DuzaziDurOred/Templates/GuidelinesDocument.hpp"
#include "DuzaziDurOred/Templates/LogoExplorationDocument.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Files.hpp"
#include "ProjectCreationFixture.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zentik {

namespace {

using test_support::readBytes;
using test_support::snapshotOf;
using test_support::writeTextFile;

class BrandProjectCreationTest : public test_support::ProjectCreationFixture {
  protected:
    // The brief defaults to an empty one, so tests about names and folders need not supply it.
    CreatedZentikBrandWorkspace create(std::string_view name,
                                       const ZentikBrandBriefInput& brief = ZentikBrandBriefInput{}) const {
        return service().createBrandProject(name, parent(), brief);
    }

    // Runs create in a lambda so that refusalOf can hand the thrown error back as a value; the
    // tests then compare the whole error or its text.
    ZentikWorkspaceError refusal(std::string_view name) const {
        return refusalOf([&] { create(name); }, name);
    }
};

TEST_F(BrandProjectCreationTest, WritesFourBrandProjectsAndTheGuidance) {
    ZentikBrandBriefInput brief;
    brief.brandDescription = "Maps for slow travel.";
    brief.personality = {"calm"};
    // The spaces around the name must be trimmed before use: the folder and titles take
    // "Northwind", the file names the slug "northwind".
    const CreatedZentikBrandWorkspace created = create("  Northwind  ", brief);

    const std::filesystem::path folder = parent() / "Northwind";
    const std::filesystem::path briefFile = folder / "northwind-brand-brief.zentik";
    EXPECT_EQ(created.workspace.rootURL, folder);
    EXPECT_EQ(created.workspace.activeDocumentURL, briefFile);
    EXPECT_EQ(created.primaryDocumentURL, briefFile);

    struct Expected {
        std::string file;
        std::string title;
        std::string description;
        DesignDocument document;
    };
    // The order matters: documentURLs must list the files in this order, brief first. The
    // documents are rebuilt with the template functions from the trimmed name and the slug, so
    // this test checks that each file holds the right document, not how that document looks.
    const std::vector<Expected> expected{
        {"northwind-brand-brief.zentik", "Northwind Brand Brief",
         "Brand discovery, assumptions, audience, personality and open questions.",
         brandBriefDocument("Northwind", "northwind", brief)},
        {"northwind-logo-exploration.zentik", "Northwind Logo Exploration",
         "Three conceptually distinct logo and icon routes.",
         logoExplorationDocument("Northwind", "northwind")},
        {"northwind-app-icon.zentik", "Northwind App Icon",
         "Editable app icon candidate, variants and small-size tests.",
         appIconDocument("Northwind", "northwind")},
        {"northwind-guidelines.zentik", "Northwind Guidelines",
         "Mini brand book for logo usage, color, clear space and applications.",
         guidelinesDocument("Northwind", "northwind")},
    };
    std::vector<std::filesystem::path> urls;
    for (const Expected& entry : expected) {
        SCOPED_TRACE(entry.file);
        urls.push_back(folder / entry.file);
        const ZentikProject project = ZentikProjectCodec{}.read(folder / entry.file);
        EXPECT_EQ(project.schemaVersion, "0.1");
        EXPECT_EQ(project.metadata.title, entry.title);
        EXPECT_EQ(project.metadata.kind, ZentikProjectKind::template_);
        EXPECT_EQ(project.metadata.appVersion, "0.1");
        // The clock moves at every reading: one reading serves all four files.
        EXPECT_EQ(project.metadata.createdAt, "2024-05-06T07:08:09Z");
        EXPECT_EQ(project.metadata.updatedAt, "2024-05-06T07:08:09Z");
        EXPECT_EQ(project.metadata.description, entry.description);
        EXPECT_EQ(project.metadata.tags, (std::vector<std::string>{"brand", "identity", "logo", "icon"}));
        EXPECT_EQ(project.example, std::nullopt);
        // A failure here says only that the documents differ; the trace above tells which file it
        // was.
        EXPECT_TRUE(project.document == entry.document);
        EXPECT_TRUE(project.animations.empty());
        EXPECT_TRUE(project.prototypes == PrototypeStore{});
        EXPECT_TRUE(project.components == ComponentStore{});
    }
    EXPECT_EQ(created.documentURLs, urls);

    const std::string agents = readBytes(folder / "AGENTS.md");
    // The exact comparison below calls the same template function, so it would still pass if the
    // template stopped naming the brief. This line is what requires the name to appear.
    EXPECT_NE(agents.find("northwind-brand-brief.zentik"), std::string::npos);
    EXPECT_EQ(agents, ZentikWorkspaceService::agentsTemplate("Northwind", "northwind-brand-brief.zentik"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / ".zentik/skills/zentik-brand-identity/SKILL.md"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".zentik/patches"));
    // Octal mode: the owner may read, write and run the tool, everyone else may read and run it.
    // Without the execute bits it could not be started directly.
    EXPECT_EQ(test_support::permissionsOf(folder / ".zentik/tools/zentik"), 0755);

    // Directory iteration has no fixed order, so the names go into a set. Comparing the full set
    // also catches stray files left beside the expected ones; it looks at the top level only.
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        entries.insert(entry.path().filename().native());
    }
    EXPECT_EQ(entries, (std::set<std::string>{".zentik", "AGENTS.md", "northwind-app-icon.zentik",
                                              "northwind-brand-brief.zentik", "northwind-guidelines.zentik",
                                              "northwind-logo-exploration.zentik"}));
}

TEST_F(BrandProjectCreationTest, OnlyTheFileNamesAreSlugged) {
    struct Case {
        std::string name;
        std::string folder;
        std::string slug;
    };
    // "***" leaves nothing to build a slug from, so the files fall back to "project" while the
    // folder keeps the stars. In the second name the final newline is trimmed, the capitals are
    // lowered, the space becomes a hyphen and the accented letter stays.
    for (const Case& entry : {Case{"***", "***", "project"},
                              Case{"Caf\xC3\xA9 Nord\n", "Caf\xC3\xA9 Nord", "caf\xC3\xA9-nord"}}) {
        const CreatedZentikBrandWorkspace created = create(entry.name);
        const std::filesystem::path folder = parent() / entry.folder;
        const std::vector<std::filesystem::path> expected{
            folder / (entry.slug + "-brand-brief.zentik"), folder / (entry.slug + "-logo-exploration.zentik"),
            folder / (entry.slug + "-app-icon.zentik"), folder / (entry.slug + "-guidelines.zentik")};
        EXPECT_EQ(created.documentURLs, expected);
        // Index 2 is the app icon file. Its title uses the trimmed name, not the slug, so the
        // first case gives "*** App Icon".
        EXPECT_EQ(ZentikProjectCodec{}.read(expected[2]).metadata.title, entry.folder + " App Icon");
    }
}

TEST_F(BrandProjectCreationTest, RefusedNamesCreateNothing) {
    // Made before the snapshot, so that before already holds the parent folder and a refused call
    // has a real place where a leftover would show.
    std::filesystem::create_directories(parent());
    const auto before = snapshotOf(root());
    // A name of nothing but whitespace is empty after trimming and gives the same error kind as
    // the others, but without a name in it.
    EXPECT_EQ(refusal(" \t\n"), ZentikWorkspaceError::invalidProjectName());
    EXPECT_STREQ(refusal("").what(), "Project name cannot be empty.");
    struct Case {
        std::string name;
        std::string refused;
    };
    // The error carries the trimmed name, so " ../x " is reported as "../x". The last case needs
    // the explicit length 3: built from a plain literal the string would end at the zero byte and
    // become "a", an ordinary name.
    for (const Case& entry : std::vector<Case>{{"a/b", "a/b"},
                                               {" ../x ", "../x"},
                                               {"..", ".."},
                                               {".", "."},
                                               {"/abs", "/abs"},
                                               {std::string("a\0b", 3), std::string("a\0b", 3)}}) {
        EXPECT_EQ(refusal(entry.name), ZentikWorkspaceError::invalidProjectName(entry.refused));
    }
    EXPECT_TRUE(snapshotOf(root()) == before);
    // Joining an absolute path to a folder replaces the folder, so parent() / "/abs" would be
    // "/abs". That lies outside root(), where the snapshot cannot see it.
    EXPECT_FALSE(std::filesystem::exists("/abs"));
}

TEST_F(BrandProjectCreationTest, ASecondCallLeavesTheFirstWorkspaceAlone) {
    create("Northwind");
    const auto before = snapshotOf(root());
    // The trailing space is trimmed first, so this name meets the existing folder instead of
    // making a second one.
    const ZentikWorkspaceError error = refusal("Northwind ");
    EXPECT_EQ(error, ZentikWorkspaceError::destinationExists(parent() / "Northwind"));
    EXPECT_EQ(error.message(), "A project already exists at '" + (parent() / "Northwind").native() + "'.");
    EXPECT_TRUE(snapshotOf(root()) == before);
}

TEST_F(BrandProjectCreationTest, AFileAtTheFolderPathIsLeftAlone) {
    // Anything at the target path counts as an existing destination, a plain file as well as a
    // folder, and its content must survive.
    writeTextFile(parent() / "Northwind", "mine");
    const auto before = snapshotOf(root());
    EXPECT_EQ(refusal("Northwind"), ZentikWorkspaceError::destinationExists(parent() / "Northwind"));
    EXPECT_TRUE(snapshotOf(root()) == before);
}

TEST_F(BrandProjectCreationTest, AParentThatIsAFileIsAFileSystemError) {
    // Here the parent path itself is a regular file, so no folder can be made below it. The
    // failure arrives as a FileError and not as a workspace refusal, which is why the test calls
    // create directly.
    writeTextFile(parent(), "not a folder");
    EXPECT_THROW(create("Northwind"), FileError);
    EXPECT_EQ(readBytes(parent()), "not a folder");
}

} // namespace
} // namespace zentik

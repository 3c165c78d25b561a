/*
 * Runs the example library against real folders on disk. The fixture creates a library folder with
 * one valid project in it, and each test then writes the manifest and any further files it needs
 * before asking a freshly built library for the manifest, the sorted examples or a project.
 * Requests by id go through the manifest and its validation, while requests by item go straight to
 * the item's file. The last test leaves the fixture aside and checks the examples kept in the
 * repository.
 */
#include "DesignPersistence/ZentikExampleLibrary.hpp"

#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "ProjectTestSupport.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::TemporaryFolder;

// Description, preview and tags stay empty and the category is fixed, so tests vary just id,
// title, order and file. The default file is the one the fixture writes, so an item made with
// defaults leads to a readable project.
ZentikExampleManifestItem item(std::string id, std::string title, std::int64_t sortOrder = 0,
                               std::string file = "example.zentik") {
    return ZentikExampleManifestItem{CanonicalText(std::move(id)),
                                     std::move(title),
                                     "Basics",
                                     "",
                                     std::move(file),
                                     std::nullopt,
                                     {},
                                     sortOrder};
}

// A library in a temporary folder "examples" that holds one valid example file, "example.zentik".
class ZentikExampleLibraryTest : public ::testing::Test {
  protected:
    // The folder_ member is constructed before this body runs, so root() can be used here. The
    // directory has to be created first, because the codec's write creates no folders. No manifest
    // is written: tests that need one write it themselves.
    ZentikExampleLibraryTest() {
        std::filesystem::create_directory(root());
        ZentikProjectCodec().write(test_support::fullProject(), root() / "example.zentik");
    }

    // The library sits one level below the temporary folder, so a test can place a file beside it
    // and still stay within its own temporary folder.
    std::filesystem::path root() const { return folder_.path() / "examples"; }
    ZentikExampleLibrary library() const { return ZentikExampleLibrary{root(), "manifest.json", {}}; }

    void writeManifest(const std::string& text) const {
        writeFileAtomically(root() / "manifest.json", std::string_view(text));
    }
    // This goes through toJSON and not through the library, so manifests that break the library's
    // rules, such as duplicate ids, can be put on disk.
    void writeManifest(const std::vector<ZentikExampleManifestItem>& items,
                       const std::string& schemaVersion = "0.1") const {
        writeManifest(writeJSON(toJSON(ZentikExampleManifest{schemaVersion, items})));
    }

    // The library's error from manifest(); a failure is recorded when it succeeds.
    std::optional<ZentikExampleLibraryError> manifestError() const {
        // Another type of exception is not caught here and fails the test by itself. When nothing
        // is thrown, the result is empty, so callers assert on it before they dereference it.
        try {
            library().manifest();
            ADD_FAILURE() << "the manifest was accepted";
        } catch (const ZentikExampleLibraryError& error) {
            return error;
        }
        return std::nullopt;
    }

    // Gives the titles in the order examples() returns them, which need not be the order of the
    // manifest.
    std::vector<std::string> sortedTitles() const {
        std::vector<std::string> titles;
        for (const ZentikExampleManifestItem& entry : library().examples()) {
            titles.push_back(entry.title);
        }
        return titles;
    }

  private:
    TemporaryFolder folder_;
};

// ---------------------------------------------------------------------------------------------------------------
// The manifest file

TEST_F(ZentikExampleLibraryTest, MissingManifestOrFolderIsNotFound) {
    const std::filesystem::path manifest = root() / "manifest.json";
    auto error = manifestError();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ZentikExampleLibraryError::manifestNotFound(manifest));
    EXPECT_EQ(std::string(error->what()),
              "Zentik examples manifest was not found at '" + manifest.string() + "'.");

    const ZentikExampleLibrary noFolder{root() / "absent", "manifest.json", {}};
    // This makes sure that the call throws; the try block below would pass silently if it did not.
    // The second call is there to get at the error and compare its path.
    EXPECT_THROW(noFolder.examples(), ZentikExampleLibraryError);
    try {
        noFolder.examples();
    } catch (const ZentikExampleLibraryError& failure) {
        EXPECT_EQ(failure, ZentikExampleLibraryError::manifestNotFound(root() / "absent" / "manifest.json"));
    }
}

TEST_F(ZentikExampleLibraryTest, FolderInPlaceOfTheManifestIsInvalid) {
    // The name exists but cannot be read as text, so the library has to report an invalid manifest
    // here and not a missing one.
    std::filesystem::create_directory(root() / "manifest.json");
    // The wording of this failure comes from the file layer, so the test provokes the same failure
    // directly and compares with what it gets, instead of fixing a text.
    std::string fileSystemText;
    try {
        readFileText(root() / "manifest.json", ZentikExampleLibrary::maximumManifestBytes);
    } catch (const FileError& error) {
        fileSystemText = error.message();
    }
    // Still empty if the direct read did not fail, and then the comparisons below would have
    // nothing to compare with.
    ASSERT_FALSE(fileSystemText.empty());
    auto error = manifestError();
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, ZentikExampleLibraryError::invalidManifest(fileSystemText));
    EXPECT_EQ(std::string(error->what()), "Zentik examples manifest is invalid: " + fileSystemText);
}

TEST_F(ZentikExampleLibraryTest, UnreadableManifestsAreInvalidWithTheReadersMessage) {
    struct Row {
        std::string label;
        std::string text;
        std::string reasonPrefix;
    };
    // Each prefix ends just before the reader's explanation. Positions are written in brackets
    // here, as in examples[0].sortOrder, whereas the project codec's messages use dots, as in
    // animations.0.tracks.
    const std::vector<Row> rows = {
        {"not JSON", "examples: none", "Data corrupted at <root>: "},
        {"no examples", R"({"schemaVersion": "0.1"})", "Missing key 'examples' at <root>: "},
        {"item without file",
         R"({"schemaVersion": "0.1", "examples": [{"id": "a", "title": "A", "category": "c", "description": "",
             "tags": [], "sortOrder": 1}]})",
         "Missing key 'file' at examples[0]: "},
        {"text sortOrder",
         R"({"schemaVersion": "0.1", "examples": [{"id": "a", "title": "A", "category": "c", "description": "",
             "file": "a.zentik", "tags": [], "sortOrder": "1"}]})",
         "Type mismatch at examples[0].sortOrder: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        writeManifest(row.text);
        auto error = manifestError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), ZentikExampleLibraryErrorCase::invalidManifest);
        // std::get throws if the payload holds another alternative, which would end the test with
        // that exception.
        const std::string reason = std::get<std::string>(error->payload());
        // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
        // means that the reason begins with the prefix.
        EXPECT_EQ(reason.rfind(row.reasonPrefix, 0), 0U) << reason;
        EXPECT_EQ(std::string(error->what()), "Zentik examples manifest is invalid: " + reason);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Validation

TEST_F(ZentikExampleLibraryTest, ValidationReportsTheFirstRuleBroken) {
    const std::string unique = "example IDs must be unique.";
    const std::string required = "example items require id, title, category and file.";
    struct Row {
        std::string label;
        std::string schemaVersion;
        std::vector<ZentikExampleManifestItem> items;
        std::optional<std::string> reason; // none: valid
    };
    // Three spaces are not an empty string, yet they count as no title.
    ZentikExampleManifestItem spacesTitle = item("b", "   ");
    ZentikExampleManifestItem blankCategory = item("c", "C");
    blankCategory.category = "\t\n";
    ZentikExampleManifestItem blankFile = item("d", "D");
    // These are three bytes, none of them ASCII white space, so a check that knows just spaces,
    // tabs and newlines would accept this file name.
    blankFile.file = "\xE3\x80\x80"; // U+3000 ideographic space
    ZentikExampleManifestItem emptyId = item("", "E");
    ZentikExampleManifestItem emptyDescription = item("f", "F");
    // item() leaves both fields empty already; setting them again spells out what this row is
    // about.
    emptyDescription.description = "";
    emptyDescription.tags = {};
    // The rows also fix the order of the checks. The pair of "a" items, one with a blank title,
    // breaks two rules and must report the duplicate id. Ids are duplicates when they are
    // canonically equivalent, so the composed and decomposed letter clash, while "a" and "a " or
    // "a" and "A" do not.
    const std::vector<Row> rows = {
        {"schema 0.2", "0.2", {item("a", "A")}, "schemaVersion '0.2' is not supported."},
        {"schema with a space", "0.1 ", {item("a", "A")}, "schemaVersion '0.1 ' is not supported."},
        {"same id twice, one with a blank title", "0.1", {item("a", "A"), item("a", " ")}, unique},
        {"canonically equivalent ids",
         "0.1",
         {item(test_support::composedE, "A"), item(test_support::decomposedE, "B")},
         unique},
        {"title of spaces", "0.1", {item("a", "A"), spacesTitle}, required},
        {"blank category", "0.1", {blankCategory}, required},
        {"file of a wide space", "0.1", {blankFile}, required},
        {"empty id", "0.1", {emptyId}, required},
        {"empty description and tags", "0.1", {emptyDescription}, std::nullopt},
        {"ids differing by a trailing space", "0.1", {item("a", "A"), item("a ", "A")}, std::nullopt},
        {"ids differing by letter case", "0.1", {item("a", "A"), item("A", "A")}, std::nullopt},
        {"no items", "0.1", {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        writeManifest(row.items, row.schemaVersion);
        if (row.reason) {
            auto error = manifestError();
            ASSERT_TRUE(error);
            EXPECT_EQ(*error, ZentikExampleLibraryError::invalidManifest(*row.reason));
            EXPECT_EQ(std::string(error->what()), "Zentik examples manifest is invalid: " + *row.reason);
            // examples() must refuse what manifest() refuses, so that no list is ever sorted from
            // an invalid manifest.
            EXPECT_THROW(library().examples(), ZentikExampleLibraryError);
        } else {
            const ZentikExampleManifest manifest = library().manifest();
            // Valid items come back as written, so the id "a " keeps its trailing space.
            EXPECT_EQ(manifest, (ZentikExampleManifest{row.schemaVersion, row.items}));
        }
    }
}

TEST_F(ZentikExampleLibraryTest, ManifestKeepsFileOrderAndIgnoresUnknownMembers) {
    // Raw text is needed because the members "generator" and "hidden" have no field to be written
    // from. The sort orders 9 and -1 would swap the two items if manifest() sorted them.
    writeManifest(R"({"schemaVersion": "0.1", "generator": "hand", "examples": [
        {"id": "z", "title": "Zed", "category": "c", "description": "d", "file": "z.zentik",
         "previewImageName": "z.png", "tags": ["t1", "t2"], "sortOrder": 9, "hidden": true},
        {"id": "a", "title": "Ay", "category": "c", "description": "", "file": "a.zentik",
         "previewImageName": null, "tags": [], "sortOrder": -1}]})");
    const ZentikExampleManifest manifest = library().manifest();
    ASSERT_EQ(manifest.examples.size(), 2U);
    EXPECT_EQ(manifest.examples[0],
              (ZentikExampleManifestItem{
                  CanonicalText("z"), "Zed", "c", "d", "z.zentik", "z.png", {"t1", "t2"}, 9}));
    // An explicit null reads as no value, and writing then leaves the member out instead of giving
    // null back.
    EXPECT_EQ(manifest.examples[1].previewImageName, std::nullopt);
    EXPECT_FALSE(toJSON(manifest.examples[1]).contains("previewImageName"));
}

// ---------------------------------------------------------------------------------------------------------------
// Gallery order

TEST_F(ZentikExampleLibraryTest, ExamplesSortBySortOrderThenTitleScalars) {
    struct Row {
        std::string label;
        std::vector<std::pair<std::int64_t, std::string>> items; // in manifest order
        std::vector<std::string> expectedTitles;
    };
    // Raw bytes would put the decomposed "e\u0301z" first; in NFC both start with U+00E9.
    const std::string decomposedEz = test_support::decomposedE + "z";
    const std::string composedEa = test_support::composedE + "a";
    // The sort order decides first: "B" with order 2 comes after "Z" with order 1. Equal orders
    // fall back to the title by code point, where "Z" (U+005A) precedes "a" (U+0061).
    const std::vector<Row> rows = {
        {"order, then title", {{2, "B"}, {1, "Z"}, {1, "A"}}, {"A", "Z", "B"}},
        {"capitals before small letters", {{0, "alpha"}, {0, "Zeta"}}, {"Zeta", "alpha"}},
        {"negative orders first", {{0, "a"}, {-5, "b"}}, {"b", "a"}},
        {"titles compare after normalisation",
         {{0, decomposedEz}, {0, composedEa}},
         {composedEa, decomposedEz}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::vector<ZentikExampleManifestItem> items;
        for (const auto& [order, title] : row.items) {
            // The size of the growing list gives "id-0", "id-1" and so on; repeated ids would make
            // the manifest invalid before anything is sorted.
            items.push_back(item("id-" + std::to_string(items.size()), title, order));
        }
        writeManifest(items);
        EXPECT_EQ(sortedTitles(), row.expectedTitles);
    }
}

TEST_F(ZentikExampleLibraryTest, EqualKeysKeepManifestOrder) {
    // Three items share order 1 and the title "Same". Their ids stand in the order third, first,
    // second, so a tie broken by id would show up as first, second, third.
    writeManifest({item("third", "Same", 1), item("first", "Same", 1), item("zero", "Other", 0),
                   item("second", "Same", 1)});
    std::vector<std::string> ids;
    for (const ZentikExampleManifestItem& entry : library().examples()) {
        ids.push_back(entry.id.raw());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"zero", "third", "first", "second"}));
}

TEST_F(ZentikExampleLibraryTest, ChangesOnDiskShowAtTheNextCall) {
    // One library object serves both calls, so a manifest kept from the first call would still
    // give 1 after the second write.
    const ZentikExampleLibrary fixed = library();
    writeManifest({item("a", "A")});
    EXPECT_EQ(fixed.examples().size(), 1U);
    writeManifest({item("a", "A"), item("b", "B")});
    EXPECT_EQ(fixed.examples().size(), 2U);
}

// ---------------------------------------------------------------------------------------------------------------
// Example projects

TEST_F(ZentikExampleLibraryTest, ProjectByIdMatchesExactly) {
    // The two ids differ in letter case and in a trailing space, so "welcome" and "Welcome " lie
    // close to both and must match neither.
    writeManifest({item("Welcome", "Welcome"), item("welcome ", "Other", 0, "other.zentik")});
    EXPECT_EQ(library().project(CanonicalText("Welcome")), test_support::fullProject());

    struct Row {
        std::string requested;
        ZentikExampleLibraryError expected;
    };
    const std::vector<Row> rows = {
        {"welcome", ZentikExampleLibraryError::exampleNotFound("welcome")},
        {"Welcome ", ZentikExampleLibraryError::exampleNotFound("Welcome ")},
        // Listed, but its file is missing: the trailing space is part of the id.
        {"welcome ", ZentikExampleLibraryError::exampleFileNotFound("other.zentik")},
    };
    // The error carries the requested id exactly as given, or, for the listed item, the file name
    // from the manifest.
    for (const Row& row : rows) {
        SCOPED_TRACE("'" + row.requested + "'");
        try {
            library().project(CanonicalText(row.requested));
            ADD_FAILURE() << "found";
        } catch (const ZentikExampleLibraryError& error) {
            EXPECT_EQ(error, row.expected);
        }
    }
    EXPECT_STREQ(ZentikExampleLibraryError::exampleNotFound("welcome").what(),
                 "Zentik example 'welcome' is not listed in the manifest.");
    EXPECT_STREQ(ZentikExampleLibraryError::exampleFileNotFound("other.zentik").what(),
                 "Zentik example file 'other.zentik' was not found.");
}

TEST_F(ZentikExampleLibraryTest, InvalidManifestBlocksProjectByIdButNotByItem) {
    // Both items are fine on their own; together they break the rule of unique ids. A lookup by id
    // therefore throws although "a" is listed, while the lookup by item never consults the
    // manifest.
    writeManifest({item("a", "A"), item("a", "A")});
    EXPECT_THROW(library().project(CanonicalText("a")), ZentikExampleLibraryError);
    EXPECT_EQ(library().project(item("a", "A")), test_support::fullProject());
}

TEST_F(ZentikExampleLibraryTest, ProjectByItemNeedsNoManifest) {
    // Guards the point of the test: if the fixture ever wrote a manifest, the next line would no
    // longer show that none is needed.
    ASSERT_FALSE(std::filesystem::exists(root() / "manifest.json"));
    EXPECT_EQ(library().project(item("anything", "Anything")), test_support::fullProject());
}

TEST_F(ZentikExampleLibraryTest, ItemFilesStayInsideTheLibraryFolder) {
    // A valid project right next to the library folder, reachable only by climbing out of it.
    ZentikProjectCodec().write(test_support::fullProject(), root().parent_path() / "outside.zentik");
    // The directory must exist before the project inside it can be written.
    std::filesystem::create_directory(root() / "nested");
    ZentikProjectCodec().write(test_support::fullProject(), root() / "nested" / "inner.zentik");

    struct Row {
        std::string file;
        bool found;
    };
    // "nested/../../outside.zentik" enters nested, returns to the library folder and then leaves
    // it, so it is refused. "nested/../example.zentik" takes one step up less and ends inside. The
    // file outside is a valid project, so a broken file cannot be the reason for the refusal.
    const std::vector<Row> rows = {
        {"../outside.zentik", false},       {"nested/../../outside.zentik", false},
        {"/example.zentik", true}, // a leading "/" stays under the folder
        {"nested/../example.zentik", true}, {"./nested/inner.zentik", true},
        {"missing.zentik", false},          {" example.zentik", false}, // used as written, not trimmed
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const ZentikExampleManifestItem entry = item("x", "X", 0, row.file);
        if (row.found) {
            EXPECT_EQ(library().project(entry), test_support::fullProject());
        } else {
            try {
                library().project(entry);
                ADD_FAILURE() << "found";
            } catch (const ZentikExampleLibraryError& error) {
                // Climbing out gives the same error as a missing file, with the text of the item's
                // file unchanged.
                EXPECT_EQ(error, ZentikExampleLibraryError::exampleFileNotFound(row.file));
            }
        }
    }
}

TEST_F(ZentikExampleLibraryTest, FileAndCodecFailuresPassThrough) {
    ZentikProject newer = test_support::fullProject();
    newer.schemaVersion = "0.2";
    // Written through toJSON, since the codec itself refuses to write version 0.2.
    writeFileAtomically(root() / "newer.zentik", writeJSON(toJSON(newer)));
    // A directory exists under the listed name, so this must surface as a FileError from reading
    // and not as a missing example file.
    std::filesystem::create_directory(root() / "folder.zentik");
    writeManifest({item("newer", "Newer", 0, "newer.zentik"), item("folder", "Folder", 0, "folder.zentik")});

    // The codec's own error has to arrive as it is, not turned into an error of the library, so
    // that the caller learns which version was found.
    try {
        library().project(CanonicalText("newer"));
        ADD_FAILURE() << "read";
    } catch (const ZentikProjectError& error) {
        EXPECT_EQ(error, ZentikProjectError::unsupportedSchemaVersion("0.2"));
    }
    EXPECT_THROW(library().project(CanonicalText("folder")), FileError);
}

// The library shipped in the repository: valid, and every example exactly as the codec writes it.
TEST(ShippedExampleLibraryTest, EveryExampleReadsAndIsInCanonicalForm) {
    // Two steps up from the test data folder, then into Examples. The macro's path must not end in
    // a slash, because parent_path() would then use up one step on the slash alone.
    const std::filesystem::path root =
        std::filesystem::path(ZENTIK_TEST_DATA_DIR).parent_path().parent_path() / "Examples";
    const ZentikExampleLibrary library{root, "manifest.json", {}};
    const std::vector<ZentikExampleManifestItem> items = library.examples();
    // Without this an empty manifest would let the loop pass without checking anything.
    ASSERT_FALSE(items.empty());
    for (const ZentikExampleManifestItem& entry : items) {
        SCOPED_TRACE(entry.id.raw());
        const ZentikProject project = library.project(entry.id);
        EXPECT_EQ(project.metadata.kind, ZentikProjectKind::example);
        ASSERT_TRUE(project.example);
        // Id and title are stored in the manifest and in the project file, so a change to one of
        // them has to be made in both places.
        EXPECT_EQ(project.example->id, entry.id);
        EXPECT_EQ(project.metadata.title, entry.title);
        // Compares bytes, not values: a file edited by hand with other spacing or key order fails
        // until it is written by the codec again. The file names must be relative, since joining
        // an absolute path would discard root.
        EXPECT_EQ(readFileText(root / entry.file, ZentikProjectCodec::maximumFileBytes),
                  ZentikProjectCodec().encode(project));
    }
}

} // namespace
} // namespace zentik

/*
 * Checks that a project survives encoding to text and decoding back, and pins the text itself. The
 * cases start from fixture projects: some change the project and encode it, others change its JSON
 * tree, decode that text and look at what is written again. Round trips compare bytes, while the
 * rewrite cases compare parsed JSON, so they depend on members and values rather than layout. One
 * table covers refused input and the place that the error names.
 */
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"

#include "ProjectTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::fullProject;
using test_support::plainProject;
using test_support::textOf;

using test_support::codec;

// Comparing the decoded value catches lost fields, and encoding it again catches differences in
// the text that equality between projects might not show.
TEST(ZentikProjectRecordTest, ProjectsRoundTripByteForByte) {
    ZentikProject everyField = fullProject();
    everyField.document =
        test_support::everyField(); // gradients, shadows, every asset source and comment anchor
    // The third project is there for its document, so the animations and prototypes that came with
    // the replaced document are emptied.
    everyField.animations.clear();
    everyField.prototypes = PrototypeStore::empty();
    const std::vector<ZentikProject> projects = {fullProject(), plainProject(), everyField};
    for (const ZentikProject& project : projects) {
        SCOPED_TRACE(project.metadata.title);
        const std::string bytes = codec.encode(project);
        const ZentikProject decoded = codec.decode(bytes);
        EXPECT_EQ(decoded, project);
        EXPECT_EQ(codec.encode(decoded), bytes);
    }
}

// The codec writes the text straight from the records, animations and prototypes embedded as trees.
TEST(ZentikProjectRecordTest, EncodedTextIsTheTreesText) {
    ZentikProject project = fullProject();
    // Needs a fixture with at least one component definition, since front() on an empty vector is
    // undefined. The added descendant makes the definition carry a nested node.
    project.components.definitions.front().descendants = {
        test_support::makeNode("label", NodeType::text, "Label")};
    const Json tree = toJSON(project);
    // An indent of 2 is part of the expected text, so a change of member order or whitespace in
    // the codec fails here even if the JSON means the same.
    EXPECT_EQ(codec.encode(project), tree.dump(2));
    EXPECT_EQ(tree["animations"], Json::array({toJSON(project.animations.front())}));
    EXPECT_EQ(tree["prototypes"], toJSON(project.prototypes));
}

TEST(ZentikProjectRecordTest, EveryKindTextRoundTrips) {
    // Looping over allCases brings a newly added kind into the test without an edit here.
    for (ZentikProjectKind kind : allCases<ZentikProjectKind>()) {
        ZentikProject project = plainProject();
        project.metadata.kind = kind;
        const std::string bytes = codec.encode(project);
        // The space after the colon comes from the indented layout; the template kind, for
        // example, must appear as "kind": "template".
        EXPECT_NE(bytes.find("\"kind\": \"" + std::string(toText(kind)) + "\""), std::string::npos);
        EXPECT_EQ(codec.decode(bytes).metadata.kind, kind);
    }
    // The enumerator ends in an underscore because template is a C++ keyword; the text in the file
    // has none.
    EXPECT_EQ(toText(ZentikProjectKind::template_), "template");
}

TEST(ZentikProjectRecordTest, MinimalFileGainsEmptyMembersOnRewrite) {
    const Json full = toJSON(plainProject());
    const Json minimal{
        {"schemaVersion", "0.1"}, {"metadata", full["metadata"]}, {"document", full["document"]}};

    // Absent animations, prototypes and components decode to their empty values instead of being
    // refused.
    const ZentikProject project = codec.decode(textOf(minimal));
    EXPECT_TRUE(project.animations.empty());
    EXPECT_EQ(project.prototypes, PrototypeStore::empty());
    EXPECT_EQ(project.components, ComponentStore::empty());

    const Json rewritten = Json::parse(codec.encode(project));
    EXPECT_EQ(rewritten["animations"], Json::array());
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ(rewritten["prototypes"], (Json{{"flows", Json::array()}}));
    EXPECT_EQ(rewritten["components"], (Json{{"definitions", Json::array()}}));
    // Unlike the three members above, an absent example has no empty form and stays out of the
    // text.
    EXPECT_FALSE(rewritten.contains("example"));
}

TEST(ZentikProjectRecordTest, NullOptionalsReadAsAbsentAndAreWrittenAsTheirDefaults) {
    struct Row {
        std::string member;            // a JSON pointer
        std::optional<Json> writtenAs; // none: left out when written
    };
    const std::vector<Row> rows = {
        {"/example", std::nullopt},
        {"/metadata/createdAt", std::nullopt},
        {"/metadata/updatedAt", std::nullopt},
        {"/metadata/description", std::nullopt},
        {"/example/previewImageName", std::nullopt},
        {"/animations", Json::array()},
        {"/prototypes", Json{{"flows", Json::array()}}},
        {"/components", Json{{"definitions", Json::array()}}},
    };
    // Every row starts from a fresh tree, so one null is tested at a time.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        const Json::json_pointer member(row.member);
        Json json = toJSON(fullProject());
        // Assigning nullptr keeps the key with a null value, which is a different input from a
        // missing key.
        json[member] = nullptr;

        const Json rewritten = Json::parse(codec.encode(codec.decode(textOf(json))));
        if (row.writtenAs) {
            EXPECT_EQ(rewritten[member], *row.writtenAs);
        } else {
            EXPECT_FALSE(rewritten.contains(member));
        }
        // Nothing else changes.
        Json expected = toJSON(fullProject());
        if (row.writtenAs) {
            expected[member] = *row.writtenAs;
        } else {
            // For /metadata/createdAt the parent is /metadata and the erased key is createdAt; for
            // /example the parent is the root.
            expected[member.parent_pointer()].erase(member.back());
        }
        EXPECT_EQ(rewritten, expected);
    }
}

// Extra members at the root, in metadata and in example do not make decoding fail, but they are
// not carried along, so the rewrite equals the untouched project.
TEST(ZentikProjectRecordTest, UnknownMembersAreDroppedOnRewrite) {
    Json json = toJSON(fullProject());
    json["notes"] = "keep me?";
    json["metadata"]["owner"] = "someone";
    json["example"]["featured"] = true;

    const Json rewritten = Json::parse(codec.encode(codec.decode(textOf(json))));
    EXPECT_EQ(rewritten, toJSON(fullProject()));
}

// The document has a schemaVersion of its own, which may hold a different text such as 7.3-beta
// while the project stays at 0.1.
TEST(ZentikProjectRecordTest, DocumentSchemaVersionIsKeptApartFromTheProjects) {
    ZentikProject project = fullProject();
    project.document.schemaVersion = "7.3-beta";
    const std::string bytes = codec.encode(project);
    const ZentikProject decoded = codec.decode(bytes);
    EXPECT_EQ(decoded.schemaVersion, "0.1");
    EXPECT_EQ(decoded.document.schemaVersion, "7.3-beta");
    EXPECT_EQ(codec.encode(decoded), bytes);
}

TEST(ZentikProjectRecordTest, HeaderMembersAreCheckedForShape) {
    // When erase is true the value is ignored, and message is the expected start of the error
    // text, not all of it.
    struct Row {
        std::string label;
        Json::json_pointer member;
        Json value;
        bool erase;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"kind in another letter case", Json::json_pointer("/metadata/kind"), "Document", false,
         "Data corrupted at metadata.kind: "},
        {"sortOrder as text", Json::json_pointer("/example/sortOrder"), "3", false,
         "Type mismatch at example.sortOrder: "},
        {"fractional sortOrder", Json::json_pointer("/example/sortOrder"), 1.5, false,
         "Type mismatch at example.sortOrder: "},
        {"example without category", Json::json_pointer("/example/category"), nullptr, true,
         "Missing key 'category' at example: "},
        {"tag that is a number", Json::json_pointer("/metadata/tags/1"), 7, false,
         "Type mismatch at metadata.tags.1: "},
        {"appVersion null", Json::json_pointer("/metadata/appVersion"), nullptr, false,
         "Missing value at metadata.appVersion: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Json json = toJSON(fullProject());
        if (row.erase) {
            // A missing key is reported at its parent with the key quoted, as in 'category' at
            // example, whereas a null or mistyped value is reported at its own path.
            json[row.member.parent_pointer()].erase(row.member.back());
        } else {
            json[row.member] = row.value;
        }
        const auto error = test_support::decodeError(textOf(json));
        // Stops the test here when decoding succeeded, because the lines below dereference the
        // optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->errorCase(), ZentikProjectErrorCase::corruptData);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error->payload().rfind(row.message, 0), 0U) << error->payload();
        EXPECT_GT(error->payload().size(), row.message.size()); // the reader's explanation follows
    }
}

// An empty tag list is written as an empty array rather than left out, and it reads back equal.
TEST(ZentikProjectRecordTest, EmptyTagsAreAccepted) {
    ZentikProject project = plainProject();
    project.metadata.tags.clear();
    EXPECT_EQ(Json::parse(codec.encode(project))["metadata"]["tags"], Json::array());
    EXPECT_EQ(codec.decode(codec.encode(project)), project);
}

} // namespace
} // namespace zentik

/*
 * Checks the project codec in both directions: decoding bytes into a project, encoding a project
 * into bytes, and the file calls built on these. Most tests take a valid project, spoil one thing
 * and compare the exact error, often for decode and encode alike. Together they fix the order of
 * checks: the whole file is read, then the schema version is compared, then the tree, the
 * animations and the flows are validated. Errors of the file layer and of the JSON writer must
 * pass through unwrapped.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"

#include "DesignAnimation/AnimationValidationError.hpp"
#include "DesignDocument/DocumentErrors.hpp"
#include "Platform/Files.hpp"
#include "ProjectTestSupport.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::decodeError;
using test_support::encodeError;
using test_support::fullProject;
using test_support::plainProject;
using test_support::TemporaryFolder;
using test_support::textOf;

using test_support::codec;

// text-1 sits in row-1's children but names the page as its parent.
ZentikProject projectWithMisparentedChild() {
    ZentikProject project = fullProject();
    project.document.nodesById.update(NodeID("text-1"),
                                      [](DesignNode& node) { node.parentId = NodeID("page-1"); });
    return project;
}

// Gives the message of the document's own validation, so that tests can expect it inside the
// codec's error without fixing its wording. A valid document records a failure and gives an empty
// text.
std::string treeIntegrityMessage(const DesignDocument& document) {
    try {
        document.validateTreeIntegrity();
    } catch (const DesignDocumentError& error) {
        return error.message();
    }
    ADD_FAILURE() << "the document is valid";
    return {};
}

// The second argument bounds the size of the read: 1 << 26 is 67108864 bytes.
std::string fileText(const std::filesystem::path& path) {
    return readFileText(path, 1 << 26);
}

// ---------------------------------------------------------------------------------------------------------------
// Schema version

TEST(ZentikProjectCodecTest, OnlySchemaVersionZeroPointOneIsAccepted) {
    // The version is compared as text. "0.10" would equal 0.1 as a number, and the spaced variants
    // would pass after trimming, yet each of them is refused.
    for (const std::string version : {"0.10", " 0.1", "0.2", "0.1 ", ""}) {
        SCOPED_TRACE("'" + version + "'");
        ZentikProject project = projectWithMisparentedChild(); // refused before the document is looked at
        project.schemaVersion = version;
        const ZentikProjectError expected = ZentikProjectError::unsupportedSchemaVersion(version);
        EXPECT_EQ(std::string(expected.what()),
                  "Zentik project schemaVersion '" + version + "' is not supported. Expected '0.1'.");

        // The bytes come from toJSON because encode would refuse this project, as the next line
        // checks.
        EXPECT_EQ(decodeError(textOf(toJSON(project))), expected);
        EXPECT_EQ(encodeError(project), expected);
    }
}

TEST(ZentikProjectCodecTest, WholeFileIsReadBeforeTheVersionIsCompared) {
    // The file has two faults, a wrong version and no document. The missing key must win, which
    // shows that the version is compared after the whole file has been read.
    Json json = toJSON(plainProject());
    json["schemaVersion"] = "0.2";
    json.erase("document");
    const auto error = decodeError(textOf(json));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCase(), ZentikProjectErrorCase::corruptData);
    EXPECT_EQ(error->payload().rfind("Missing key 'document' at <root>: ", 0), 0U);
}

// ---------------------------------------------------------------------------------------------------------------
// Reading messages

TEST(ZentikProjectCodecTest, ReadingFailuresNameTheirKindAndPath) {
    struct Row {
        std::string label;
        std::string text;
        std::string messagePrefix;
    };
    const Json valid = toJSON(fullProject());
    // Both helpers change a copy of the valid JSON, so rows do not affect each other. Indexing
    // with a pointer to an absent member would create it, so pointers have to name members that
    // exist.
    auto edited = [&valid](const std::string& pointer, const Json& value) {
        Json json = valid;
        json[Json::json_pointer(pointer)] = value;
        return textOf(json);
    };
    // The empty pointer stands for the whole project object, which is how the row without a
    // document removes a top-level key.
    auto without = [&valid](const std::string& parent, const std::string& key) {
        Json json = valid;
        json[Json::json_pointer(parent)].erase(key);
        return textOf(json);
    };
    // The paths mirror the project from fullProject(): its animation has keyframes at 0, 0.5 and
    // 1.5, so keyframes.2 is the last one. A null gives "Missing value", whereas a value of the
    // wrong type gives "Type mismatch" and an unknown name "Data corrupted".
    const std::vector<Row> rows = {
        {"empty file", "", "Data corrupted at <root>: "},
        {"not JSON", "schemaVersion: 0.1", "Data corrupted at <root>: "},
        {"trailing garbage", textOf(valid) + " }", "Data corrupted at <root>: "},
        {"top-level array", "[]", "Type mismatch at <root>: "},
        {"no document", without("", "document"), "Missing key 'document' at <root>: "},
        {"no tags", without("/metadata", "tags"), "Missing key 'tags' at metadata: "},
        {"numeric title", edited("/metadata/title", 12), "Type mismatch at metadata.title: "},
        {"null title", edited("/metadata/title", nullptr), "Missing value at metadata.title: "},
        {"node of unknown type", edited("/document/nodesById/text-1/type", "widget"),
         "Data corrupted at document.nodesById.text-1.type: "},
        {"child list of texts", edited("/document/nodesById/row-1/children/1", false),
         "Type mismatch at document.nodesById.row-1.children.1: "},
        {"tracks as text", edited("/animations/0/tracks", "opacity"),
         "Type mismatch at animations.0.tracks: "},
        {"keyframe without time", without("/animations/0/tracks/0/keyframes/2", "time"),
         "Missing key 'time' at animations.0.tracks.0.keyframes.2: "},
        {"connection of unknown trigger", edited("/prototypes/flows/0/connections/0/trigger", "hover"),
         "Data corrupted at prototypes.flows.0.connections.0.trigger: "},
        {"components without definitions", edited("/components", Json::object()),
         "Missing key 'definitions' at components: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto error = decodeError(row.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCase(), ZentikProjectErrorCase::corruptData);
        // A match from position 0 backwards can only be at the start; the streamed payload shows
        // the real message when the check fails.
        EXPECT_EQ(error->payload().rfind(row.messagePrefix, 0), 0U) << error->payload();
        EXPECT_GT(error->payload().size(), row.messagePrefix.size()) << "the reader's explanation follows";
        EXPECT_EQ(std::string(error->what()), "Zentik project could not be decoded: " + error->payload());
    }
}

TEST(ZentikProjectCodecTest, MissingDocumentMessageCarriesTheReadersExplanation) {
    Json json = toJSON(plainProject());
    json.erase("document");
    // Spelled out in full once, since the table above checks just the beginning of each message.
    EXPECT_EQ(decodeError(textOf(json)),
              ZentikProjectError::corruptData(
                  "Missing key 'document' at <root>: No value associated with key \"document\"."));
}

// A NUL once ended the text early, so a valid file passed whatever followed it; and nesting had no limit
// although each level costs memory.
TEST(ZentikProjectCodecTest, BytesAfterANulAndNestingBeyondTheLimitAreRefused) {
    // The NUL is added as a string of length one, because appending the literal "\0" would add
    // nothing. The bytes travel as a string_view, which carries its length, so the part after the
    // NUL reaches the decoder.
    const std::string valid = textOf(toJSON(plainProject()));
    EXPECT_EQ(decodeError(valid + std::string(1, '\0') + R"({"schemaVersion": "0.2"})"),
              ZentikProjectError::corruptData("Data corrupted at <root>: The given data was not valid JSON: "
                                              "bytes follow the end of the value."));

    // The project object is the first level, so the 511th array inside "notes" is one too many.
    Json json = toJSON(plainProject());
    Json nested = Json::array();
    std::string path = "notes";
    // The loop runs 511 times, so with the array it starts from there are 512 arrays. Counting the
    // project object, the innermost lies at level 513. The path gains one ".0" per round and so
    // names that innermost array.
    for (std::size_t level = 1; level < 512; ++level) {
        nested = Json::array({nested});
        path += ".0";
    }
    json["notes"] = nested;
    EXPECT_EQ(decodeError(textOf(json)),
              ZentikProjectError::corruptData(
                  "Data corrupted at " + path +
                  ": The given data was not valid JSON: it nests deeper than 512 levels."));
}

TEST(ZentikProjectCodecTest, PathsUseDotsAndDecimalPositions) {
    // An empty path would leave a gap in the message, so it gets a name of its own. The last case
    // shows that a lone position has no dot in front.
    EXPECT_EQ(ZentikProjectCodec::format({}), "<root>");
    EXPECT_EQ(ZentikProjectCodec::format({std::string("metadata")}), "metadata");
    EXPECT_EQ(ZentikProjectCodec::format({std::string("animations"), std::size_t{12}, std::string("tracks")}),
              "animations.12.tracks");
    EXPECT_EQ(ZentikProjectCodec::format({std::size_t{0}}), "0");
}

TEST(ZentikProjectCodecTest, OtherFailuresKeepTheirOwnMessage) {
    // A read error gets its kind and path put before the explanation; the plain Error below has
    // neither, so its message stays as it is.
    const JsonReadError typeMismatch(JsonReadErrorKind::typeMismatch, {std::string("a"), std::size_t{2}},
                                     std::nullopt, "Expected to decode String but found a number instead.");
    EXPECT_EQ(ZentikProjectCodec::decodeErrorMessage(typeMismatch),
              "Type mismatch at a.2: Expected to decode String but found a number instead.");
    EXPECT_EQ(ZentikProjectCodec::decodeErrorMessage(Error("disk on fire")), "disk on fire");
}

// ---------------------------------------------------------------------------------------------------------------
// Content validation

TEST(ZentikProjectCodecTest, InvalidTreeIsRefusedBothWays) {
    const ZentikProject project = projectWithMisparentedChild();
    // Taken from the document itself, so the test checks the wrapping and not the wording of the
    // tree check.
    const std::string inner = treeIntegrityMessage(project.document);
    const ZentikProjectError expected = ZentikProjectError::invalidDocument(inner);
    EXPECT_EQ(std::string(expected.what()), "Zentik project contains an invalid DesignDocument: " + inner);
    EXPECT_EQ(decodeError(textOf(toJSON(project))), expected);
    EXPECT_EQ(encodeError(project), expected);
}

TEST(ZentikProjectCodecTest, AnimationErrorIsReportedBeforeFlowError) {
    // The project gets two faults, an animation on a node that does not exist and a flow that
    // starts from another. The error must speak of the animation in both directions.
    ZentikProject project = fullProject();
    project.animations.push_back(test_support::fadeOf("lost", "no-such-node"));
    project.prototypes = test_support::flowTo("no-such-source", "page-1");
    const std::string inner =
        AnimationValidationError::targetNotFound(AnimationID("lost"), NodeID("no-such-node")).message();
    EXPECT_EQ(decodeError(textOf(toJSON(project))), ZentikProjectError::invalidDocument(inner));
    EXPECT_EQ(encodeError(project), ZentikProjectError::invalidDocument(inner));

    project.animations.pop_back(); // the flow alone is refused too
    const auto flowError = encodeError(project);
    ASSERT_TRUE(flowError);
    EXPECT_EQ(flowError->errorCase(), ZentikProjectErrorCase::invalidDocument);
    // Looks just for the id of the missing source, so the wording of the flow error is left open.
    EXPECT_NE(flowError->payload().find("no-such-source"), std::string::npos);
}

TEST(ZentikProjectCodecTest, ComponentsThatContradictTheDocumentPass) {
    ZentikProject project = fullProject();
    DesignNode duplicate = *project.document.node(NodeID("text-1")); // same id as a document node
    duplicate.parentId = NodeID("nowhere");
    // This definition repeats the id of the component already in the project, reuses a document
    // node's id, names an absent parent and holds a page as descendant. Components are not
    // validated against the document, so all of it must come back equal.
    project.components.definitions.push_back(ComponentDefinition{
        CanonicalText("card-component"), "", duplicate, {*project.document.node(NodeID("page-1"))}});
    EXPECT_EQ(codec.decode(codec.encode(project)), project);
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

// Walks JSON text and records every object whose member names are not in byte order, or that spans one line.
class KeyOrderChecker : public nlohmann::json_sax<Json> {
  public:
    // One entry per offending pair: the key "b" followed by "a" gives "b before a". A repeated key
    // is recorded too, as the order has to be strictly ascending.
    std::vector<std::string> unsorted;

    // Returning true tells the parser to go on. The handlers for values and arrays do nothing
    // more, since just objects and their keys matter here.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // Each open object has its own slot, empty until its first key. The keys of a nested
        // object are thus compared among themselves and leave the outer object's last key
        // untouched.
        lastKeys_.emplace_back();
        return true;
    }
    bool end_object() override {
        lastKeys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool key(string_t& name) override {
        // A key comes only after start_object, so the stack is not empty here.
        std::optional<std::string>& last = lastKeys_.back();
        // std::string compares bytes as unsigned values, so capitals come before small letters and
        // non-ASCII text after both.
        if (last && !(*last < name)) {
            unsorted.push_back(*last + " before " + name);
        }
        last = name;
        return true;
    }
    // Returning false makes sax_parse report failure, so malformed output fails the caller's
    // ASSERT.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

  private:
    std::vector<std::optional<std::string>> lastKeys_;
};

// minimalValid plus an image node whose id sorts before every other and whose asset is a relative path.
ZentikProject projectWithImage() {
    ZentikProject project = fullProject();
    project.document.assets.insert(
        ImageAsset{AssetID("photo"), "Photo", AssetSource::localPath("Assets/photo.png"), "image/png"});
    // Inserted after "photo", though "Logo" comes first in byte order, so output in order of
    // insertion would be noticed.
    project.document.assets.insert(
        ImageAsset{AssetID("Logo"), "Logo", AssetSource::remoteURL("https://example.com/logo.svg")});
    DesignNode image = test_support::makeNode("Hero", NodeType::image);
    image.authored.imageAssetId = AssetID("photo");
    test_support::attach(project.document, NodeID("page-1"), image);
    return project;
}

TEST(ZentikProjectCodecTest, OutputIsSortedAtEveryLevelWithSlashesAsTheyAre) {
    const std::string bytes = codec.encode(projectWithImage());

    KeyOrderChecker checker;
    ASSERT_TRUE(Json::sax_parse(bytes, &checker));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(checker.unsorted.empty()) << checker.unsorted.front();
    // Byte order: capitals first, in the node and asset maps as everywhere.
    EXPECT_LT(bytes.find("\"Hero\": {"), bytes.find("\"page-1\": {"));
    // The ": {" in the search text restricts the match to the map's member; the same id as a plain
    // string value does not count.
    EXPECT_LT(bytes.find("\"Logo\": {"), bytes.find("\"photo\": {"));

    EXPECT_NE(bytes.find("\"Assets/photo.png\""), std::string::npos);
    EXPECT_NE(bytes.find("\"https://example.com/logo.svg\""), std::string::npos);
    // JSON also allows a slash to be written with a backslash before it; this checks that the form
    // does not occur anywhere.
    EXPECT_EQ(bytes.find("\\/"), std::string::npos);
    // Pins the start of the output byte for byte: two spaces per level, one member per line, and a
    // space after the colon.
    EXPECT_EQ(bytes.rfind("{\n  \"animations\": [\n    {\n      \"effectKind\": \"fade\",\n", 0), 0U);
}

TEST(ZentikProjectCodecTest, NonAsciiTextIsWrittenAsUtf8) {
    ZentikProject project = fullProject();
    // The accented letters and the dash are given as UTF-8 bytes, so the test does not depend on
    // the encoding of the source.
    project.metadata.title = "Caf\xC3\xA9 \xE2\x80\x94 Men\xC3\xBC";
    const std::string bytes = codec.encode(project);
    EXPECT_NE(bytes.find("\"title\": \"Caf\xC3\xA9 \xE2\x80\x94 Men\xC3\xBC\""), std::string::npos);
    EXPECT_EQ(codec.decode(bytes).metadata.title, project.metadata.title);
}

TEST(ZentikProjectCodecTest, WriteThenReadGivesTheProjectAndTheEncodedBytes) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "Deck.zentik";
    const ZentikProject project = projectWithImage();
    codec.write(project, file);
    // write must store exactly what encode returns, with nothing added before or after.
    EXPECT_EQ(fileText(file), codec.encode(project));
    EXPECT_EQ(codec.read(file), project);

    ZentikProject changed = project;
    changed.metadata.title = "Second";
    codec.write(changed, file); // replaces the file whole
    EXPECT_EQ(codec.read(file), changed);
    // Counts the entries of the folder, so a leftover from either write would make it 2 or more.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1); // no temporary left
}

TEST(ZentikProjectCodecTest, RefusedWritesLeaveTheFileAsItWas) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "Deck.zentik";
    codec.write(fullProject(), file);
    // The reference for the final comparison: none of the four refused writes below may change a
    // byte of it.
    const std::string before = fileText(file);

    ZentikProject wrongVersion = fullProject();
    wrongVersion.schemaVersion = "0.2";
    EXPECT_THROW(codec.write(wrongVersion, file), ZentikProjectError);
    EXPECT_THROW(codec.write(projectWithMisparentedChild(), file), ZentikProjectError);

    ZentikProject notANumber = fullProject();
    notANumber.document.nodesById.update(NodeID("rect-1"), [](DesignNode& node) {
        // NaN passes the content checks and fails when the number is written, as JSON has no form
        // for it. The writing therefore has to fail before the existing file is touched.
        node.authored.layout.x = std::numeric_limits<double>::quiet_NaN();
    });
    EXPECT_THROW(codec.write(notANumber, file), JsonWriteError); // the writer's own error, unwrapped
    EXPECT_THROW(codec.encode(notANumber), JsonWriteError);

    ZentikProject infinite = fullProject();
    // The same for a number within an animation: infinity gets past the animation checks and is
    // stopped by the writer.
    infinite.animations[0].tracks[0].keyframes[0].value = std::numeric_limits<double>::infinity();
    EXPECT_THROW(codec.write(infinite, file), JsonWriteError);

    EXPECT_EQ(fileText(file), before);
}

TEST(ZentikProjectCodecTest, FileSystemFailuresPassThroughUnwrapped) {
    TemporaryFolder folder;
    const std::filesystem::path missingFolder = folder.path() / "missing";
    EXPECT_THROW(codec.write(fullProject(), missingFolder / "Deck.zentik"), FileError);
    EXPECT_FALSE(std::filesystem::exists(missingFolder)); // write creates no folders

    // A directory occupies the target's name. The write must fail without replacing it or leaving
    // anything inside, and reading it at the end of the test must fail with a FileError too.
    const std::filesystem::path occupied = folder.path() / "Occupied.zentik";
    std::filesystem::create_directory(occupied);
    EXPECT_THROW(codec.write(fullProject(), occupied), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_TRUE(std::filesystem::is_empty(occupied));

    try {
        codec.read(folder.path() / "absent.zentik");
        ADD_FAILURE() << "read";
    } catch (const FileError& error) {
        // An absent file has its own kind, so callers can tell it from other failures to read.
        EXPECT_EQ(error.errorCase(), FileErrorKind::notFound);
    }
    EXPECT_THROW(codec.read(occupied), FileError);
}

TEST(ZentikProjectCodecTest, ReadReportsContentProblemsOfTheFile) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "Broken.zentik";
    // Written past the codec, which would not produce such a file. The document is missing as
    // well, but the message names the metadata, which is read first.
    writeFileAtomically(file, std::string_view("{\"schemaVersion\": \"0.1\"}"));
    const ZentikProjectError expected =
        ZentikProjectError::corruptData("Missing key 'metadata' at <root>: No value associated with key "
                                        "\"metadata\".");
    try {
        codec.read(file);
        ADD_FAILURE() << "read";
    } catch (const ZentikProjectError& error) {
        EXPECT_EQ(error, expected);
    }
}

} // namespace
} // namespace zentik

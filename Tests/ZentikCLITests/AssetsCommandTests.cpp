/*
 * Runs `assets list` against project files written to a sandboxed folder and checks its text
 * output, JSON output, error text and exit codes. The fixture's tests write `document_` first,
 * because the command reads it by name from `folder_`, then compare the captured run with literal
 * expectations. One sample document serves most tests, with ids, users and optional fields chosen
 * so that sorting and omitted fields show in the output. The last two tests skip the command line
 * and call the functions that build the source text and the usage payload directly.
 */
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "Platform/Json.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

const std::string assetsUsage = "Usage: zentik assets list --document <file.zentik> [--json]";
const std::string documentRequired = "Assets list requires --document <file.zentik>.";

// Leaves the MIME type and pixel size unset, so an asset has them when a test stores them
// afterwards.
ImageAsset makeAsset(const std::string& id, const std::string& name, AssetSource source) {
    return ImageAsset{AssetID(id), CanonicalText(name), std::move(source)};
}

DesignNode imageNode(const std::string& id, const std::string& name, const std::string& assetId) {
    DesignNode node = test_support::makeNode(id, NodeType::image, name);
    node.authored.imageAssetId = AssetID(assetId);
    return node;
}

// Pages "Home" and "About"; three assets whose ids sort differently by bytes and naturally.
DesignDocument illustratedDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode home = test_support::makePage("home");
    home.name = "Home";
    DesignNode about = test_support::makePage("about");
    about.name = "About";
    test_support::addRootPage(document, home);
    test_support::addRootPage(document, about);

    ImageAsset logo = makeAsset("Logo", "Brand logo", AssetSource::localPath("Assets/logo.png"));
    logo.mimeType = CanonicalText("image/png");
    // The fractional height shows that a size is listed without rounding to whole pixels.
    logo.pixelSize = Size{512, 256.5};
    // Insertion follows byte order, Logo, img10, img2 ('L' sorts before 'i', '1' before '2').
    // Natural order is the exact reverse, so a listing that merely kept either order would fail.
    document.assets.insert(logo);
    document.assets.insert(makeAsset("img10", "Hero", AssetSource::embeddedData({0x89, 0x50})));
    document.assets.insert(makeAsset("img2", "Remote", AssetSource::remoteURL("https://example.com/a.png")));

    // The users of img10 are spread over both pages: grouping them by page would put n10 and N3
    // ahead of n2, and byte order would give N3, n10, n2. The expected n2, N3, n10 needs a natural
    // sort by node id that ignores case and pages.
    test_support::attach(document, NodeID("home"), imageNode("n10", "Hero image", "img10"));
    test_support::attach(document, NodeID("about"), imageNode("n2", "Small hero", "img10"));
    // Any node type counts when it names the asset.
    DesignNode card = test_support::makeNode("N3", NodeType::card, "Hero card");
    card.authored.imageAssetId = AssetID("img10");
    test_support::attach(document, NodeID("home"), card);
    test_support::attach(document, NodeID("about"), imageNode("logo-node", "Logo", "Logo"));
    return document;
}

class AssetsCommandTest : public ::testing::Test {
  protected:
    // Must stay the first member: `folder_` is made inside it and `document_` is built from
    // `folder_`, and members are initialised in declaration order.
    GitSandbox sandbox_;
    fs::path folder_ = sandbox_.makeFolder("Asset folder");
    fs::path document_ = folder_ / "poster.zentik";

    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, folder_);
    }

    CommandLineRun list(const CLIArguments& flags) const {
        // The document is named relative to `folder_`, while the JSON test expects the absolute
        // `document_` back, so the run has to resolve the name against the folder it is given.
        CLIArguments arguments = {"assets", "list", "--document", "poster.zentik"};
        // Flags go after the document because the command wants `--document` directly after
        // `list`; the usage test pins that a leading `--json` is refused.
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return run(arguments);
    }
};

TEST_F(AssetsCommandTest, UsageAndMissingDocumentAreUsageErrors) {
    // The project exists, so these rows fail because of their arguments and not because of a
    // missing file.
    writeProject(document_, illustratedDocument());
    struct Row {
        CLIArguments arguments;
        std::string message;
    };
    const std::vector<Row> rows = {
        {{"assets"}, assetsUsage},
        {{"assets", "show", "--document", "poster.zentik"}, assetsUsage},
        {{"assets", "list"}, documentRequired},
        {{"assets", "list", "--json", "--document", "poster.zentik"}, documentRequired},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.message + "\n") << testing::PrintToString(row.arguments);
        // Status 2 marks wrong usage; a file that cannot be read gives 1 instead.
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
}

TEST_F(AssetsCommandTest, AssetsAndTheirUsersComeInNaturalOrder) {
    writeProject(document_, illustratedDocument());

    const CommandLineRun result = list({});

    // img2 has no users and so gets no `usedBy` line, whereas the JSON form keeps an empty array
    // for it.
    EXPECT_EQ(result.standardOutput, "img2 \"Remote\" source=remoteURL:https://example.com/a.png\n"
                                     "img10 \"Hero\" source=embeddedData\n"
                                     "  usedBy node=n2 name=\"Small hero\" page=about name=\"About\"\n"
                                     "  usedBy node=N3 name=\"Hero card\" page=home name=\"Home\"\n"
                                     "  usedBy node=n10 name=\"Hero image\" page=home name=\"Home\"\n"
                                     "Logo \"Brand logo\" source=localPath:Assets/logo.png\n"
                                     "  usedBy node=logo-node name=\"Logo\" page=about name=\"About\"\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(AssetsCommandTest, JsonCarriesOptionalFieldsOnlyWhenStored) {
    writeProject(document_, illustratedDocument());

    const CommandLineRun result = list({"--json"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // Checked on the raw text, since `\/` and `/` parse to the same string and the escape would be
    // lost after parsing.
    EXPECT_NE(result.standardOutput.find("\"source\": \"localPath:Assets\\/logo.png\""), std::string::npos)
        << result.standardOutput;
    const Json assets = Json::parse(result.standardOutput);
    ASSERT_EQ(assets.size(), 3U);
    const Json hero = {
        {"id", "img10"},
        {"name", "Hero"},
        {"source", "embeddedData"},
        {"document", document_.native()},
        {"usedBy",
         {
             {{"node", {{"id", "n2"}, {"name", "Small hero"}, {"type", "image"}, {"exists", true}}},
              {"page", {{"id", "about"}, {"name", "About"}}}},
             {{"node", {{"id", "N3"}, {"name", "Hero card"}, {"type", "card"}, {"exists", true}}},
              {"page", {{"id", "home"}, {"name", "Home"}}}},
             {{"node", {{"id", "n10"}, {"name", "Hero image"}, {"type", "image"}, {"exists", true}}},
              {"page", {{"id", "home"}, {"name", "Home"}}}},
         }},
    };
    // Comparing the whole object also catches surplus keys, such as a `mimeType` written for an
    // asset that stores none.
    EXPECT_EQ(assets[1], hero);
    EXPECT_FALSE(assets[0].contains("mimeType"));
    EXPECT_FALSE(assets[0].contains("pixelSize"));
    EXPECT_EQ(assets[0]["usedBy"], Json::array());
    EXPECT_EQ(assets[2]["mimeType"], "image/png");
    EXPECT_EQ(assets[2]["pixelSize"], (Json{{"width", 512}, {"height", 256.5}}));
}

TEST_F(AssetsCommandTest, NoAssetsSaysNoneOrPrintsAnEmptyArray) {
    writeProject(document_, test_support::minimalValid());

    EXPECT_EQ(list({}).standardOutput, "Image assets: none.\n");
    // The JSON form stays a parsable array even when empty, where the text form prints a sentence.
    EXPECT_EQ(list({"--json"}).standardOutput, "[]\n");
}

TEST_F(AssetsCommandTest, AnUnreadableFilePrintsNothingOnStandardOutput) {
    // Well-formed JSON, but an array where a document is expected, so the failure comes from
    // decoding rather than from syntax.
    writeTextFile(document_, "[]");

    const CommandLineRun result = list({"--json"});

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "zentik: " + codecFailureText(document_) + "\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST(AssetSourceTextTest, NamesTheSourceKindAndItsText) {
    // Embedded bytes are not printed: the kind stands alone, without a colon.
    EXPECT_EQ(assetSourceText(AssetSource::embeddedData({1, 2, 3})), "embeddedData");
    // The text may hold colons itself, so the kind ends at the first one.
    EXPECT_EQ(assetSourceText(AssetSource::referencedAsset("lib:hero")), "referencedAsset:lib:hero");
    EXPECT_EQ(assetSourceText(AssetSource::localPath("Assets/a b.png")), "localPath:Assets/a b.png");
    EXPECT_EQ(assetSourceText(AssetSource::remoteURL("https://x.test/i.png")),
              "remoteURL:https://x.test/i.png");
}

TEST(AssetPayloadTest, AUserOutsideEveryPageHasNoPage) {
    DesignDocument document = illustratedDocument();
    // An unchecked document may hold a node that no page reaches.
    document.nodesById.insertOrAssign(NodeID("stray"), imageNode("stray", "Stray", "Logo"));

    // Collected after the stray node is inserted, so that node counts among the users of Logo.
    const AssetUsers users = assetUsers(document);
    const ImageAsset* logo = document.assets.find(AssetID("Logo"));
    ASSERT_NE(logo, nullptr);
    const AssetPayload payload = assetPayload(*logo, document, users, "/w/p.zentik");

    ASSERT_EQ(payload.usedBy.size(), 2U);
    EXPECT_EQ(payload.usedBy[0].node.id, "logo-node");
    // The node still counts as existing, because it is in the document; what it lacks is a page.
    EXPECT_EQ(payload.usedBy[1], (AssetUsagePayload{{"stray", "Stray", "image", true}, std::nullopt}));
    // A missing page leaves the key out instead of writing null.
    EXPECT_FALSE(toJSON(payload.usedBy[1]).contains("page"));
}

} // namespace
} // namespace zentik::cli

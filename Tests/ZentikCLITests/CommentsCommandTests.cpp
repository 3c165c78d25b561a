/*
 * Runs the comments command as a user would, with arguments in and both output streams and the
 * exit code out, and checks the payloads behind it directly. A command test builds a document in
 * memory, writes it to a file in a sandbox folder, runs the list command there and compares the
 * exact text or JSON. The payload tests skip the file and the command, and work on the document in
 * memory. Together they fix which comments are listed, in what order, and how an anchor, its
 * target node and its page are described.
 */
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Spelled out in full so that a change of wording in the program shows up as a failed test.
const std::string commentsUsage = "Usage: zentik comments list --document <file.zentik> [--json] [--all]";
const std::string commentsDocumentRequired = "Comments list requires --document <file.zentik>.";

// The body is derived from the id, so a line of expected output such as "Body of c-2" shows which
// comment it came from.
DesignComment makeComment(const std::string& id, CommentAnchor anchor,
                          CommentStatus status = CommentStatus::open) {
    DesignComment comment;
    comment.id = CommentID(id);
    comment.body = "Body of " + id;
    comment.anchor = std::move(anchor);
    comment.status = status;
    comment.author = "Reviewer"; // never reported
    return comment;
}

// A page "Home" holding the frame "hero"; nothing else.
DesignDocument reviewedDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("page-1");
    page.name = "Home";
    test_support::addRootPage(document, page);
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("hero", NodeType::frame, "Hero"));
    return document;
}

void addComment(DesignDocument& document, DesignComment comment) {
    // The key is copied out before the call: the order in which arguments are evaluated is not
    // specified, so inside the call the comment could be moved from before its id is read.
    const CanonicalText key = comment.id.text();
    document.comments.insertOrAssign(key, std::move(comment));
}

// One comment of every anchor kind, with ids in the order they are listed.
DesignDocument everyAnchorDocument() {
    DesignDocument document = reviewedDocument();
    // The mix of whole and fractional numbers lets the same two shapes cover both ways a
    // coordinate is written, 10 and 20.5.
    const Point point{10, 20.5};
    const Rect rect{10, 20.5, 100.25, 8};
    addComment(document, makeComment("a-node", CommentAnchor::node(NodeID("hero"))));
    addComment(document, makeComment("b-point", CommentAnchor::point(point)));
    addComment(document, makeComment("c-point-on-node", CommentAnchor::pointOnNode(point, NodeID("hero"))));
    addComment(document, makeComment("d-rect", CommentAnchor::rect(rect)));
    addComment(document, makeComment("e-rect-on-node", CommentAnchor::rectOnNode(rect, NodeID("page-1"))));
    addComment(document, makeComment("f-orphaned-node", CommentAnchor::orphanedNode(NodeID("gone"))));
    addComment(document,
               makeComment("g-orphaned-point", CommentAnchor::orphanedPoint(point, NodeID("hero"))));
    addComment(document, makeComment("h-orphaned-rect", CommentAnchor::orphanedRect(rect, NodeID("gone"))));
    return document;
}

class CommentsCommandTest : public ::testing::Test {
  protected:
    // The three fields build on each other and are initialized in the order they are declared, so
    // the sandbox has to stay first and the document path last.
    GitSandbox sandbox_;
    fs::path folder_ = sandbox_.makeFolder("Review folder");
    fs::path document_ = folder_ / "poster.zentik";

    CommandLineRun run(const CLIArguments& arguments) const {
        // The sandbox folder is the current folder, so the relative name poster.zentik leads to
        // the file the test wrote at document_.
        return runCommandLineCapturing(commands(), arguments, folder_);
    }

    CommandLineRun list(const CLIArguments& flags) const {
        CLIArguments arguments = {"comments", "list", "--document", "poster.zentik"};
        // Flags go after the document option. A flag placed directly before --document would take
        // that word as its value, and the file would not be found among the arguments.
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return run(arguments);
    }
};

TEST_F(CommentsCommandTest, TextEscapesControlCharactersButKeepsTheLinesOfABody) {
    DesignDocument document = reviewedDocument();
    document.nodesById.update(NodeID("hero"), [](DesignNode& node) { node.name = "Hero\x1B]0;owned\x07"; });
    DesignComment comment = makeComment("c\n1", CommentAnchor::node(NodeID("hero")));
    comment.body = "two\nlines\x1B[2J";
    addComment(document, comment);
    writeProject(document_, document);

    const CommandLineRun text = list({});
    EXPECT_EQ(text.standardOutput, "c\\u{A}1 [open] node hero target=hero name=\"Hero\\u{1B}]0;owned\\u{7}\" "
                                   "exists=true page=page-1 name=\"Home\"\n  two\nlines\\u{1B}[2J\n");
    EXPECT_EQ(text.exitCode, 0) << text.standardError;
    const CommandLineRun json = list({"--json"});
    EXPECT_NE(json.standardOutput.find("\"Hero\\u001b]0;owned\\u0007\""), std::string::npos)
        << json.standardOutput;
}

TEST_F(CommentsCommandTest, UsageAndMissingDocumentAreUsageErrors) {
    // The file exists and is valid, so the errors below can only come from the arguments.
    writeProject(document_, reviewedDocument());
    struct Row {
        CLIArguments arguments;
        std::string message;
    };
    // The subcommand is matched exactly, so "List" gets the usage text just as "show" does. Only
    // after "list" is recognized does the missing document get its own message.
    const std::vector<Row> rows = {
        {{"comments"}, commentsUsage},
        {{"comments", "show", "--document", "poster.zentik"}, commentsUsage},
        {{"comments", "List", "--document", "poster.zentik"}, commentsUsage},
        {{"comments", "list"}, commentsDocumentRequired},
        // The flag takes --document as its value, so the file name is skipped.
        {{"comments", "list", "--json", "--document", "poster.zentik"}, commentsDocumentRequired},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        // Usage errors are printed without the "zentik: " prefix that a file that cannot be read
        // gets, and they end with code 2 instead of 1.
        EXPECT_EQ(result.standardError, row.message + "\n") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
}

TEST_F(CommentsCommandTest, EveryAnchorKindIsSummarizedWithItsTargetAndPage) {
    writeProject(document_, everyAnchorDocument());

    const CommandLineRun result = list({});

    // A point or rect without a node ends after its numbers, with no target and no page. A missing
    // node keeps its id, is named "(missing)" and has no page, as there is no node to climb from.
    // For the comment on page-1, target and page are the same node.
    EXPECT_EQ(
        result.standardOutput,
        "a-node [open] node hero target=hero name=\"Hero\" exists=true page=page-1 name=\"Home\"\n"
        "  Body of a-node\n"
        "b-point [open] point x:10 y:20.5\n"
        "  Body of b-point\n"
        "c-point-on-node [open] point x:10 y:20.5 over node hero target=hero name=\"Hero\" exists=true "
        "page=page-1 name=\"Home\"\n"
        "  Body of c-point-on-node\n"
        "d-rect [open] rect x:10 y:20.5 w:100.25 h:8\n"
        "  Body of d-rect\n"
        "e-rect-on-node [open] rect x:10 y:20.5 w:100.25 h:8 over node page-1 target=page-1 name=\"Home\" "
        "exists=true page=page-1 name=\"Home\"\n"
        "  Body of e-rect-on-node\n"
        "f-orphaned-node [open] orphaned node gone target=gone name=\"(missing)\" exists=false\n"
        "  Body of f-orphaned-node\n"
        "g-orphaned-point [open] point x:10 y:20.5 over orphaned node hero target=hero name=\"Hero\" "
        "exists=true page=page-1 name=\"Home\"\n"
        "  Body of g-orphaned-point\n"
        "h-orphaned-rect [open] rect x:10 y:20.5 w:100.25 h:8 over orphaned node gone target=gone "
        "name=\"(missing)\" exists=false\n"
        "  Body of h-orphaned-rect\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

// The same eight comments, checked as data: point, rect, node id, target and page must each be
// absent, not empty, where the kind does not have them.
TEST(CommentPayloadTest, AnchorPiecesArePresentPerKind) {
    const DesignDocument document = everyAnchorDocument();
    struct Row {
        std::string id;
        std::string kind;
        bool point;
        bool rect;
        std::optional<std::string> nodeId;
        std::optional<NodePayload> target;
        std::optional<PagePayload> page;
    };
    const NodePayload hero{"hero", "Hero", "frame", true};
    const NodePayload pageNode{"page-1", "Home", "page", true};
    // The type is absent because it can only be read from a node that exists.
    const NodePayload gone{"gone", "(missing)", std::nullopt, false};
    const PagePayload home{"page-1", "Home"};
    const std::vector<Row> rows = {
        {"a-node", "node", false, false, "hero", hero, home},
        {"b-point", "point", true, false, std::nullopt, std::nullopt, std::nullopt},
        {"c-point-on-node", "pointOnNode", true, false, "hero", hero, home},
        {"d-rect", "rect", false, true, std::nullopt, std::nullopt, std::nullopt},
        {"e-rect-on-node", "rectOnNode", false, true, "page-1", pageNode, home},
        {"f-orphaned-node", "orphanedNode", false, false, "gone", gone, std::nullopt},
        {"g-orphaned-point", "orphanedPoint", true, false, "hero", hero, home},
        {"h-orphaned-rect", "orphanedRect", false, true, "gone", gone, std::nullopt},
    };
    for (const Row& row : rows) {
        const DesignComment* comment = document.comments[CommentID(row.id)];
        // The lookup gives a null pointer for an unknown id, so the test has to stop here before
        // the pointer is used.
        ASSERT_NE(comment, nullptr) << row.id;
        const CommentPayload payload = commentPayload(*comment, document, "/w/p.zentik");
        EXPECT_EQ(payload.anchor.kind, row.kind) << row.id;
        EXPECT_EQ(payload.anchor.point, row.point ? std::optional(PointPayload{10, 20.5}) : std::nullopt)
            << row.id;
        EXPECT_EQ(payload.anchor.rect,
                  row.rect ? std::optional(RectPayload{10, 20.5, 100.25, 8}) : std::nullopt)
            << row.id;
        EXPECT_EQ(payload.anchor.nodeId, row.nodeId) << row.id;
        EXPECT_EQ(payload.target, row.target) << row.id;
        EXPECT_EQ(payload.page, row.page) << row.id;
        EXPECT_EQ(payload.document, "/w/p.zentik");
    }
}

TEST(AnchorPayloadTest, FormatWritesWholeNumbersWithinInt64AsIntegers) {
    // 2^63 is one more than the largest signed 64-bit integer, and converting such a double to
    // that type is undefined in C++. Its plain digits take 19 characters against 21 for
    // 9.223372036854776e+18, so the shortest text has no exponent, while -1e+19 is shorter with
    // one.
    const double twoTo63 = 9223372036854775808.0;
    struct Row {
        double value;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {10.0, "10"},
        {-3.0, "-3"},
        {-0.0, "0"},
        {20.5, "20.5"},
        {100.25, "100.25"},
        {-0.25, "-0.25"},
        {1e300, "1e+300"},
        // Past the signed 64-bit range: the shortest text, which needs no exponent here.
        {twoTo63, "9223372036854775808"},
        {-twoTo63, "-9223372036854775808"},
        {-1e19, "-1e+19"},
        {0.1, "0.1"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AnchorPayload::format(row.value), row.expected) << row.expected;
    }
}

// Plain text order compares character by character: "C-3" comes first because capitals sort before
// small letters, and "c-10" precedes "c-2" because 1 is less than 2. An addressed comment still
// counts as active; only the resolved one waits for --all.
TEST_F(CommentsCommandTest, IdsComeInPlainTextOrderAndResolvedOnesOnlyWithAll) {
    DesignDocument document = reviewedDocument();
    addComment(document, makeComment("c-2", CommentAnchor::node(NodeID("hero")), CommentStatus::addressed));
    addComment(document, makeComment("c-10", CommentAnchor::node(NodeID("hero")), CommentStatus::resolved));
    addComment(document, makeComment("C-3", CommentAnchor::point({1, 2})));
    writeProject(document_, document);

    const std::string c10 = "c-10 [resolved] node hero target=hero name=\"Hero\" exists=true page=page-1 "
                            "name=\"Home\"\n  Body of c-10\n";
    const std::string c2 = "c-2 [addressed] node hero target=hero name=\"Hero\" exists=true page=page-1 "
                           "name=\"Home\"\n  Body of c-2\n";
    const std::string c3 = "C-3 [open] point x:1 y:2\n  Body of C-3\n";
    EXPECT_EQ(list({}).standardOutput, c3 + c2);
    EXPECT_EQ(list({"--all"}).standardOutput, c3 + c10 + c2);
    // A flag counts wherever it stands, even as another option's value.
    EXPECT_EQ(run({"comments", "list", "--since", "--all", "--document", "poster.zentik"}).standardOutput,
              c3 + c10 + c2);
    // When --document is repeated the last one counts; a.zentik was never written, so using the
    // first would fail.
    EXPECT_EQ(run({"comments", "list", "--document", "a.zentik", "--document", "poster.zentik", "--all"})
                  .standardOutput,
              c3 + c10 + c2);
}

// The wording depends on the flag: without --all the message speaks of active comments, as
// resolved ones may have been left out. JSON prints an empty array in both cases, so a reader can
// parse it.
TEST_F(CommentsCommandTest, EmptyListsSayNoneOrPrintAnEmptyArray) {
    DesignDocument document = reviewedDocument();
    addComment(document, makeComment("done", CommentAnchor::node(NodeID("hero")), CommentStatus::resolved));
    writeProject(document_, document);

    EXPECT_EQ(list({}).standardOutput, "Active comments: none.\n");
    EXPECT_EQ(list({"--json"}).standardOutput, "[]\n");

    // Overwrites the file with a document that has no comments, because with --all the resolved
    // one would be listed.
    writeProject(document_, reviewedDocument());
    const CommandLineRun all = list({"--all"});
    EXPECT_EQ(all.standardOutput, "Comments: none.\n");
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(list({"--all", "--json"}).standardOutput, "[]\n");
}

TEST_F(CommentsCommandTest, RepliesAreListedWithTheirAuthorWhenTheyHaveOne) {
    DesignDocument document = reviewedDocument();
    DesignComment comment = makeComment("c-1", CommentAnchor::point({0, 0}));
    comment.body = "Tighten the headline";
    // The first reply has neither author nor time, so its body follows the id directly. The second
    // puts "Agent: " in between, and its time does not appear in the text.
    comment.replies = {CommentReply{"reply-1", "On it", std::nullopt, std::nullopt},
                       CommentReply{"reply-2", "Done", "Agent", "2026-03-14T09:30:00Z"}};
    addComment(document, comment);
    writeProject(document_, document);

    EXPECT_EQ(list({}).standardOutput, "c-1 [open] point x:0 y:0\n"
                                       "  Tighten the headline\n"
                                       "  reply reply-1: On it\n"
                                       "  reply reply-2: Agent: Done\n");
}

TEST_F(CommentsCommandTest, JsonOfOneCommentHasSortedKeysEscapedSlashesAndNoAbsentFields) {
    DesignDocument document = reviewedDocument();
    DesignComment comment = makeComment("comment", CommentAnchor::pointOnNode({10, 20.5}, NodeID("hero")));
    comment.body = "Tighten the headline / subtitle";
    comment.createdAt = "2026-03-14T09:26:53Z";
    // This reply has no time, so its JSON object must lack that key altogether instead of holding
    // a null.
    comment.replies = {CommentReply{"reply", "Done", "agent", std::nullopt}};
    addComment(document, comment);
    writeProject(document_, document);

    const CommandLineRun result = list({"--json"});

    // The sandbox path differs between runs, so its JSON form is built here. Only slashes are
    // escaped, which means the path must not contain quotes, backslashes or control characters.
    std::string escapedPath;
    for (const char byte : document_.native()) {
        escapedPath += byte == '/' ? std::string("\\/") : std::string(1, byte);
    }
    EXPECT_EQ(result.standardOutput, "[\n"
                                     "  {\n"
                                     "    \"anchor\": {\n"
                                     "      \"kind\": \"pointOnNode\",\n"
                                     "      \"nodeId\": \"hero\",\n"
                                     "      \"point\": {\n"
                                     "        \"x\": 10,\n"
                                     "        \"y\": 20.5\n"
                                     "      },\n"
                                     "      \"summary\": \"point x:10 y:20.5 over node hero\"\n"
                                     "    },\n"
                                     "    \"body\": \"Tighten the headline \\/ subtitle\",\n"
                                     "    \"createdAt\": \"2026-03-14T09:26:53Z\",\n"
                                     "    \"document\": \"" +
                                         escapedPath +
                                         "\",\n"
                                         "    \"id\": \"comment\",\n"
                                         "    \"page\": {\n"
                                         "      \"id\": \"page-1\",\n"
                                         "      \"name\": \"Home\"\n"
                                         "    },\n"
                                         "    \"replies\": [\n"
                                         "      {\n"
                                         "        \"author\": \"agent\",\n"
                                         "        \"body\": \"Done\",\n"
                                         "        \"id\": \"reply\"\n"
                                         "      }\n"
                                         "    ],\n"
                                         "    \"status\": \"open\",\n"
                                         "    \"target\": {\n"
                                         "      \"exists\": true,\n"
                                         "      \"id\": \"hero\",\n"
                                         "      \"name\": \"Hero\",\n"
                                         "      \"type\": \"frame\"\n"
                                         "    }\n"
                                         "  }\n"
                                         "]\n");
    EXPECT_EQ(result.exitCode, 0);
}

// Quotes and slashes are not escaped in text output, unlike control characters, so a quoted name
// may itself contain quotes. The comment sits on the page, which therefore appears as both target
// and page.
TEST_F(CommentsCommandTest, TextLinesKeepNamesAsTheyAre) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("p/1");
    page.name = "Say \"hi\" / go";
    test_support::addRootPage(document, page);
    addComment(document, makeComment("c", CommentAnchor::node(NodeID("p/1"))));
    writeProject(document_, document);

    EXPECT_EQ(list({}).standardOutput, "c [open] node p/1 target=p/1 name=\"Say \"hi\" / go\" exists=true "
                                       "page=p/1 name=\"Say \"hi\" / go\"\n  Body of c\n");
}

TEST_F(CommentsCommandTest, AnUnreadableFilePrintsNothingOnStandardOutput) {
    // The closing brace is left out, so the file exists but cannot be parsed.
    writeTextFile(document_, "{\"schemaVersion\": \"0.1\"");

    const CommandLineRun result = list({"--all"});

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "zentik: " + codecFailureText(document_) + "\n");
    EXPECT_EQ(result.exitCode, 1);

    const CommandLineRun missing = run({"comments", "list", "--document", "nowhere.zentik"});
    EXPECT_EQ(missing.standardOutput, "");
    // Only the prefix is checked, which leaves the rest of the message free to change.
    EXPECT_TRUE(missing.standardError.starts_with("zentik: ")) << missing.standardError;
    EXPECT_EQ(missing.exitCode, 1);
}

// From title the walk takes two steps up, through hero to page-1, and a page asked about itself is
// its own answer.
TEST(PagePayloadTest, WalksUpToThePageAndStopsOnBrokenOrCyclicChains) {
    DesignDocument document = reviewedDocument();
    test_support::attach(document, NodeID("hero"), test_support::makeNode("title", NodeType::text, "Title"));
    // Trees that never reach a page, as an unchecked document may hold them.
    DesignNode loose = test_support::makeNode("loose", NodeType::frame);
    // Put straight into the node map, because attaching it would give it a parent.
    document.nodesById.insertOrAssign(NodeID("loose"), loose);
    DesignNode orphan = test_support::makeNode("orphan", NodeType::frame);
    orphan.parentId = NodeID("nobody");
    document.nodesById.insertOrAssign(NodeID("orphan"), orphan);
    DesignNode first = test_support::makeNode("first", NodeType::frame);
    // first and second name each other as parent, so a walk that did not notice the repeat would
    // never end.
    first.parentId = NodeID("second");
    DesignNode second = test_support::makeNode("second", NodeType::frame);
    second.parentId = NodeID("first");
    document.nodesById.insertOrAssign(NodeID("first"), first);
    document.nodesById.insertOrAssign(NodeID("second"), second);

    const PagePayload home{"page-1", "Home"};
    EXPECT_EQ(pagePayload(NodeID("title"), document), home);
    EXPECT_EQ(pagePayload(NodeID("page-1"), document), home);
    // Four ways to miss a page: no parent, a parent that does not exist, a cycle, and a start id
    // without a node. Each gives no page, not an error.
    for (const std::string id : {"loose", "orphan", "first", "missing"}) {
        EXPECT_EQ(pagePayload(NodeID(id), document), std::nullopt) << id;
    }
}

} // namespace
} // namespace zentik::cli

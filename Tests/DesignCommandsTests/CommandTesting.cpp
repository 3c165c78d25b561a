/*
 * Supplies the common document for command tests and the runners that carry out table rows against
 * it. A row that expects an error goes down the failing path and other rows down the succeeding
 * one; both run the command directly first and then through a CommandBus, so the two routes are
 * held to the same outcome. Errors are turned into optional values, which lets the same helpers
 * compare and print an error and its absence. A separate runner checks how a command builds its
 * inverse when the later document is of no help.
 */
#include "CommandTesting.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace zentik::test_support {

using test_support::attach;
using test_support::makeNode;

// Parents are attached before their children, because each attach names its parent by id. Rows
// rely on the ids and on the order of children built here, so changing either can alter expected
// results in tests that use this document.
DesignDocument commandFixture() {
    DesignDocument document = test_support::minimalValid();
    attach(document, NodeID("page-1"), makeNode("frame-1", NodeType::frame));

    // The image refers to asset-1, which enters the asset table further down, so the reference has
    // its target only once the function is done. None of the nodes added here uses asset-2.
    DesignNode image = makeNode("image-1", NodeType::image);
    image.authored.imageAssetId = AssetID("asset-1");
    attach(document, NodeID("row-1"), image);
    DesignNode button = makeNode("button-1", NodeType::button);
    // Both flags start as true, so a command that clears them has something to change.
    button.authored.isHidden = true;
    button.authored.isLocked = true;
    attach(document, NodeID("row-1"), button);
    attach(document, NodeID("row-1"), makeNode("text-empty", NodeType::text));

    // The second page has its own nested subtree, so commands can be tried across pages and below
    // the first level.
    test_support::addRootPage(document, test_support::makePage("page-2"));
    attach(document, NodeID("page-2"), makeNode("card-2", NodeType::frame));
    DesignNode text = makeNode("text-2", NodeType::text);
    text.authored.text = "Two";
    attach(document, NodeID("card-2"), text);

    for (const char* id : {"asset-1", "asset-2"}) {
        document.assets.insert(
            ImageAsset{AssetID(id), CanonicalText(id),
                       AssetSource::localPath(CanonicalText(std::string("Assets/") + id + ".png"))});
    }

    DesignComment onText{CommentID("c-text"), "Check", CommentAnchor::node(NodeID("text-1"))};
    onText.replies = {CommentReply{CanonicalText("r1"), "First", std::string("Ana"), std::nullopt},
                      CommentReply{CanonicalText("r2"), "Second", std::nullopt, std::nullopt}};
    // A resolved comment carries both the status and the time, so reopening it has two fields to
    // deal with.
    DesignComment onPoint{CommentID("c-point"), "Resolved", CommentAnchor::point(Point{1, 2})};
    onPoint.status = CommentStatus::resolved;
    onPoint.resolvedAt = "2026-02-01T00:00:00Z";
    onPoint.replies = {
        CommentReply{CanonicalText("r" + test_support::composedE), "Accent", std::nullopt, std::nullopt}};
    // Holds the reply id r1 twice, at positions 0 and 2 with r2 between them, so a command that
    // looks up a reply by id meets a duplicate.
    DesignComment twice{CommentID("c-twice"), "Twice",
                        CommentAnchor::rectOnNode(Rect{0, 0, 4, 4}, NodeID("rect-1"))};
    twice.replies = {CommentReply{CanonicalText("r1"), "A", std::nullopt, std::nullopt},
                     CommentReply{CanonicalText("r2"), "B", std::nullopt, std::nullopt},
                     CommentReply{CanonicalText("r1"), "C", std::nullopt, std::nullopt}};
    DesignComment onPage2{CommentID("c-page2"), "Second page", CommentAnchor::node(NodeID("text-2"))};
    // Each comment is filed under the text of its own id. The four ids differ, so none replaces
    // another.
    for (DesignComment* comment : {&onText, &onPoint, &twice, &onPage2}) {
        document.comments.insertOrAssign(comment->id.text(), *comment);
    }
    return document;
}

// Throws on an unknown id, so a mistyped one is named in the failure instead of causing a null
// dereference. The reference points into the document and must not outlive it.
const DesignNode& nodeIn(const DesignDocument& document, const std::string& id) {
    const DesignNode* node = document.find(NodeID(id));
    if (node == nullptr) {
        throw std::logic_error("no node " + id);
    }
    return *node;
}

// Has the same contract as nodeIn: an unknown id throws, and the reference is good only as long as
// the document.
const DesignComment& commentIn(const DesignDocument& document, const std::string& id) {
    const DesignComment* comment = document.comments[CommentID(id)];
    if (comment == nullptr) {
        throw std::logic_error("no comment " + id);
    }
    return *comment;
}

// Turns the two error types that AnyError can hold into a value; an empty result means the call
// finished. Other exceptions pass through to the caller.
std::optional<AnyError> caught(const std::function<void()>& call) {
    try {
        call();
    } catch (const CommandError& error) {
        return AnyError(error);
    } catch (const DesignDocumentError& error) {
        return AnyError(error);
    }
    return std::nullopt;
}

// The prefix keeps errors of different types apart even when their messages agree. The runners
// compare with the literal "no error" and the "CommandError: " prefix, so the wording here has to
// change together with them.
std::string describe(const std::optional<AnyError>& error) {
    if (!error) {
        return "no error";
    }
    if (const auto* command = std::get_if<CommandError>(&*error)) {
        return std::string("CommandError: ") + command->what();
    }
    return std::string("DesignDocumentError: ") + std::get<DesignDocumentError>(*error).what();
}

namespace {

std::string nodeText(const DesignNode* node) {
    if (node == nullptr) {
        return "absent";
    }
    // This text is used only in failure reports, so a node that cannot be serialized gets a
    // placeholder; an exception here would hide the difference being reported.
    try {
        return toJSON(*node).dump();
    } catch (const std::exception&) {
        return "(not writable as JSON)";
    }
}

// The node ids of either table whose nodes differ, each with both versions.
std::string nodeDifferences(const DesignDocument& actual, const DesignDocument& expected) {
    std::string text;
    const auto compare = [&](const NodeID& id) {
        const DesignNode* left = actual.find(id);
        const DesignNode* right = expected.find(id);
        // A node missing on one side counts as a difference, and the null tests come first so that
        // the dereference is not reached without both nodes.
        if (left == nullptr || right == nullptr || !(*left == *right)) {
            text += "\n  node " + id.rawValue() + ": " + nodeText(left) + "\n    expected " + nodeText(right);
        }
    };
    for (const auto& entry : actual.nodesById) {
        compare(entry.key);
    }
    // Picks up what the first loop could not see. With a and b in actual, and b and c in expected,
    // the first loop compares a and b, and this one adds only c.
    for (const auto& entry : expected.nodesById) {
        if (!actual.contains(entry.key)) {
            compare(entry.key);
        }
    }
    return text;
}

} // namespace

::testing::AssertionResult sameDocument(const DesignDocument& actual, const DesignDocument& expected) {
    // This comparison alone decides the result; the code after it only explains a failure. A
    // difference in something not listed below still fails, just with a less telling message.
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "documents differ:";
    if (actual.schemaVersion != expected.schemaVersion) {
        failure << " schemaVersion";
    }
    if (actual.pages != expected.pages) {
        failure << " pages";
    }
    if (!(actual.tokens == expected.tokens)) {
        failure << " tokens";
    }
    if (!(actual.assets == expected.assets)) {
        failure << " assets (" << actual.assets.size() << " vs " << expected.assets.size() << ")";
    }
    if (!(actual.comments == expected.comments)) {
        failure << " comments (" << actual.comments.size() << " vs " << expected.comments.size() << ")";
    }
    return failure << nodeDifferences(actual, expected);
}

namespace {

// Both error types offer what(), so one generic visitor serves them. No error gives an empty
// string.
std::string messageOf(const std::optional<AnyError>& error) {
    return error ? std::visit([](const auto& held) { return std::string(held.what()); }, *error)
                 : std::string();
}

// Checks the error as a value first and then its exact text. A row with an empty errorText skips
// the second check.
void expectError(const std::optional<AnyError>& actual, const CommandCase& row, const char* where) {
    EXPECT_TRUE(actual == row.error) << where << ": " << describe(actual) << ", expected "
                                     << describe(row.error);
    if (!row.errorText.empty()) {
        EXPECT_EQ(messageOf(actual), row.errorText) << where;
    }
}

// Tries the refusal in validate, in a direct apply and in a dispatch, each on the row's starting
// document, so one step cannot influence the next.
void runFailingCase(const CommandCase& row) {
    // Such a row describes an error that validate does not detect, so validate has to pass and the
    // same error is expected from apply and from the bus.
    if (row.failsOnlyInApply) {
        EXPECT_EQ(describe(caught([&] { row.command.validate(row.before); })), "no error") << "validate";
    } else {
        expectError(caught([&] { row.command.validate(row.before); }), row, "validate");
    }

    DesignDocument direct = row.before;
    expectError(caught([&] { row.command.apply(direct); }), row, "apply");
    // A row may accept that a refused direct apply has already written something. Its callback
    // then inspects the remains in place of the rule that nothing changed.
    if (row.leftOver) {
        row.leftOver(row.before, direct);
    } else {
        EXPECT_TRUE(sameDocument(direct, row.before)) << "a refused apply must write nothing";
    }

    CommandBus bus(row.before);
    expectError(caught([&] { bus.dispatch(row.command); }), row, "dispatch");
    // The bus gets no such exception: even where a direct apply leaves writes behind, its document
    // must equal the start and no undo entry may exist.
    EXPECT_TRUE(sameDocument(bus.document(), row.before));
    EXPECT_FALSE(bus.canUndo());
}

void runSucceedingCase(const CommandCase& row) {
    EXPECT_EQ(describe(caught([&] { row.command.validate(row.before); })), "no error") << "validate";
    DesignDocument after = row.before;
    // Fatal, because the rest of the function uses the edited document as its reference. It
    // returns from this helper only, not from the test that called it.
    ASSERT_EQ(describe(caught([&] { row.command.apply(after); })), "no error") << "apply";
    if (row.edit) {
        row.edit(row.before, after);
    }

    // The directly edited document serves as the yardstick for the dispatch and again for the
    // redo, so the bus may neither add to the edit nor lose part of it.
    CommandBus bus(row.before);
    bus.dispatch(row.command);
    EXPECT_TRUE(sameDocument(bus.document(), after)) << "the bus must make the same edit";
    bus.undo();
    EXPECT_TRUE(sameDocument(bus.document(), row.before)) << "undo must restore the document";
    bus.redo();
    EXPECT_TRUE(sameDocument(bus.document(), after));

    const AnyEditorCommand inverse = row.command.inverse(row.before, after);
    EXPECT_EQ(kindOf(inverse), row.inverseKind) << kindOf(inverse).name();
    EXPECT_EQ(inverse.label(), row.inverseLabel);
    // Kind and label of the inverse are checked for each succeeding row, but a row can state that
    // its inverse does not bring back the whole document, and then this round trip is left out.
    if (row.inverseRestores) {
        DesignDocument undone = after;
        EXPECT_EQ(describe(caught([&] {
                      inverse.validate(undone);
                      inverse.apply(undone);
                  })),
                  "no error")
            << "inverse";
        EXPECT_TRUE(sameDocument(undone, row.before)) << "the inverse must restore the document";
    }
}

} // namespace

// The presence of an expected error picks the path. The label is checked before either, and the
// trace adds the row's name to failures reported from the helpers.
void runCase(const CommandCase& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.command.label(), row.label);
    if (row.error) {
        runFailingCase(row);
    } else {
        runSucceedingCase(row);
    }
}

CommandCase refused(std::string name, AnyEditorCommand command, CommandError error, std::string text) {
    // Read before the command is moved into the row below. Designated initializers run in the
    // order written, so asking for the label after .command would reach a moved-from object.
    std::string label = command.label();
    return {.name = std::move(name),
            .before = commandFixture(),
            .command = std::move(command),
            .label = std::move(label),
            .error = std::move(error),
            .errorText = std::move(text)};
}

void runInverseCase(const InverseCase& row) {
    SCOPED_TRACE(row.name);
    // The document passed as the later state is empty, so an inverse that expected has to come
    // from the starting document and the command.
    const DesignDocument unrelatedAfter = DesignDocument::empty("0.1");
    // Optional, so that an inverse call that throws leaves a visible absence behind.
    std::optional<AnyEditorCommand> inverse;
    const std::optional<AnyError> error =
        caught([&] { inverse = row.command.inverse(row.before, unrelatedAfter); });
    // A row with a stale text expects no inverse at all. Its error must carry the command's own
    // label, and the function returns here because there is nothing further to inspect.
    if (!row.staleText.empty()) {
        EXPECT_TRUE(error == AnyError(CommandError::staleCommand(row.command.label()))) << describe(error);
        EXPECT_EQ(describe(error), "CommandError: " + row.staleText);
        return;
    }
    // Has to be fatal because the optional is dereferenced next; the message shows which error
    // stood in the way.
    ASSERT_TRUE(inverse.has_value()) << describe(error);
    EXPECT_EQ(kindOf(*inverse), row.kind) << kindOf(*inverse).name();
    EXPECT_EQ(inverse->label(), row.label);
    if (row.fields) {
        row.fields(*inverse);
    }
}

} // namespace zentik::test_support

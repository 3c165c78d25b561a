/*
 * Checks how an AI patch is read, turned into one transaction and tried out on a document. Text
 * goes through decode to a patch, the patch and a document go through transaction to a list of
 * commands, and preview gives the document those commands lead to, while validate only refuses.
 * The processor tests share one small document, rebuilt by cardDocument whenever a test needs an
 * untouched copy to compare with. The last two tests call patchTransaction directly with a command
 * source of their own, to reach errors that the processor's operations do not produce here.
 */
#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignAI/PatchTransaction.hpp"
#include "DesignCommands/NodeCommands.hpp"
#include "ProcessorTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::errorText;
using test_support::fixedProcessor;
using test_support::pageWithFrames;
using test_support::patchOf;

// page-1 > card (frame) > title (text "Hello"), plus a rect beside the card.
DesignDocument cardDocument() {
    // The children of page-1 end up as card, then rect-1. The tests lean on this mix: card can be
    // a parent, title is a text that cannot hold children, and rect-1 is neither a text nor a
    // parent of anything, so each suits a different refusal.
    DesignDocument document = pageWithFrames({"card"});
    DesignNode title = test_support::makeNode("title", NodeType::text, "Title");
    title.authored.text = "Hello";
    test_support::attach(document, NodeID("card"), title);
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("rect-1", NodeType::rect));
    return document;
}

// Takes the expected wording from readAIPatch itself instead of spelling it out. The test
// therefore holds when the reader rephrases a message, and fails when decode drops or alters the
// reader's reason.
TEST(AIPatchProcessorDecode, EveryReaderFailureBecomesInvalidJSON) {
    // The inputs run from no text at all, through a cut-off object and a wrong top-level type, to
    // a missing summary and an unknown op. The NUL is added as a one-character std::string because
    // a "\0" literal would be taken as an empty C string and append nothing, which would leave two
    // adjacent JSON values instead.
    const std::vector<std::string> texts = {
        "",
        "{\"summary\": \"x\", ",
        "[]",
        "{\"operations\": []}",
        R"({"summary": "x", "operations": [{"op": "explode"}]})",
        // Whatever follows a NUL is part of the file, not an end the tail may be dropped at.
        R"({"summary": "x", "operations": [{"op": "deleteNode", "nodeId": "a"}]})" + std::string(1, '\0') +
            R"([{"op": "deleteNode", "nodeId": "b"}])",
    };
    for (const std::string& text : texts) {
        std::string readerText;
        try {
            (void)readAIPatch(text);
        } catch (const JsonReadError& error) {
            readerText = error.what();
        }
        // Stops the test if the reader accepted the text or gave no reason. Going on would compare
        // decode's error with an empty reason and hide which of the two went wrong.
        ASSERT_FALSE(readerText.empty()) << text;
        try {
            (void)fixedProcessor().decode(text);
            ADD_FAILURE() << "decoded: " << text;
        } catch (const AIPatchError& error) {
            // Equality covers the error value and the second check covers the sentence built from
            // it, so a change to the prefix alone is noticed too.
            EXPECT_EQ(error, AIPatchError::invalidJSON(readerText));
            EXPECT_EQ(std::string(error.what()), "AI patch could not be decoded: " + readerText);
        }
    }
}

// The counterpart of the failures above: for good text decode adds nothing and loses nothing
// compared with calling the reader directly.
TEST(AIPatchProcessorDecode, ReadsAValidPatch) {
    const std::string text = R"({"summary": "Tidy", "operations": [{"op": "deleteNode", "nodeId": "a"}]})";
    EXPECT_EQ(fixedProcessor().decode(text), readAIPatch(text));
}

// An empty patch has no operation to blame, so the error must be emptyPatch itself and not an
// operationFailed with an index. The document is a sound one, which leaves the empty list as the
// only reason to refuse.
TEST(AIPatchProcessor, EmptyPatchIsRefusedUnwrapped) {
    try {
        (void)fixedProcessor().transaction(patchOf(Json::array()), cardDocument());
        ADD_FAILURE() << "an empty patch was accepted";
    } catch (const AIPatchError& error) {
        EXPECT_EQ(error, AIPatchError::emptyPatch());
        EXPECT_EQ(std::string(error.what()), "AI patch must contain at least one operation.");
    }
}

// The second operation deletes hero-card, an id that cardDocument does not hold. It exists only
// because operation 0 creates a frame named "Hero Card", so building the second command works only
// if operation 0 has already been applied to a working document.
TEST(AIPatchProcessor, EachOperationSeesTheOnesBeforeIt) {
    const AIPatch patch = patchOf(Json::array({
                                      {{"op", "createFrame"}, {"name", "Hero Card"}, {"parentId", "page-1"}},
                                      {{"op", "deleteNode"}, {"nodeId", "hero-card"}},
                                  }),
                                  "Try a card");
    const Transaction transaction = fixedProcessor().transaction(patch, cardDocument());
    EXPECT_EQ(transaction.label, "Try a card");
    // An ASSERT, because the two lines after it index into commands and would read past the end of
    // a shorter list.
    ASSERT_EQ(transaction.commands.size(), 2u);
    EXPECT_EQ(transaction.commands[0].label(), "Create Hero Card");
    EXPECT_EQ(transaction.commands[1].label(), "Delete node");
}

// The outer sentence gives the operation's position from 0, its op and the node, parent or comment
// it is about; the inner sentence is the reason. The two can name different things: the
// reparentNode row fails for rect-1, the node to be moved, because ghost, its new parent, is
// missing.
TEST(AIPatchProcessor, FailingOperationsAreReportedWithIndexOpAndTarget) {
    struct Row {
        Json operations;
        std::string text;
    };
    // In the first row operation 0 removes card, so operation 1 finds no card although the input
    // document has one, and the index in the text is 1. The double delete works the same way with
    // rect-1. The insertIntoLayout row also has index 9, beyond card's single child, but the
    // reason expected is the unusable parent.
    const std::vector<Row> rows = {
        {Json::array({{{"op", "deleteNode"}, {"nodeId", "card"}},
                      {{"op", "updateStyle"}, {"targetId", "card"}, {"style", {{"opacity", 0.5}}}}}),
         "AI patch operation 1 'updateStyle' failed for 'card': AI patch references missing target 'card'."},
        {Json::array({{{"op", "moveNode"}, {"targetId", "ghost"}, {"x", 10}}}),
         "AI patch operation 0 'moveNode' failed for 'ghost': AI patch references missing target 'ghost'."},
        // The missing node is found before the empty layout patch would be refused.
        {Json::array({{{"op", "updateLayout"}, {"targetId", "ghost"}}}),
         "AI patch operation 0 'updateLayout' failed for 'ghost': AI patch references missing target "
         "'ghost'."},
        {Json::array({{{"op", "updateLayout"}, {"targetId", "card"}}}),
         "AI patch operation 0 'updateLayout' failed for 'card': AI patch has invalid layout for 'card': "
         "layout "
         "patch must set at least one field."},
        {Json::array({{{"op", "updateStyle"}, {"targetId", "card"}, {"style", {{"opacity", 2}}}}}),
         "AI patch operation 0 'updateStyle' failed for 'card': AI patch has invalid style for 'card': "
         "opacity "
         "must be between 0 and 1."},
        {Json::array({{{"op", "updateText"}, {"targetId", "rect-1"}, {"text", "Hi"}}}),
         "AI patch operation 0 'updateText' failed for 'rect-1': Node 'rect-1' cannot be used for this "
         "command."},
        {Json::array({{{"op", "updateText"}, {"targetId", "ghost"}, {"text", "Hi"}}}),
         "AI patch operation 0 'updateText' failed for 'ghost': Node 'ghost' does not exist."},
        {Json::array({{{"op", "createText"}, {"name", "Label"}, {"parentId", "ghost"}}}),
         "AI patch operation 0 'createText' failed for 'ghost': AI patch references missing target 'ghost'."},
        {Json::array({{{"op", "createText"}, {"name", "Label"}, {"parentId", "title"}}}),
         "AI patch operation 0 'createText' failed for 'title': Node 'title' cannot be used as a parent for "
         "this command."},
        {Json::array(
             {{{"op", "deleteNode"}, {"nodeId", "rect-1"}}, {{"op", "deleteNode"}, {"nodeId", "rect-1"}}}),
         "AI patch operation 1 'deleteNode' failed for 'rect-1': Node 'rect-1' does not exist."},
        {Json::array(
             {{{"op", "insertIntoLayout"}, {"nodeId", "rect-1"}, {"targetParentId", "card"}, {"index", 9}}}),
         "AI patch operation 0 'insertIntoLayout' failed for 'rect-1': Node 'card' cannot be used as a "
         "parent for "
         "this command."},
        {Json::array({{{"op", "addCommentReply"}, {"commentId", "c-9"}, {"body", "Done"}}}),
         "AI patch operation 0 'addCommentReply' failed for 'c-9': AI patch references missing comment "
         "'c-9'."},
        {Json::array({{{"op", "updateCommentBody"}, {"commentId", "c-9"}, {"body", "Again"}}}),
         "AI patch operation 0 'updateCommentBody' failed for 'c-9': Comment 'c-9' does not exist."},
        {Json::array({{{"op", "reparentNode"}, {"nodeId", "rect-1"}, {"targetParentId", "ghost"}}}),
         "AI patch operation 0 'reparentNode' failed for 'rect-1': AI patch references missing target "
         "'ghost'."},
    };
    const DesignDocument document = cardDocument();
    for (const Row& row : rows) {
        const AIPatch patch = patchOf(row.operations);
        // All three entry points must refuse with the same text. A caller may validate first and
        // preview or commit later, and would otherwise see two explanations for one patch.
        EXPECT_EQ(errorText([&] { (void)fixedProcessor().transaction(patch, document); }), row.text)
            << row.operations.dump();
        EXPECT_EQ(errorText([&] { fixedProcessor().validate(patch, document); }), row.text);
        EXPECT_EQ(errorText([&] { (void)fixedProcessor().preview(patch, document); }), row.text);
    }
    // Every row ran against the same document object, so a single comparison at the end shows that
    // none of the refused patches left a change behind, including those whose first operation had
    // succeeded.
    EXPECT_EQ(document, cardDocument());
}

// Compares the error as a value, which the table above does not do: it only looks at the sentence.
// Index, op, target and inner reason have to survive as separate parts for code that handles the
// error without parsing its text. The width is a plain fill, so the missing target is the only
// fault.
TEST(AIPatchProcessor, WrappedFailureKeepsItsFields) {
    const AIPatch patch =
        patchOf(Json::array({{{"op", "resizeNode"}, {"targetId", "ghost"}, {"width", {{"kind", "fill"}}}}}));
    try {
        (void)fixedProcessor().transaction(patch, cardDocument());
        ADD_FAILURE() << "a missing target was accepted";
    } catch (const AIPatchError& error) {
        EXPECT_EQ(error, AIPatchError::operationFailed(0, "resizeNode", NodeID("ghost"),
                                                       "AI patch references missing target 'ghost'."));
    }
}

// The bus is the reference here: dispatching the transaction for real and asking for a preview
// must give equal documents. Without that, what a user approves in the preview could differ from
// what the patch then does.
TEST(AIPatchProcessor, PreviewIsTheBusDocumentAndTheInputStays) {
    const DesignDocument document = cardDocument();
    const AIPatch patch = patchOf(Json::array({
        {{"op", "createText"}, {"name", "Price"}, {"parentId", "card"}},
        {{"op", "updateText"}, {"targetId", "title"}, {"text", "Welcome"}},
        {{"op", "setLayout"}, {"targetId", "rect-1"}, {"layout", {{"x", 40}, {"y", nullptr}}}},
        {{"op", "updateStyle"}, {"targetId", "card"}, {"style", {{"background", "#111827"}, {"radius", 12}}}},
    }));
    const AIPatchProcessor processor = fixedProcessor();

    // The bus works on its own copy, as the later comparison of document with a fresh cardDocument
    // shows. The same unchanged input can therefore be handed to transaction, preview and validate
    // in turn.
    CommandBus bus(document);
    bus.dispatch(processor.transaction(patch, document));
    const DesignDocument preview = processor.preview(patch, document);
    EXPECT_EQ(preview, bus.document());
    EXPECT_NO_THROW(processor.validate(patch, document));
    EXPECT_EQ(document, cardDocument());
    // Four operations count as one undo step, because they were dispatched as one transaction.
    EXPECT_EQ(bus.undoCount(), 1u);

    // The new text has no index, so it goes after title, the child card already had. It has no
    // text either and shows its name, "Price".
    EXPECT_EQ(test_support::childIds(preview, "card"), (std::vector<std::string>{"title", "price"}));
    EXPECT_EQ(preview.find(NodeID("price"))->authored.text, "Price");
    EXPECT_EQ(preview.find(NodeID("title"))->authored.text, "Welcome");
    EXPECT_EQ(preview.find(NodeID("rect-1"))->authored.layout.x, 40);
    // A null in the layout patch clears y, while x beside it is set to 40. Leaving y out would not
    // test this, since an absent key says nothing about the field.
    EXPECT_EQ(preview.find(NodeID("rect-1"))->authored.layout.y, std::nullopt);
    const StyleProperties& cardStyle = preview.find(NodeID("card"))->authored.style;
    // The patch's names differ from the stored ones: background arrives as a solid fill and radius
    // as cornerRadius.
    EXPECT_EQ(cardStyle.fill, Paint::solid("#111827"));
    EXPECT_EQ(cardStyle.cornerRadius, 12);
}

// Ids come from the names when the operation gives none: "Hero Card" becomes hero-card, and the
// second frame of that name becomes hero-card-2 because the first id is taken by then. The two
// texts name hero-card as parent and so land in the first frame.
TEST(AIPatchProcessor, ElementsTakeIdsFromTheirNamesAndTextsFromTheirNames) {
    const AIPatch patch = patchOf(Json::array({
        {{"op", "createFrame"}, {"name", "Hero Card"}, {"parentId", "page-1"}},
        {{"op", "createFrame"}, {"name", "Hero Card"}, {"parentId", "page-1"}},
        {{"op", "createText"}, {"name", "Buy now"}, {"parentId", "hero-card"}},
        {{"op", "createText"},
         {"id", "given"},
         {"name", "Caption"},
         {"parentId", "hero-card"},
         {"text", "Hi"},
         {"index", 0}},
        {{"op", "createElement"}, {"type", "rect"}, {"name", "Swatch"}, {"parentId", "page-1"}},
    }));
    const DesignDocument preview = fixedProcessor().preview(patch, pageWithFrames({}));
    EXPECT_EQ(test_support::childIds(preview, "page-1"),
              (std::vector<std::string>{"hero-card", "hero-card-2", "swatch"}));
    // The text called "given" is created last but carries index 0, so it stands before buy-now.
    // Its own id and text win over anything taken from its name, "Caption".
    EXPECT_EQ(test_support::childIds(preview, "hero-card"), (std::vector<std::string>{"given", "buy-now"}));
    EXPECT_EQ(preview.find(NodeID("buy-now"))->authored.text, "Buy now");
    EXPECT_EQ(preview.find(NodeID("given"))->authored.text, "Hi");
    // Only texts fall back to their name for content; a rect made by createElement stays without
    // any text.
    EXPECT_EQ(preview.find(NodeID("swatch"))->authored.text, std::nullopt);
    EXPECT_EQ(preview.find(NodeID("swatch"))->type, NodeType::rect);
}

// Breaks the tree without checking it, as no real command does.
struct UncheckedUnlinkCommand final : ClonableCommand<UncheckedUnlinkCommand> {
    std::string label() const override { return "Unlink"; }
    void validate(const DesignDocument&) const override {}
    void apply(DesignDocument& document) const override {
        // Takes rect-1 out of the page's child list but leaves the node itself in nodesById. The
        // result is a stored node that no page leads to, which is exactly the state the integrity
        // check has to notice.
        document.nodesById.update(NodeID("page-1"),
                                  [](DesignNode& page) { std::erase(page.children, NodeID("rect-1")); });
    }
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument&) const override {
        // Undoes by putting back the whole earlier document, which also restores the child's place
        // in the list without having to remember it.
        return ReplaceDocumentCommand("Undo", before);
    }
};

// The fault shows in the finished tree and not in one operation, so the DesignDocumentError must
// come out as it is. Wrapped as an AIPatchError it would not match the catch below, and the test
// would fail on the stray exception.
TEST(PatchTransaction, BrokenResultReportsTheIntegrityErrorUnwrapped) {
    const AIPatch patch = patchOf(Json::array({{{"op", "deleteNode"}, {"nodeId", "rect-1"}}}));
    const DesignDocument document = cardDocument();
    try {
        (void)patchTransaction(patch, document, [](const AICommand&, const DesignDocument&) {
            // Ignores the operation it is asked about. The patch only has to hold one operation so
            // that it is not refused as empty and the source gets called.
            return UncheckedUnlinkCommand();
        });
        ADD_FAILURE() << "a broken tree was accepted";
    } catch (const DesignDocumentError& error) {
        EXPECT_EQ(std::string(error.what()), "Node 'rect-1' is not reachable from any page.");
    }
    EXPECT_EQ(document, cardDocument());
}

TEST(PatchTransaction, OperationFailedFromTheSourcePassesThrough) {
    const AIPatch patch = patchOf(Json::array({{{"op", "deleteNode"}, {"nodeId", "rect-1"}}}));
    // Index 7 and op "inner" match nothing in the patch, whose single operation is number 0, a
    // deleteNode. If the error were wrapped again or rebuilt from the patch, the comparison would
    // show it.
    const AIPatchError inner = AIPatchError::operationFailed(7, "inner", std::nullopt, "kept");
    // The source's return type is written out because a lambda that only throws would otherwise be
    // deduced to return void and could not supply a command.
    try {
        (void)patchTransaction(
            patch, cardDocument(),
            [&](const AICommand&, const DesignDocument&) -> AnyEditorCommand { throw inner; });
        ADD_FAILURE() << "no error";
    } catch (const AIPatchError& error) {
        EXPECT_EQ(error, inner);
    }
}

} // namespace
} // namespace zentik

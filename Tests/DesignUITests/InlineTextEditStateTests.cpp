/*
 * Follows an inline text edit on the canvas from its start, by a double click or a release of the
 * text tool, to its commit or cancel. An edit holds the node, the original text, the draft and a
 * session id, and a commit writes only when the draft differs from the original. EditingCanvas
 * records the callbacks as strings in the order they come, so the tests see both what was written
 * and when. Drafts and finishes can carry a session id, which keeps late signals of an ended edit
 * from touching the next one. Changes of tool or document reach the edit through
 * applyInlineTextReactions after setInputs.
 */
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "Platform/EnumText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

const Size editPageSize{1000, 800};
const CanvasModifierKeys noModifiers;

DesignNode textNode(const char* id, const Rect& frame, std::optional<std::string> text) {
    DesignNode node = placedNode(id, NodeType::text, frame, "#111111");
    node.authored.text = std::move(text);
    return node;
}

// Texts "title" ("Hello", 100, 100, 200, 40), "caption" ("World", 100, 200, 200, 40), "blank" (no text,
// 100, 300, 200, 40) and the rect "box" (400, 100, 100, 100).
DesignDocument editDocument() {
    return canvasDocument(editPageSize, {textNode("title", {100, 100, 200, 40}, "Hello"),
                                         textNode("caption", {100, 200, 200, 40}, "World"),
                                         textNode("blank", {100, 300, 200, 40}, std::nullopt),
                                         placedNode("box", NodeType::rect, {400, 100, 100, 100})});
}

// A canvas whose double clicks find `hitNode`, with session ids "session-1", "session-2", ... and every
// callback written down.
struct EditingCanvas {
    std::vector<std::string> calls;
    std::optional<NodeID> hitNode;
    std::optional<NodeID> createdNode;
    int sessions = 0;
    // The id maker captures this object's address, so an EditingCanvas must not be copied or
    // moved. The counter is declared above the controller and is therefore ready before the
    // controller can ask for an id.
    CanvasController controller{[this] { return "session-" + std::to_string(++sessions); }};

    explicit EditingCanvas(EditorTool tool = EditorTool::select) {
        // The first inputs go in before there are callbacks, so the setup leaves no entry in the
        // calls.
        setInputs(tool);
        CanvasCallbacks callbacks;
        callbacks.onSelect = [this](const std::optional<NodeID>& id) {
            calls.push_back("select " + (id ? id->rawValue() : "none"));
        };
        callbacks.onSelectMany = [this](const std::vector<NodeID>& ids) {
            calls.push_back("selectMany " + std::to_string(ids.size()));
        };
        callbacks.onMoveNodes = [this](const std::vector<NodeID>& ids, Point, Point) {
            calls.push_back("move " + std::to_string(ids.size()));
        };
        callbacks.onUpdateTextNode = [this](const NodeID& id, const std::string& text) {
            calls.push_back("updateText " + id.rawValue() + " " + text);
        };
        // This answer replaces a real hit test, so the points the tests pass do not decide which
        // node is found.
        callbacks.onBeginTextEdit = [this](Point) { return hitNode; };
        // Stands for the node the active tool made on release; nullopt means it made none.
        callbacks.onUseActiveTool = [this](Point, Point, CanvasModifierKeys) { return createdNode; };
        controller.setCallbacks(std::move(callbacks));
    }

    // Builds the document anew each time, with the same node ids and texts, so an edit has to
    // survive a changed document object. The reactions work on the changes that setInputs reports,
    // so they have to run after it.
    CanvasInputChanges setInputs(EditorTool tool, std::optional<std::filesystem::path> documentURL = {}) {
        CanvasInputs inputs = canvasInputs(editDocument(), editPageSize);
        inputs.activeTool = tool;
        inputs.documentURL = std::move(documentURL);
        const CanvasInputChanges changes = controller.setInputs(std::move(inputs));
        controller.applyInlineTextReactions(changes);
        return changes;
    }

    void doubleClick(const char* id) {
        hitNode = NodeID(id);
        controller.beginInlineTextEdit(Point{150, 120});
    }

    const std::optional<InlineTextEdit>& edit() const { return controller.state().inlineTextEdit; }
    // Needs a running edit, because it reads the session id from the optional without a check.
    void type(const std::string& text) { controller.updateInlineTextDraft(edit()->sessionId, text); }
};

TEST(InlineTextEditStateTests, ADoubleClickEditsOnlyWithTheSelectAndMoveTools) {
    // Going through all cases means that a newly added tool is expected to refuse the edit until
    // it is named in the condition below.
    for (EditorTool tool : allCases<EditorTool>()) {
        EditingCanvas canvas(tool);
        canvas.doubleClick("title");
        const bool edits = tool == EditorTool::select || tool == EditorTool::move;
        EXPECT_EQ(canvas.edit().has_value(), edits) << toText(tool);
        if (edits) {
            // The original and the draft start out equal, so an edit without typing has nothing to
            // write.
            EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("title"), "Hello", "Hello", "session-1"}));
            EXPECT_EQ(canvas.calls, std::vector<std::string>{"select title"});
        } else {
            EXPECT_TRUE(canvas.calls.empty()) << toText(tool);
        }
    }
}

TEST(InlineTextEditStateTests, ADoubleClickThatFindsNoTextNodeLeavesTheRunningEdit) {
    EditingCanvas canvas;
    canvas.doubleClick("title");
    canvas.type("Hello!");
    // No hit at all, a node that is not a text, and an id without a node. In each case the running
    // edit is neither committed nor restarted, and nothing gets selected.
    for (const std::optional<NodeID>& hit :
         {std::optional<NodeID>(), std::optional(NodeID("box")), std::optional(NodeID("missing"))}) {
        canvas.hitNode = hit;
        canvas.controller.beginInlineTextEdit(Point{450, 150});
        EXPECT_EQ(canvas.edit()->draftText, "Hello!");
        EXPECT_EQ(canvas.edit()->sessionId, "session-1");
    }
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"select title"});
}

TEST(InlineTextEditStateTests, TheEditedNodeContinuesAndAnotherIsCommittedFirst) {
    EditingCanvas canvas;
    canvas.doubleClick("title");
    canvas.type("Hello there");
    canvas.doubleClick("title");
    // The draft and the session both live on; a restart would have lost the typing and counted up
    // to "session-2". The calls below show that the title was not selected a second time either.
    EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("title"), "Hello", "Hello there", "session-1"}));

    canvas.doubleClick("caption");
    // The title's text is written before the caption is selected, so the write still belongs to
    // the edit that is ending.
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{"select title", "updateText title Hello there", "select caption"}));
    EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("caption"), "World", "World", "session-2"}));

    // An unchanged edit ends without a write.
    canvas.calls.clear();
    canvas.doubleClick("title");
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"select title"});
}

TEST(InlineTextEditStateTests, OnlyACommitOfAChangedTextWrites) {
    struct Row {
        std::string what;
        const char* node;
        std::vector<std::string> typed;
        InlineTextEditFinishAction action;
        std::vector<std::string> written;
    };
    // The draft is compared with the original, not with the previous draft, so typing back to
    // "Hello" writes nothing. A node without text starts from an empty original, so leaving it
    // empty does not turn its missing text into an empty one. Emptying a node that had text is a
    // change and is written.
    const std::vector<Row> rows{
        {"a changed text",
         "title",
         {"Hello!"},
         InlineTextEditFinishAction::commit,
         {"updateText title Hello!"}},
        {"typed back to the original", "title", {"Hello!", "Hello"}, InlineTextEditFinishAction::commit, {}},
        {"a node without text, left empty", "blank", {}, InlineTextEditFinishAction::commit, {}},
        {"a node without text, typed",
         "blank",
         {"Hi"},
         InlineTextEditFinishAction::commit,
         {"updateText blank Hi"}},
        {"emptied", "title", {""}, InlineTextEditFinishAction::commit, {"updateText title "}},
        {"cancelled after typing", "title", {"Hello!"}, InlineTextEditFinishAction::cancel, {}},
    };
    for (const Row& row : rows) {
        EditingCanvas canvas;
        canvas.doubleClick(row.node);
        // The std::string makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (row.node == std::string("blank")) {
            EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("blank"), "", "", "session-1"}));
        }
        for (const std::string& text : row.typed) {
            canvas.type(text);
        }
        // Drops the selection recorded at the start, so that only writes are left to compare.
        canvas.calls.clear();
        canvas.controller.finishInlineTextEdit(row.action, canvas.edit()->sessionId);
        EXPECT_FALSE(canvas.edit()) << row.what;
        EXPECT_EQ(canvas.calls, row.written) << row.what;
    }
}

TEST(InlineTextEditStateTests, SignalsOfAnEarlierSessionAreIgnored) {
    EditingCanvas canvas;
    canvas.doubleClick("title");
    canvas.doubleClick("caption");
    canvas.calls.clear();
    // Opening the caption ended "session-1". Without the id check, the late typing would land in
    // the caption, and the late commit or cancel would close its edit.
    canvas.controller.updateInlineTextDraft("session-1", "Late typing");
    canvas.controller.finishInlineTextEdit(InlineTextEditFinishAction::commit, std::string("session-1"));
    canvas.controller.finishInlineTextEdit(InlineTextEditFinishAction::cancel, std::string("session-1"));
    EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("caption"), "World", "World", "session-2"}));
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(InlineTextEditStateTests, EveryCanvasGestureCommitsTheEditOnce) {
    struct Row {
        std::string what;
        std::function<void(CanvasController&)> gesture;
    };
    const std::vector<Row> rows{
        {"press",
         [](CanvasController& c) {
             // A press is a drag whose start and current points are the same. The point lies on
             // none of the nodes.
             c.updateDrag({900, 700}, {900, 700}, noModifiers);
         }},
        {"drag step",
         [](CanvasController& c) {
             c.updateDrag({900, 700}, {950, 750}, noModifiers);
         }},
        {"resize update",
         [](CanvasController& c) {
             c.updateResize(NodeID("box"), ResizeHandle::bottomTrailing, {500, 200}, {510, 210});
         }},
        {"reducer select",
         [](CanvasController& c) { c.perform(CanvasInteractionAction::select(NodeID("box")), noModifiers); }},
        {"reducer select-many",
         [](CanvasController& c) {
             // The selection includes the edited node itself, and the edit ends all the same.
             c.perform(CanvasInteractionAction::selectMany({NodeID("box"), NodeID("title")}), noModifiers);
         }},
        {"reducer commit-drag",
         [](CanvasController& c) {
             // The session is a default one, so the commit of the text does not depend on what was
             // dragged.
             c.perform(CanvasInteractionAction::commitDrag(DragSession{}), noModifiers);
         }},
    };
    for (const Row& row : rows) {
        EditingCanvas canvas;
        canvas.doubleClick("title");
        canvas.type("Changed");
        row.gesture(canvas.controller);
        EXPECT_FALSE(canvas.edit()) << row.what;
        // Exactly one write: none would lose the typing, and two would apply it twice. Other calls
        // made by the gesture do not count.
        EXPECT_EQ(std::count(canvas.calls.begin(), canvas.calls.end(), "updateText title Changed"), 1)
            << row.what;
    }
}

TEST(InlineTextEditStateTests, AChangeOfToolCommitsUnlessTheTextToolJustCreatedTheNode) {
    EditingCanvas canvas;
    canvas.doubleClick("title");
    canvas.type("Changed");
    // The inputs are new but the tool is the same, so there is nothing to react to and the edit
    // goes on.
    EXPECT_FALSE(canvas.setInputs(EditorTool::select).toolChanged);
    EXPECT_TRUE(canvas.edit());
    EXPECT_TRUE(canvas.setInputs(EditorTool::rect).toolChanged);
    EXPECT_FALSE(canvas.edit());
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"select title", "updateText title Changed"}));

    // The text tool's release edits the node it made from "New text"; the switch back to select keeps it.
    canvas.calls.clear();
    canvas.setInputs(EditorTool::text);
    canvas.createdNode = NodeID("caption");
    canvas.controller.endDrag({100, 200}, {300, 240}, noModifiers);
    // The edit starts from "New text" although the caption reads "World" in the document, so a
    // node made by the tool is not opened with its stored text.
    EXPECT_EQ(*canvas.edit(), (InlineTextEdit{NodeID("caption"), "New text", "New text", "session-2"}));
    // The flag excuses a single change of tool. The switch to select uses it up and keeps the
    // edit, and the later switch to move commits as usual.
    EXPECT_TRUE(canvas.controller.state().preserveInlineTextEditOnNextToolChange);
    canvas.setInputs(EditorTool::select);
    EXPECT_TRUE(canvas.edit());
    EXPECT_FALSE(canvas.controller.state().preserveInlineTextEditOnNextToolChange);
    canvas.type("Headline");
    canvas.setInputs(EditorTool::move);
    EXPECT_FALSE(canvas.edit());
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"select caption", "updateText caption Headline"}));
}

TEST(InlineTextEditStateTests, ATextToolReleaseThatCreatesNothingStartsNoEdit) {
    EditingCanvas canvas(EditorTool::text);
    canvas.controller.endDrag({100, 200}, {300, 240}, noModifiers);
    EXPECT_FALSE(canvas.edit());
    // A flag left set here would let some later edit survive a change of tool that should commit
    // it.
    EXPECT_FALSE(canvas.controller.state().preserveInlineTextEditOnNextToolChange);
}

TEST(InlineTextEditStateTests, AnotherDocumentEndsTheEditUnwrittenAndTeardownWritesOnlyIntoItsDocument) {
    EditingCanvas canvas;
    canvas.setInputs(EditorTool::select, "/designs/a.zentik");
    canvas.doubleClick("title");
    canvas.type("Changed");
    // The same file reloaded keeps the edit.
    canvas.setInputs(EditorTool::select, "/designs/a.zentik");
    EXPECT_TRUE(canvas.edit());
    // Another path counts as another document, and the draft is dropped. Both documents have a
    // node "title", so a commit at this point would write text typed for the first file into the
    // second.
    EXPECT_TRUE(canvas.setInputs(EditorTool::select, "/designs/b.zentik").documentSwitched);
    EXPECT_FALSE(canvas.edit());
    // The switch already ended the edit, so teardown finds nothing to write.
    canvas.controller.commitInlineTextEditAtTeardown();
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"select title"});

    canvas.doubleClick("caption");
    canvas.type("Kept");
    // Here the edit began in the document that is still open, so teardown does write it.
    canvas.controller.commitInlineTextEditAtTeardown();
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{"select title", "select caption", "updateText caption Kept"}));
}

TEST(InlineTextEditStateTests, TeardownWritesNothingForANodeThatIsGone) {
    EditingCanvas canvas;
    canvas.doubleClick("title");
    canvas.type("Changed");
    // Replaces only the document and calls the controller's setInputs without the reactions, so
    // teardown itself has to deal with the missing node.
    CanvasInputs inputs = canvas.controller.inputs();
    inputs.document = canvasDocument(editPageSize);
    canvas.controller.setInputs(std::move(inputs));
    EXPECT_EQ(canvas.controller.shownInlineTextEdit(), nullptr);
    canvas.controller.commitInlineTextEditAtTeardown();
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"select title"});
}

TEST(InlineTextEditStateTests, TheEditedNodeIsDrawnTransparentWhileItsEditorIsShown) {
    EditingCanvas canvas;
    // A copy, because it serves as the undimmed baseline until the end of the test.
    const std::vector<RenderCommand> drawn = canvas.controller.inputs().commands;
    canvas.doubleClick("title");
    ASSERT_NE(canvas.controller.shownInlineTextEdit(), nullptr);
    const std::vector<RenderCommand>& shown = canvas.controller.displayCommands();
    // The edited node's commands stay in the list at opacity 0 instead of being removed, so both
    // lists can be compared index by index.
    ASSERT_EQ(shown.size(), drawn.size());
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        if (commandNodeId(drawn[index]) != NodeID("title")) {
            EXPECT_EQ(shown[index], drawn[index]);
        } else if (const auto* text = std::get_if<RenderText>(&shown[index])) {
            EXPECT_EQ(text->opacity, 0);
            EXPECT_EQ(text->text, "Hello");
        } else {
            // std::get throws for another kind of command, so the edited node may draw only texts
            // and rects here.
            EXPECT_EQ(std::get<RenderRect>(shown[index]).style.opacity, 0);
        }
    }
    // Without any command for the title, the loop would pass and prove nothing; the lists must
    // really differ.
    EXPECT_NE(shown, drawn);
    // Without a session id the call applies to whichever edit is running.
    canvas.controller.finishInlineTextEdit(InlineTextEditFinishAction::cancel);
    EXPECT_EQ(canvas.controller.displayCommands(), drawn);
}

} // namespace
} // namespace zentik

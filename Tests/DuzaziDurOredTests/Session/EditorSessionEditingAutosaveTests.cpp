/*
 * Runs four edits through an open editor session whose document file has changed its date since
 * opening, and checks what each leaves behind. The fixture builds a small project, and each row
 * opens it in a workspace folder of its own, selects two nodes, moves the file's date and then
 * edits. The edit must throw, yet the document, the undo label and the unpersisted flag must show
 * that it took place. The date has to move after opening, because the session compares the file
 * with what it knew at that point.
 */
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::attach;
using test_support::makeNode;
using namespace std::chrono_literals;

class EditorSessionEditingAutosaveTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page > list (freeform) > A, B at 10, 10 and 70, 10; page > title (text "Hello").
    static ZentikProject editingAutosaveProject() {
        ZentikProject project = projectWithPage("page");
        DesignDocument& document = project.document;
        attach(document, NodeID("page"), makeNode("list", NodeType::frame));
        // The first pass places A at x = 10 and the step of 60 places B at 70, both at y = 10.
        double x = 10;
        for (const char* id : {"A", "B"}) {
            DesignNode node = makeNode(id, NodeType::rect);
            node.authored.layout.x = x;
            node.authored.layout.y = 10;
            attach(document, NodeID("list"), node);
            x += 60;
        }
        DesignNode title = makeNode("title", NodeType::text);
        title.authored.text = "Hello";
        attach(document, NodeID("page"), title);
        return project;
    }
};

// The autosave refuses to write over a file an agent rewrote since: the edit stands and can be undone, the
// error reaches the caller as it was, and the operation's own selection change is skipped.
TEST_F(EditorSessionEditingAutosaveTest, AutosaveErrorsPassAfterTheEditWithTheSelectionKept) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> edit;
        std::string label;
    };
    const std::vector<Row> rows = {
        {"drop", [](EditorSession& s) { s.dropLayer(NodeID("B"), NodeID("A"), LayerDropPlacement::before); },
         "Reorder node"},
        {"text", [](EditorSession& s) { s.updateSelectedText("Changed"); }, "Update text"},
        {"hide", [](EditorSession& s) { s.setSelectionHidden(true); }, "Hide selection"},
    };
    // The counter gives each row its own folder, w-0 to w-3, so no row meets a file whose date an
    // earlier row moved.
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session =
            openedIn(makeSession(), datedWorkspaceHolding("w-" + std::to_string(index++),
                                                          editingAutosaveProject(), "a.zentik"));
        const std::filesystem::path file = documentURL(*session);
        // The title is in the selection because the text row edits what is selected, while the
        // drop row names its nodes itself.
        session->select(std::vector<NodeID>{NodeID("A"), NodeID("title")});
        const SelectionState selection = session->selection();
        // A copy is needed here, since the comparison after the edit must be against the old
        // content.
        const DesignDocument before = session->document();
        // Only the date moves, by two seconds; the content stays as it was, and that is enough for
        // the autosave to refuse.
        setModificationTime(file, knownInstant() + 2s);

        try {
            row.edit(*session);
            // Reached only if the edit returns normally; the failure is not fatal, so the checks
            // below and the later rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, ZentikWorkspaceError::localChangesPending());
        }
        EXPECT_NE(session->document(), before);
        EXPECT_EQ(EditorSessionTestAccess::undoLabel(*session), row.label);
        EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
        EXPECT_EQ(session->selection(), selection);
    }
}

} // namespace
} // namespace zentik

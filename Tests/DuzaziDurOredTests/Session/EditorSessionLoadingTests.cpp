/*
 * Checks how a session takes in a project and how it repairs its own state when the document
 * changes under it. Loading either replaces the document, history and running previews as a whole
 * or, for a broken tree, throws and leaves everything as it was. A refresh then drops references
 * to things the document no longer has, such as a selection, a page or a preview. HeardFields is
 * created after the setup in these tests, so it records only the changes announced by the call
 * under test.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::HeardFields;
using test_support::idTexts;
using test_support::makeAnimation;
using test_support::projectOf;
using test_support::threePages;

// Tells whether a field was announced at least once; repeats and order don't matter.
bool heard(const std::vector<EditorSessionField>& fields, EditorSessionField field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Supplies sessions that have already been through one load, so a test can watch what a second
// load or a refresh does to existing state. The project is moved into the session.
class EditorSessionLoadingTest : public test_support::EditorSessionFixture {
  protected:
    std::unique_ptr<EditorSession> loaded(ZentikProject project) {
        std::unique_ptr<EditorSession> session = makeSession();
        session->load(std::move(project));
        return session;
    }
};

TEST_F(EditorSessionLoadingTest, ABrokenTreeThrowsAndChangesNothing) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    // The selection and the animation undo entry are there to be lost: if load reset anything
    // before it found the error, the checks below would show it. Wrapping the id in std::optional
    // picks the overload for a single node.
    session->select(std::optional(NodeID("r1")));
    EditorSessionTestAccess::pushAnimationUndo(*session, {});
    const DesignDocument before = session->document();
    DesignDocument broken = threePages();
    // The nodes themselves stay intact; only the page list names an id that has no node.
    broken.pages.push_back(NodeID("no-such-page"));
    HeardFields heardFields(*session);

    EXPECT_THROW(session->load(projectOf(broken)), DesignDocumentError);
    EXPECT_EQ(session->title(), "Loaded");
    EXPECT_EQ(session->document(), before);
    EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"r1"});
    EXPECT_EQ(EditorSessionTestAccess::animationUndoStack(*session).size(), 1U);
    EXPECT_TRUE(heardFields.take().empty());
}

TEST_F(EditorSessionLoadingTest, AFixedPageSizeSetsTheViewportAxisByAxis) {
    DesignDocument document = threePages();
    document.nodesById.update(NodeID("p1"), [](DesignNode& page) {
        // Only a fixed dimension carries a number. The width goes from 1080 to 1440, while the
        // filling height has none to offer and leaves the viewport at 1350.
        page.authored.layout.width = Dimension::fixed(1440);
        page.authored.layout.height = Dimension::fill();
    });
    const std::unique_ptr<EditorSession> session = makeSession();
    ASSERT_EQ(session->viewportSize(), (Size{1080, 1350}));
    session->load(projectOf(document));
    EXPECT_EQ(session->viewportSize(), (Size{1440, 1350}));
}

// State tied to the old document is reset, while the theme and the last persistent tool stay. Each
// value is first moved away from its default, as a reset or a kept value could not be told apart
// otherwise.
TEST_F(EditorSessionLoadingTest, LoadingStartsAFreshHistoryAndKeepsTheUsersChoices) {
    const std::unique_ptr<EditorSession> session = loaded(projectOf(threePages()));
    session->switchTool(EditorTool::pan);
    session->setThemePreference(EditorThemePreference::dark);
    EditorSessionTestAccess::setSelectedCommentId(*session, CommentID("c-node"));
    // Both runtimes point at an existing page with a valid index, so they have no dangling
    // reference that would explain their removal: load itself has to end them.
    EditorSessionTestAccess::setPresentationRuntime(*session, PresentationRuntime{{{NodeID("p1")}}, 0});
    EditorSessionTestAccess::setPrototypePreviewRuntime(*session, PrototypeRuntime{{{NodeID("p1")}}, 0});
    EditorSessionTestAccess::pushAnimationUndo(*session, {});
    // Only the address is kept for comparison. The old bus must not be read through this pointer
    // after the load.
    const CommandBus* oldBus = &EditorSessionTestAccess::commandBus(*session);
    HeardFields heardFields(*session);

    session->load(projectOf(threePages(), {makeAnimation("a", "r1")}));
    const std::vector<EditorSessionField> fields = heardFields.take();
    EXPECT_NE(&EditorSessionTestAccess::commandBus(*session), oldBus);
    EXPECT_FALSE(EditorSessionTestAccess::commandBus(*session).canUndo());
    EXPECT_FALSE(EditorSessionTestAccess::commandBus(*session).canRedo());
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(session->canRedo());
    EXPECT_TRUE(EditorSessionTestAccess::sideStacksAreEmpty(*session));
    EXPECT_EQ(session->activeTool(), EditorTool::select);
    // The active tool goes back to select, but pan remains the last persistent tool, so the reset
    // doesn't count as a choice by the user.
    EXPECT_EQ(session->lastPersistentTool(), EditorTool::pan);
    EXPECT_EQ(session->themePreference(), EditorThemePreference::dark);
    EXPECT_EQ(session->presentationRuntime(), std::nullopt);
    EXPECT_EQ(session->prototypePreviewRuntime(), std::nullopt);
    EXPECT_EQ(session->selectedCommentId(), CommentID("c-node"));
    EXPECT_EQ(session->animations().size(), 1U);
    // The members not named here have their defaults, so this also checks that the loaded
    // animation is not selected.
    EXPECT_EQ(session->animationTimeline(), AnimationTimelineState{.activePageId = NodeID("p1")});
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    // A field is announced only when its value changes: the tool went from pan to select, while
    // the last persistent tool was pan before and after.
    EXPECT_TRUE(heard(fields, EditorSessionField::activeTool));
    EXPECT_FALSE(heard(fields, EditorSessionField::workspaceMode)); // it was design already
    EXPECT_FALSE(heard(fields, EditorSessionField::lastPersistentTool));
}

TEST_F(EditorSessionLoadingTest, AProjectWithoutPagesHasNothingToDraw) {
    const std::unique_ptr<EditorSession> session = makeSession();
    // The new session has something to draw, so the empty list below is the work of load.
    ASSERT_FALSE(session->renderCommands().empty());
    session->load(projectOf(DesignDocument::empty("0.1")));
    EXPECT_TRUE(session->resolvedLayout().empty());
    EXPECT_TRUE(session->renderCommands().empty());
    EXPECT_EQ(session->activePageId(), std::nullopt);
    EXPECT_EQ(session->title(), "Loaded");
}

TEST_F(EditorSessionLoadingTest, RefreshRepairsTheFocusAfterAnEdit) {
    // One way to leave stale state behind. arrange sets up the session and edits a separate copy
    // of the document; check runs after that copy has been put in place and the session refreshed.
    struct Row {
        std::string name;
        std::function<void(EditorSession&, DesignDocument&)> arrange;
        std::function<void(const EditorSession&)> check;
    };
    // The ids are captured by value, because the returned function runs after the call to removing
    // has ended.
    const auto removing = [](std::vector<std::string> ids) {
        return [ids](EditorSession&, DesignDocument& document) {
            for (const std::string& id : ids) {
                document.removeNode(NodeID(id));
            }
        };
    };
    // A page goes from both the nodes and the page list. Left in the list without a node, it would
    // be the broken tree that load rejects.
    const auto dropPage = [](const char* id) {
        return [id](EditorSession&, DesignDocument& document) {
            document.removeNode(NodeID(id));
            document.pages.erase(std::remove(document.pages.begin(), document.pages.end(), NodeID(id)),
                                 document.pages.end());
        };
    };
    const std::vector<Row> rows = {
        {"the primary node deleted",
         [&removing](EditorSession& s, DesignDocument& d) {
             // r2 is selected last and is the primary node. Losing it empties the whole selection,
             // even though r1 still exists.
             s.select(std::vector<NodeID>{"r1", "r2"});
             removing({"r2"})(s, d);
         },
         [](const EditorSession& s) { EXPECT_TRUE(s.selection().isEmpty()); }},
        {"a non-primary node deleted",
         [&removing](EditorSession& s, DesignDocument& d) {
             // Here f1 is the primary node and survives, so only r1 leaves the selection and the
             // others keep their order.
             s.select(std::vector<NodeID>{"r1", "r2", "f1"});
             removing({"r1"})(s, d);
         },
         [](const EditorSession& s) {
             EXPECT_EQ(idTexts(s.selection().selectedNodeIds()), (std::vector<std::string>{"r2", "f1"}));
         }},
        {"the selected comment deleted",
         [](EditorSession& s, DesignDocument& d) {
             EditorSessionTestAccess::setSelectedCommentId(s, CommentID("c-point"));
             d.removeComment(CommentID("c-point"));
         },
         [](const EditorSession& s) { EXPECT_EQ(s.selectedCommentId(), std::nullopt); }},
        {"the active page deleted",
         [&dropPage](EditorSession& s, DesignDocument& d) {
             // p3 is made active first, so its removal forces the session to fall back to p1.
             s.focusPage(NodeID("p3"));
             dropPage("p3")(s, d);
         },
         [](const EditorSession& s) { EXPECT_EQ(s.activePageId(), NodeID("p1")); }},
        {"the page of the current slide and screen deleted",
         [&dropPage](EditorSession& s, DesignDocument& d) {
             // Index 1 is the slide on p3. The slide on p1 would still be valid, yet the
             // presentation ends and doesn't jump to another slide.
             EditorSessionTestAccess::setPresentationRuntime(
                 s, PresentationRuntime{{{NodeID("p1")}, {NodeID("p3")}}, 1});
             EditorSessionTestAccess::setPrototypePreviewRuntime(s, PrototypeRuntime{{{NodeID("p3")}}, 0});
             dropPage("p3")(s, d);
         },
         [](const EditorSession& s) {
             EXPECT_EQ(s.presentationRuntime(), std::nullopt);
             EXPECT_EQ(s.prototypePreviewRuntime(), std::nullopt);
         }},
        {"an index outside the runtime's list",
         [](EditorSession& s, DesignDocument&) {
             // Both sides of the range are covered: 1 is just past a list of one entry, and -1
             // lies before it.
             EditorSessionTestAccess::setPresentationRuntime(s, PresentationRuntime{{{NodeID("p1")}}, 1});
             EditorSessionTestAccess::setPrototypePreviewRuntime(s, PrototypeRuntime{{{NodeID("p1")}}, -1});
         },
         [](const EditorSession& s) {
             EXPECT_EQ(s.presentationRuntime(), std::nullopt);
             EXPECT_EQ(s.prototypePreviewRuntime(), std::nullopt);
         }},
        {"runtimes on listed pages",
         [](EditorSession& s, DesignDocument&) {
             // The counterpart to the rows above: a valid runtime must survive, so clearing it on
             // every refresh would fail here.
             EditorSessionTestAccess::setPresentationRuntime(s, PresentationRuntime{{{NodeID("p1")}}, 0});
         },
         [](const EditorSession& s) { EXPECT_NE(s.presentationRuntime(), std::nullopt); }},
        {"a selected animation that vanished",
         [](EditorSession& s, DesignDocument&) {
             // The project holds only the animation a, so this id matches nothing.
             EditorSessionTestAccess::setAnimationTimeline(
                 s, AnimationTimelineState{.selectedAnimationId = AnimationID("vanished")});
         },
         [](const EditorSession& s) { EXPECT_EQ(s.animationTimeline().selectedAnimationId, std::nullopt); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session =
            loaded(projectOf(threePages(), {makeAnimation("a", "r3")}));
        DesignDocument document = session->document();
        row.arrange(*session, document);
        // The order matters: arrange selects nodes while the session still has them, then the
        // edited copy replaces the document, and only the refresh may react to the difference.
        EditorSessionTestAccess::replaceBusDocument(*session, document);
        EditorSessionTestAccess::refreshDerivedState(*session);
        // The refresh repairs the session's state around the document and must not alter the
        // document itself.
        EXPECT_EQ(session->document(), document);
        row.check(*session);
    }
}

TEST_F(EditorSessionLoadingTest, ARefreshThatChangesNothingNotifiesNobody) {
    const std::unique_ptr<EditorSession> session =
        loaded(projectOf(threePages(), {makeAnimation("a", "r1")}));
    session->select(std::optional(NodeID("r1")));
    // The first refresh settles whatever the load and the selection left to update, and nobody
    // listens yet. The second one then finds nothing new and must stay silent.
    EditorSessionTestAccess::refreshDerivedState(*session);
    HeardFields heardFields(*session);
    EditorSessionTestAccess::refreshDerivedState(*session);
    EXPECT_TRUE(heardFields.take().empty());
}

} // namespace
} // namespace zentik

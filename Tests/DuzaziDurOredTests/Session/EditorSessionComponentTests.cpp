/*
 * Exercises reusable components in an editor session: turning a selected subtree into a
 * definition, inserting marked copies of it, and detaching those copies. Definitions live in a
 * component store beside the document and have an undo history of their own, while inserting and
 * detaching are document commands on the command bus. Instances are tied to their definition by
 * two markers in each node's user info, one for the definition and one for the instance. Tests
 * open a small project on disk, edit through the session, and compare the session with the saved
 * file. The last test compares a longer run of edits with a stored file.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionSideStoreFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::idTexts;

// page-1 (freeform) > card "Card" > title "Title", plus a plain rect "note"; page-2 is a column.
DesignDocument componentDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    DesignNode column = test_support::makePage("page-2");
    // The two pages differ in layout direction so that placing an instance at a point can be
    // tested on a page that arranges its children and on one that does not.
    column.authored.layout.direction = LayoutDirection::column;
    test_support::addRootPage(document, std::move(column));
    DesignNode card = test_support::makeNode("card", NodeType::card, "Card");
    // The offset 10, 20 differs from the points used for insertion, so a copy that keeps the
    // definition's layout can be told from one that was moved.
    card.authored.layout.x = 10;
    card.authored.layout.y = 20;
    test_support::attach(document, NodeID("page-1"), std::move(card));
    test_support::attach(document, NodeID("card"), test_support::makeNode("title", NodeType::text, "Title"));
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("note", NodeType::rect, "Note"));
    return document;
}

// The card subtree as a definition "card", as creating it from the document above stores it.
ComponentDefinition cardDefinition() {
    const DesignDocument document = componentDocument();
    DesignNode root = *document.node(NodeID("card"));
    // A definition's root stands on its own, so its parent link is dropped. The title keeps its
    // parent "card", since that node is part of the definition.
    root.parentId.reset();
    return ComponentDefinition{.id = "card",
                               .name = "Card Component",
                               .rootNode = root,
                               .descendants = {*document.node(NodeID("title"))}};
}

// The result is nullopt both when the node is missing and when it lacks the marker, so a check for
// nullopt does not show by itself that the node exists. The text is copied, which keeps the result
// usable after the document changes.
std::optional<std::string> markerOf(const DesignDocument& document, const char* nodeId,
                                    std::string_view key) {
    const DesignNode* node = document.find(NodeID(nodeId));
    const std::string* marker = node ? node->metadata.userInfo.find(CanonicalText(key)) : nullptr;
    return marker ? std::optional<std::string>(*marker) : std::nullopt;
}

// The file's text without the line of the time it was saved.
std::string withoutSaveTime(const std::string& text) {
    const std::size_t key = text.find("\"updatedAt\"");
    if (key == std::string::npos) {
        return text;
    }
    // The cut runs from the line break before the key up to, but not including, the one after it,
    // so one break remains. The lines A, "updatedAt", B become A, B. Both breaks must be present,
    // as the positions go straight into substr, and only the first occurrence of the key is
    // removed.
    const std::size_t lineStart = text.rfind('\n', key);
    const std::size_t lineEnd = text.find('\n', key);
    return text.substr(0, lineStart) + text.substr(lineEnd);
}

class EditorSessionComponentTest : public test_support::EditorSessionSideStoreFixture {
  protected:
    // The defaults give a session with the card document and no definitions. Both arguments are
    // taken by value because the project takes them over.
    std::unique_ptr<EditorSession> openComponents(ComponentStore components = {},
                                                  DesignDocument document = componentDocument()) {
        ZentikProject project = test_support::projectOf(std::move(document));
        project.components = std::move(components);
        return openProject(std::move(project));
    }
    std::unique_ptr<EditorSession> openWithCard() {
        ComponentStore store;
        store.definitions.push_back(cardDefinition());
        return openComponents(store);
    }
    // Counts the steps of the component history alone. Tests use it to show which of the two
    // histories an edit went to.
    static std::size_t componentSteps(const EditorSession& session) {
        return EditorSessionTestAccess::componentUndoStack(session).size();
    }
};

TEST_F(EditorSessionComponentTest, DefinitionsTakeTheSelectedSubtreeUnderAFreeSlugId) {
    struct Row {
        std::optional<std::string> name;
        const char* id;
        const char* displayName;
    };
    // The rows build on one another, since each leaves its definition in the store. Without a name
    // the id is "card", then "card-2". The name "Card" gives the same slug and, with both taken,
    // becomes "card-3". A blank name shows the default text but does not share the default id:
    // "image" is expected for it.
    const Row rows[] = {
        {std::nullopt, "card", "Card Component"},
        {std::nullopt, "card-2", "Card Component"},
        {"  Hero Banner ", "hero-banner", "Hero Banner"},
        {"   ", "image", "Card Component"},
        {"Card", "card-3", "Card"},
    };
    std::unique_ptr<EditorSession> session = openComponents();
    session->select(NodeID("card"));
    // Making a definition copies the subtree and leaves its source alone, so this snapshot must
    // still match after each row, as must the selection.
    const DesignDocument document = session->document();
    ComponentStore expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::optional<EditorComponentSummary> summary = session->createComponentFromSelection(row.name);

        EXPECT_EQ(summary, (EditorComponentSummary{.id = row.id, .name = row.displayName}));
        ComponentDefinition definition = cardDefinition();
        definition.id = row.id;
        definition.name = row.displayName;
        // The expected store grows with the session's, which also fixes the order: new definitions
        // go to the end.
        expected.definitions.push_back(definition);
        EXPECT_EQ(session->components(), expected);
        EXPECT_EQ(savedProject(*session).components, expected);
        EXPECT_EQ(session->document(), document);
        EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"card"});
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    }
    EXPECT_EQ(componentSteps(*session), std::size(rows));
    // All five steps sit on the component history. A step on the command bus as well would make
    // one undo act on the wrong thing.
    EXPECT_FALSE(EditorSessionTestAccess::commandBus(*session).canUndo());
    std::vector<EditorComponentSummary> summaries;
    for (const ComponentDefinition& definition : expected.definitions) {
        summaries.push_back(EditorComponentSummary{.id = definition.id, .name = definition.name});
    }
    EXPECT_EQ(session->componentSummaries(), summaries);
}

TEST_F(EditorSessionComponentTest, ASubtreeKeepsItsIdsAndMarkersAndALockedNodeIsAllowed) {
    DesignDocument document = componentDocument();
    // The title is given a lock and a marker from an earlier instance before the project is
    // opened. Neither may stop the definition from being made, and both must be carried into it
    // unchanged.
    document.nodesById.update(NodeID("title"), [](DesignNode& title) {
        title.authored.isLocked = true;
        title.metadata.userInfo.insertOrAssign(CanonicalText("componentInstanceId"), "older-instance");
    });
    std::unique_ptr<EditorSession> session = openComponents({}, document);
    session->select(NodeID("title"));

    session->createComponentFromSelection(std::nullopt);

    ASSERT_EQ(session->components().definitions.size(), 1U);
    const ComponentDefinition& definition = session->components().definitions.front();
    EXPECT_EQ(definition.id, CanonicalText("title"));
    // The expected root is the node as it stands in the document, with just the parent link
    // removed. Comparing whole nodes catches a lost lock or marker as well as a renamed id.
    DesignNode root = *document.node(NodeID("title"));
    root.parentId.reset();
    EXPECT_EQ(definition.rootNode, root);
    EXPECT_TRUE(definition.descendants.empty());
}

TEST_F(EditorSessionComponentTest, OnlyOneSelectedNodeThatIsNoPageMakesADefinition) {
    // Covers no selection, two nodes, a page, and an id the document does not have. Each returns
    // nullopt without throwing, so callers have to check the result.
    const std::vector<std::vector<NodeID>> selections = {
        {}, {NodeID("card"), NodeID("note")}, {NodeID("page-1")}, {NodeID("ghost")}};
    std::unique_ptr<EditorSession> session = openComponents();
    backdate(*session);
    for (const std::vector<NodeID>& selection : selections) {
        SCOPED_TRACE(::testing::PrintToString(idTexts(selection)));
        session->select(selection);
        // Listening starts after the selection is made, so its own notifications are not counted
        // and the expected list can be empty.
        test_support::HeardFields heard(*session);
        EXPECT_EQ(session->createComponentFromSelection(std::nullopt), std::nullopt);
        EXPECT_EQ(heard.take(), std::vector<EditorSessionField>());
        EXPECT_EQ(session->components(), ComponentStore());
        EXPECT_EQ(componentSteps(*session), 0U);
        EXPECT_FALSE(session->canUndo());
        EXPECT_FALSE(savedSinceBackdate(*session));
    }
}

TEST_F(EditorSessionComponentTest, DefinitionsUndoAndRedoOnTheComponentHistory) {
    std::unique_ptr<EditorSession> session = openComponents();
    session->select(NodeID("card"));
    session->createComponentFromSelection(std::nullopt);
    const ComponentStore created = session->components();

    // Undo and redo write the component store to disk too, so the file follows the session in both
    // directions.
    session->undo();
    EXPECT_EQ(session->components(), ComponentStore());
    EXPECT_EQ(savedProject(*session).components, ComponentStore());
    EXPECT_TRUE(session->canRedo());
    session->redo();
    EXPECT_EQ(session->components(), created);
    EXPECT_EQ(savedProject(*session).components, created);

    // A new definition after an undo has to drop the redo step. The final list holds "note" alone,
    // because the card definition was undone and can no longer be redone.
    session->undo();
    session->select(NodeID("note"));
    session->createComponentFromSelection(std::nullopt);
    EXPECT_TRUE(EditorSessionTestAccess::componentRedoStack(*session).empty());
    EXPECT_FALSE(session->canRedo());
    EXPECT_EQ(session->componentSummaries(),
              (std::vector<EditorComponentSummary>{{.id = "note", .name = "Note Component"}}));
}

TEST_F(EditorSessionComponentTest, ASaveErrorComesAfterTheDefinitionAndItsUndoStep) {
    std::unique_ptr<EditorSession> session = openComponents();
    session->select(NodeID("card"));
    // Blocking comes after opening and selecting, so the write made by creating the definition is
    // the one that fails.
    blockSaving(*session);

    EXPECT_THROW(session->createComponentFromSelection(std::nullopt), FileError);

    // The definition and its undo step are in place before the save is tried, and the exception
    // rolls neither back. A caller that catches FileError has a changed session with unsaved
    // changes, not an unchanged one.
    EXPECT_EQ(session->components().definitions.size(), 1U);
    EXPECT_EQ(componentSteps(*session), 1U);
    EXPECT_TRUE(session->canUndo());
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
}

TEST_F(EditorSessionComponentTest, InstancesAreMarkedCopiesAppendedLastAndSelected) {
    std::unique_ptr<EditorSession> session = openWithCard();
    const DesignDocument original = session->document();
    struct Row {
        const char* root;
        const char* title;
        const char* instance;
    };
    // Node ids come from the source ids with "-copy", and the instance id from the definition id
    // with "-instance". A second insertion adds "-2" to each of them, so two instances of one
    // definition can be told apart.
    const Row rows[] = {{"card-copy", "title-copy", "card-instance"},
                        {"card-copy-2", "title-copy-2", "card-instance-2"}};
    std::vector<std::string> pageChildren = {"card", "note"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.root);
        EXPECT_EQ(session->insertComponentInstance("card"), NodeID(row.root));

        const DesignNode& root = *session->document().find(NodeID(row.root));
        const DesignNode& title = *session->document().find(NodeID(row.title));
        EXPECT_EQ(root.parentId, NodeID("page-1"));
        EXPECT_EQ(idTexts(root.children), std::vector<std::string>{row.title});
        EXPECT_EQ(title.parentId, NodeID(row.root));
        // Without a point the copy keeps the definition's layout.
        EXPECT_EQ(root.authored.layout, original.find(NodeID("card"))->authored.layout);
        // Root and descendant carry the same pair of markers. That is what lets a nested node be
        // recognised as part of an instance when it is selected or detached on its own.
        for (const char* id : {row.root, row.title}) {
            EXPECT_EQ(markerOf(session->document(), id, "componentDefinitionId"), "card") << id;
            EXPECT_EQ(markerOf(session->document(), id, "componentInstanceId"), row.instance) << id;
        }
        pageChildren.push_back(row.root);
        EXPECT_EQ(idTexts(session->document().find(NodeID("page-1"))->children), pageChildren);
        EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{row.root});
        EXPECT_EQ(session->selectedComponentInstanceId(), row.instance);
        EXPECT_EQ(session->selectedComponentDefinitionId(), "card");
        // An insertion is recorded as a node duplication on the command bus, so the label names
        // that and the component history stays empty. Each insertion is one step, markers
        // included, which is why two undos restore the original document.
        EXPECT_EQ(EditorSessionTestAccess::undoLabel(*session), "Duplicate node");
        EXPECT_EQ(savedProject(*session).document, session->document());
    }
    EXPECT_EQ(componentSteps(*session), 0U);
    session->undo();
    session->undo();
    EXPECT_EQ(session->document(), original);
}

TEST_F(EditorSessionComponentTest, AnInstanceAtAPointIsPositionedAsItsPagePlacesChildren) {
    struct Row {
        const char* page;
        PositioningMode positioning;
    };
    // On the freeform page the copy stays in flow, while on the column page it becomes absolute.
    // Otherwise the column would place it among its other children and the requested 100, 50 would
    // not decide its position.
    const Row rows[] = {{"page-1", PositioningMode::inFlow}, {"page-2", PositioningMode::absolute}};
    std::unique_ptr<EditorSession> session = openWithCard();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        // The focused page receives the instance, and it must still be the active page afterwards.
        session->focusPage(NodeID(row.page));

        const std::optional<NodeID> rootId = session->insertComponentInstance("card", Point{100, 50});

        ASSERT_TRUE(rootId);
        const DesignNode& root = *session->document().find(*rootId);
        EXPECT_EQ(root.parentId, NodeID(row.page));
        EXPECT_EQ(root.authored.layout.x, 100);
        EXPECT_EQ(root.authored.layout.y, 50);
        EXPECT_EQ(root.authored.layout.positioning, row.positioning);
        EXPECT_EQ(session->document().find(NodeID(row.page))->children.back(), *rootId);
        EXPECT_EQ(session->activePageId(), NodeID(row.page));
    }
}

TEST_F(EditorSessionComponentTest, AnInstanceAtAPointThatIsNoNumberIsNotPlaced) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    std::unique_ptr<EditorSession> session = openWithCard();
    backdate(*session);
    const DesignDocument before = session->document();
    // The bad value appears in x, in y and in both, so checking one coordinate is not enough. The
    // call reports the refusal as nullopt, and it has to do so before anything is added to the
    // document or saved.
    for (const Point point : {Point{nan, 50}, Point{100, infinity}, Point{-infinity, nan}}) {
        SCOPED_TRACE(::testing::PrintToString(point));
        EXPECT_EQ(session->insertComponentInstance("card", point), std::nullopt);
        EXPECT_EQ(session->document(), before);
        EXPECT_FALSE(session->canUndo());
        EXPECT_FALSE(savedSinceBackdate(*session));
    }
    // The document stays writable.
    EXPECT_TRUE(session->insertComponentInstance("card", Point{100, 50}));
    EXPECT_TRUE(savedSinceBackdate(*session));
}

// The two failures are reported differently: an unknown definition returns nullopt, while a
// document without pages ends in a CommandError from the command. Neither may leave an undo step.
TEST_F(EditorSessionComponentTest, InstancesOfUnknownDefinitionsOrWithoutPagesAreNotPlaced) {
    std::unique_ptr<EditorSession> session = openWithCard();
    EXPECT_EQ(session->insertComponentInstance("missing"), std::nullopt);
    EXPECT_FALSE(session->canUndo());

    ComponentStore store;
    // The definition exists in this session, so the lookup succeeds and the missing page is what
    // makes the call fail.
    store.definitions.push_back(cardDefinition());
    std::unique_ptr<EditorSession> pageless = openComponents(store, DesignDocument::empty("0.1"));
    backdate(*pageless);
    // The copy would hang under a parent "page" that does not exist, which node creation refuses.
    EXPECT_THROW(pageless->insertComponentInstance("card"), CommandError);
    EXPECT_EQ(pageless->document(), DesignDocument::empty("0.1"));
    EXPECT_FALSE(pageless->canUndo());
    EXPECT_FALSE(savedSinceBackdate(*pageless));
}

TEST_F(EditorSessionComponentTest, DetachingClearsTheMarkersOfTheNodesSubtreeOnly) {
    struct Row {
        const char* detached;
        std::vector<const char*> cleared;
        std::vector<const char*> kept;
    };
    // Detaching works downwards from the given node. For "title-copy" the parent keeps its marker
    // and stays part of the instance; for "card-copy" the title inside is cleared along with it.
    const Row rows[] = {
        {"title-copy", {"title-copy"}, {"card-copy"}},
        {"card-copy", {"card-copy", "title-copy"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.detached);
        std::unique_ptr<EditorSession> session = openWithCard();
        session->insertComponentInstance("card");
        // Inserting selected the new copy, so the selection is moved to an unrelated node. This
        // shows that the id passed in decides what is detached and that the selection is left as
        // it was.
        session->select(NodeID("note"));

        session->detachComponentInstance(NodeID(row.detached));

        for (const char* id : row.cleared) {
            EXPECT_EQ(markerOf(session->document(), id, "componentDefinitionId"), std::nullopt) << id;
            EXPECT_EQ(markerOf(session->document(), id, "componentInstanceId"), std::nullopt) << id;
        }
        for (const char* id : row.kept) {
            EXPECT_EQ(markerOf(session->document(), id, "componentInstanceId"), "card-instance") << id;
        }
        EXPECT_EQ(EditorSessionTestAccess::undoLabel(*session), "Detach component instance");
        EXPECT_EQ(idTexts(session->selection().selectedNodeIds()), std::vector<std::string>{"note"});
        EXPECT_EQ(savedProject(*session).document, session->document());
        // All markers are cleared in a single step, so one undo brings the detached node's marker
        // back.
        session->undo();
        EXPECT_EQ(markerOf(session->document(), row.detached, "componentInstanceId"), "card-instance");
    }
}

TEST_F(EditorSessionComponentTest, DetachingNeedsAnInstanceMarker) {
    DesignDocument document = componentDocument();
    // The note gets the definition marker without the instance marker. It is the instance marker
    // that makes a node detachable, so this half-marked node must be left alone.
    document.nodesById.update(NodeID("note"), [](DesignNode& note) {
        note.metadata.userInfo.insertOrAssign(CanonicalText("componentDefinitionId"), "card");
    });
    std::unique_ptr<EditorSession> session = openComponents({}, document);
    // Besides the half-marked note, this covers a node without markers and an id that does not
    // exist. All three are ignored without an exception.
    for (const char* id : {"note", "card", "ghost"}) {
        SCOPED_TRACE(id);
        session->detachComponentInstance(NodeID(id));
        EXPECT_FALSE(session->canUndo());
    }
    session->select(NodeID("note"));
    // The component store is empty here, so the definition id is read from the node's marker and
    // not checked against the known definitions.
    EXPECT_EQ(session->selectedComponentDefinitionId(), "card");
    EXPECT_EQ(session->selectedComponentInstanceId(), std::nullopt);
    session->detachSelectedComponentInstance();
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(session->document(), document);
}

TEST_F(EditorSessionComponentTest, DetachingTheSelectionDetachesThePrimaryNode) {
    std::unique_ptr<EditorSession> session = openWithCard();
    session->insertComponentInstance("card");
    // The primary node is the one listed last, "title-copy". Its parent is selected as well but
    // must keep its marker, so the detach does not spread over the whole selection.
    session->select({NodeID("card-copy"), NodeID("title-copy")});

    session->detachSelectedComponentInstance();

    EXPECT_EQ(markerOf(session->document(), "title-copy", "componentInstanceId"), std::nullopt);
    EXPECT_EQ(markerOf(session->document(), "card-copy", "componentInstanceId"), "card-instance");
    EXPECT_EQ(session->selectedComponentInstanceId(), std::nullopt);

    session->select(std::nullopt);
    EXPECT_EQ(session->selectedComponentDefinitionId(), std::nullopt);
    // With nothing selected the call does nothing. The label alone would look the same if a second
    // detach step had been added, so the undo below checks that the insertion comes directly
    // beneath the first one.
    session->detachSelectedComponentInstance();
    EXPECT_EQ(EditorSessionTestAccess::undoLabel(*session), "Detach component instance");
    session->undo();
    EXPECT_EQ(EditorSessionTestAccess::undoLabel(*session), "Duplicate node");
}

// Duplicates, component instances and image placeholders are made by the node-creating commands; the file
// they save is compared byte for byte with the one the same edits saved when each made a whole document.
TEST_F(EditorSessionComponentTest, CopiesInstancesAndPlaceholdersSaveTheSameFile) {
    // The steps form one fixed script. Copy ids depend on which ids are already taken, and the
    // order of children depends on the order of insertion, so adding, removing or swapping a step
    // changes the output and saved-copies.zentik has to change with it.
    std::unique_ptr<EditorSession> session = openWithCard();
    session->select(std::vector<NodeID>{NodeID("note"), NodeID("card")});
    session->duplicateSelection();
    // The required results stop the test at the step that failed. Without them a skipped edit
    // would show up merely as a long difference between two files.
    ASSERT_TRUE(session->duplicateNode(NodeID("title"), Point{5, 5}));
    ASSERT_TRUE(session->insertComponentInstance("card", Point{100, 50}));
    session->select(NodeID("page-2"));
    ASSERT_TRUE(session->insertComponentInstance("card"));
    session->switchTool(EditorTool::image);
    // The image tool is driven as a drag from 30, 30 to 90, 70, a box 60 wide and 40 high, so the
    // placeholder goes through the same path as a drawn one.
    ASSERT_TRUE(session->performActiveTool(Point{30, 30}, Point{90, 70}, CanvasModifierKeys()));

    const std::filesystem::path expectedPath =
        std::filesystem::path(ZENTIK_TEST_DATA_DIR) / "saved-copies.zentik";
    // The save time changes with each run, so its line is cut from both texts. Everything else
    // must match exactly, including key order and number formatting.
    EXPECT_EQ(withoutSaveTime(savedText(*session)), withoutSaveTime(readFileText(expectedPath, 1 << 24)));
}

} // namespace
} // namespace zentik

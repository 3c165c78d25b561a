/*
 * Checks how an editor session creates, changes and deletes the prototype links that lead from a
 * node to a page. A test opens a project with a given store of flows, selects a node and calls the
 * set or delete operation. It then compares three places that have to agree: the store in memory,
 * the session's prototype undo stack and the project file on disk. Saving is part of the
 * operation, so tests that expect no write backdate the file first and then look whether it was
 * written again.
 */
#include "DesignPrototype/PrototypeValidationError.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionSideStoreFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::makeLink;

// page-1 "Home" > card-1 "Card", button-1 "Buy"; page-2 "Details" > frame-2 "Panel".
DesignDocument linkDocument() {
    // The names matter as much as the ids, since a link's name is made from them: "Card" linked to
    // "Details" gives "Card -> Details". Page "page-1" is added first, which makes it the starting
    // page for flows that have none.
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode home = test_support::makePage("page-1");
    home.name = "Home";
    DesignNode details = test_support::makePage("page-2");
    details.name = "Details";
    test_support::addRootPage(document, std::move(home));
    test_support::addRootPage(document, std::move(details));
    test_support::attach(document, NodeID("page-1"),
                         test_support::makeNode("card-1", NodeType::card, "Card"));
    test_support::attach(document, NodeID("page-1"),
                         test_support::makeNode("button-1", NodeType::button, "Buy"));
    test_support::attach(document, NodeID("page-2"),
                         test_support::makeNode("frame-2", NodeType::frame, "Panel"));
    return document;
}

// Passing no starting page leaves the flow without one, which is a valid input that the session
// fills in when it edits the flow.
PrototypeFlow makeFlow(const std::string& id, std::optional<std::string> startingPage,
                       std::vector<PrototypeConnection> links) {
    return PrototypeFlow{.id = PrototypeFlowID(id),
                         .name = id,
                         .startingPageId =
                             startingPage ? std::optional<NodeID>(NodeID(*startingPage)) : std::nullopt,
                         .connections = std::move(links)};
}

// Builds a link as the session is expected to write it. The name and the transition are set on top
// of what makeLink gives, because the session derives the first and takes the second from its
// caller.
PrototypeConnection newLink(const std::string& id, const std::string& name, const std::string& source,
                            const std::string& page, PrototypeTransition transition, std::int64_t order) {
    PrototypeConnection link = makeLink(id, source, page, order);
    link.name = name;
    link.transition = transition;
    return link;
}

// Adds to the side store fixture a way to open the sample document with a chosen prototype store,
// and a count of prototype undo steps.
class EditorSessionPrototypeLinkTest : public test_support::EditorSessionSideStoreFixture {
  protected:
    std::unique_ptr<EditorSession> openLinks(PrototypeStore store = {}) {
        return openProject(test_support::projectOf(linkDocument(), {}, std::move(store)));
    }
    // Link edits are counted on their own stack; the command bus, which holds document edits, does
    // not see them.
    static std::size_t undoSteps(const EditorSession& session) {
        return EditorSessionTestAccess::prototypeUndoStack(session).size();
    }
};

// Linking in an empty store has to create the flow, make it active and add the link in one go. One
// undo must therefore take all of that back, not just the link.
TEST_F(EditorSessionPrototypeLinkTest, AFirstLinkMakesTheMainFlowAndIsOneUndoStep) {
    std::unique_ptr<EditorSession> session = openLinks();
    session->select(NodeID("card-1"));

    const std::optional<EditorPrototypeConnectionSummary> summary =
        session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);

    // The whole store is spelled out because its values are derived: the link id joins source and
    // target as "card-1-to-page-2", and the order of a first link is 0.
    PrototypeStore expected;
    expected.activeFlowId = PrototypeFlowID("main");
    expected.flows.push_back(
        PrototypeFlow{.id = PrototypeFlowID("main"),
                      .name = "Main flow",
                      .startingPageId = NodeID("page-1"),
                      .connections = {newLink("card-1-to-page-2", "Card -> Details", "card-1", "page-2",
                                              PrototypeTransition::instant, 0)}});
    EXPECT_EQ(session->prototypes(), expected);
    EXPECT_EQ(summary, (EditorPrototypeConnectionSummary{.id = "card-1-to-page-2",
                                                         .sourceId = NodeID("card-1"),
                                                         .sourceName = "Card",
                                                         .targetPageId = NodeID("page-2"),
                                                         .targetPageName = "Details",
                                                         .trigger = PrototypeTrigger::tap,
                                                         .transition = PrototypeTransition::instant}));
    // The file already holds the link at this point, without a separate call to save.
    EXPECT_EQ(savedProject(*session).prototypes, expected);
    EXPECT_EQ(undoSteps(*session), 1U);
    EXPECT_TRUE(session->canUndo());
    EXPECT_FALSE(session->canRedo());
    // The session can undo although the command bus cannot, which shows that the step is on the
    // prototype stack.
    EXPECT_FALSE(EditorSessionTestAccess::commandBus(*session).canUndo());
    // A link edit leaves the document's unsaved flag to the save.
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());

    session->undo();
    // An empty store is expected, so the "Main flow" and the active flow id have to go along with
    // the link. The undo also writes the file, as the next check shows.
    EXPECT_EQ(session->prototypes(), PrototypeStore());
    EXPECT_EQ(savedProject(*session).prototypes, PrototypeStore());
    EXPECT_TRUE(session->canRedo());
    session->redo();
    EXPECT_EQ(session->prototypes(), expected);
}

// A node that already has a link in the active flow keeps that link: its id, order and place in
// the list stay, while target, name and transition change.
TEST_F(EditorSessionPrototypeLinkTest, LinkingALinkedNodeAgainChangesItsLinkInPlace) {
    PrototypeStore store;
    store.flows.push_back(makeFlow(
        "flow", "page-1",
        {makeLink("card-1-to-page-2", "card-1", "page-2", 4), makeLink("buy", "button-1", "page-2", 1)}));
    std::unique_ptr<EditorSession> session = openLinks(store);
    session->select(NodeID("card-1"));

    session->setPrototypeLinkForSelection(NodeID("page-1"), PrototypeTransition::dissolve);

    PrototypeStore expected = store;
    expected.activeFlowId = PrototypeFlowID("flow");
    // The id still says "page-2" although the link now leads to "page-1". Ids are not derived
    // again, whereas the name is. The order stays 4 and the store gains the active flow id that it
    // lacked.
    expected.flows[0].connections[0] =
        newLink("card-1-to-page-2", "Card -> Home", "card-1", "page-1", PrototypeTransition::dissolve, 4);
    EXPECT_EQ(session->prototypes(), expected);
    EXPECT_EQ(savedProject(*session).prototypes, expected);
    EXPECT_EQ(undoSteps(*session), 1U);

    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    EXPECT_EQ(session->prototypes().flows[0].connections[0].id, PrototypeConnectionID("card-1-to-page-2"));
    // Still two links after the second change, so nothing was appended, yet each change is an undo
    // step of its own.
    EXPECT_EQ(session->prototypes().flows[0].connections.size(), 2U);
    EXPECT_EQ(undoSteps(*session), 2U);
}

// A new link gets the highest order in the active flow plus one, or 0 when that flow has no links.
// Its id must be free in every flow of the store, not only in the active one.
TEST_F(EditorSessionPrototypeLinkTest, NewLinksTakeAFreeIdAcrossFlowsAndTheNextOrder) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    struct Row {
        const char* name;
        std::vector<PrototypeConnection> activeLinks;
        std::vector<PrototypeConnection> otherLinks;
        const char* id;
        std::int64_t order;
    };
    // Worked through: orders 0, 5, 2 give 6, so it is the highest that counts and not the last; -7
    // gives -6, so the search for the highest must not start at 0. When "card-1-to-page-2" is
    // taken in the other flow the suffix -2 is tried, and when that is taken too, -3.
    const Row rows[] = {
        {"no links", {}, {}, "card-1-to-page-2", 0},
        {"orders 0, 5, 2",
         {makeLink("a", "button-1", "page-2", 0), makeLink("b", "button-1", "page-1", 5),
          makeLink("c", "frame-2", "page-1", 2)},
         {},
         "card-1-to-page-2",
         6},
        {"negative orders", {makeLink("a", "button-1", "page-2", -7)}, {}, "card-1-to-page-2", -6},
        {"id taken in another flow",
         {},
         {makeLink("card-1-to-page-2", "button-1", "page-2")},
         "card-1-to-page-2-2",
         0},
        {"id and its -2 taken",
         {makeLink("card-1-to-page-2-2", "button-1", "page-1", 1)},
         {makeLink("card-1-to-page-2", "button-1", "page-2")},
         "card-1-to-page-2-3",
         2},
        // Orders come from files; the largest one is kept rather than overflowed.
        {"largest order", {makeLink("a", "button-1", "page-2", largest)}, {}, "card-1-to-page-2", largest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PrototypeStore store;
        store.activeFlowId = PrototypeFlowID("active");
        // The active flow is deliberately second in the list, so code that simply took the first
        // flow would fail these rows.
        store.flows.push_back(makeFlow("other", "page-2", row.otherLinks));
        store.flows.push_back(makeFlow("active", "page-1", row.activeLinks));
        std::unique_ptr<EditorSession> session = openLinks(store);
        session->select(NodeID("card-1"));

        session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);

        PrototypeStore expected = store;
        expected.flows[1].connections.push_back(
            newLink(row.id, "Card -> Details", "card-1", "page-2", PrototypeTransition::instant, row.order));
        EXPECT_EQ(session->prototypes(), expected);
        EXPECT_EQ(savedProject(*session).prototypes, expected);
    }
}

// The active id "gone" names no flow, so the session falls back to the first flow and makes it
// active. That flow has no starting page and gets the first page of the document.
TEST_F(EditorSessionPrototypeLinkTest, AFlowWithoutStartingPageStartsOnTheFirstPage) {
    PrototypeStore store;
    store.activeFlowId = PrototypeFlowID("gone");
    store.flows.push_back(makeFlow("first", std::nullopt, {}));
    store.flows.push_back(makeFlow("second", "page-2", {}));
    std::unique_ptr<EditorSession> session = openLinks(store);
    session->select(NodeID("button-1"));

    session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);

    ASSERT_EQ(session->prototypes().flows.size(), 2U);
    EXPECT_EQ(session->prototypes().activeFlowId, PrototypeFlowID("first"));
    EXPECT_EQ(session->prototypes().flows[0].startingPageId, NodeID("page-1"));
    EXPECT_EQ(session->prototypes().flows[0].connections.size(), 1U);
    // The fallback must not touch the flow that it did not choose.
    EXPECT_EQ(session->prototypes().flows[1], store.flows[1]);
}

// Requests that cannot form a link return no summary and leave no trace: no notification, no flow,
// no undo step and no write.
TEST_F(EditorSessionPrototypeLinkTest, LinksNeedASelectedNodeThatIsNoPageAndAPageAsTarget) {
    struct Row {
        const char* name;
        std::vector<NodeID> selection;
        const char* target;
    };
    const Row rows[] = {
        {"nothing selected", {}, "page-2"},
        {"page as source", {NodeID("page-1")}, "page-2"},
        {"missing source", {NodeID("ghost")}, "page-2"},
        {"frame as target", {NodeID("card-1")}, "frame-2"},
        {"missing target", {NodeID("card-1")}, "page-9"},
    };
    // One session serves all rows because none of them may change it; a row that did would make
    // the rows after it fail as well.
    std::unique_ptr<EditorSession> session = openLinks();
    backdate(*session);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session->select(row.selection);
        // Created after the selection is set, so that change is not among the fields heard.
        test_support::HeardFields heard(*session);
        EXPECT_EQ(session->setPrototypeLinkForSelection(NodeID(row.target), PrototypeTransition::instant),
                  std::nullopt);
        EXPECT_EQ(heard.take(), std::vector<EditorSessionField>());
        EXPECT_EQ(session->prototypes(), PrototypeStore());
        EXPECT_EQ(undoSteps(*session), 0U);
        EXPECT_FALSE(session->canUndo());
        EXPECT_FALSE(savedSinceBackdate(*session));
    }
}

// With several nodes selected, set and delete act on the last one only. "card-1" is selected too
// and has a link, which must survive both calls.
TEST_F(EditorSessionPrototypeLinkTest, OnlyTheLastSelectedNodeIsLinkedOrUnlinked) {
    PrototypeStore store;
    store.flows.push_back(makeFlow("flow", "page-1", {makeLink("card-link", "card-1", "page-2", 0)}));
    std::unique_ptr<EditorSession> session = openLinks(store);
    session->select({NodeID("card-1"), NodeID("button-1")});

    const std::optional<EditorPrototypeConnectionSummary> summary =
        session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
    ASSERT_TRUE(summary);
    // The new id starts with "button-1", which tells that the last selected node was the source.
    EXPECT_EQ(summary->id, "button-1-to-page-2");
    EXPECT_EQ(session->prototypes().flows[0].connections.size(), 2U);

    session->deletePrototypeLinkForSelection();
    ASSERT_EQ(session->prototypes().flows[0].connections.size(), 1U);
    EXPECT_EQ(session->prototypes().flows[0].connections[0].id, PrototypeConnectionID("card-link"));
    EXPECT_EQ(undoSteps(*session), 2U);
}

// Deleting removes both links of "card-1" in the active flow, wherever they stand in the list. Its
// link in the other flow stays.
TEST_F(EditorSessionPrototypeLinkTest, DeletingRemovesTheNodesLinksOfTheActiveFlowOnly) {
    PrototypeStore store;
    store.activeFlowId = PrototypeFlowID("active");
    store.flows.push_back(makeFlow("other", "page-1", {makeLink("elsewhere", "card-1", "page-2", 0)}));
    store.flows.push_back(
        makeFlow("active", "page-1",
                 {makeLink("first", "card-1", "page-2", 3), makeLink("buy", "button-1", "page-2", 1),
                  makeLink("second", "card-1", "page-1", 0), makeLink("panel", "frame-2", "page-1", 2)}));
    std::unique_ptr<EditorSession> session = openLinks(store);
    session->select(NodeID("card-1"));

    session->deletePrototypeLinkForSelection();

    PrototypeStore expected = store;
    // The remaining links keep their sequence and their orders 1 and 2; nothing is renumbered to
    // close the gaps.
    expected.flows[1].connections = {makeLink("buy", "button-1", "page-2", 1),
                                     makeLink("panel", "frame-2", "page-1", 2)};
    EXPECT_EQ(session->prototypes(), expected);
    EXPECT_EQ(savedProject(*session).prototypes, expected);
    EXPECT_EQ(undoSteps(*session), 1U);
    session->undo();
    EXPECT_EQ(session->prototypes(), store);
}

// Deleting completes the store before it looks for links, so an empty store gains the main flow
// even with nothing to delete. An undo step is recorded only when the store really changed.
TEST_F(EditorSessionPrototypeLinkTest, DeletingWithoutALinkRecordsOnlyWhatTheStoreGains) {
    PrototypeStore complete;
    complete.activeFlowId = PrototypeFlowID("flow");
    complete.flows.push_back(makeFlow("flow", "page-1", {makeLink("buy", "button-1", "page-2", 0)}));
    PrototypeStore main;
    main.activeFlowId = PrototypeFlowID("main");
    main.flows.push_back(PrototypeFlow{.id = PrototypeFlowID("main"),
                                       .name = "Main flow",
                                       .startingPageId = NodeID("page-1"),
                                       .connections = {}});
    struct Row {
        const char* name;
        PrototypeStore store;
        PrototypeStore after;
        std::size_t undoSteps;
    };
    const Row rows[] = {
        {"complete store", complete, complete, 0},
        {"empty store", PrototypeStore(), main, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openLinks(row.store);
        session->select(NodeID("card-1"));
        backdate(*session);

        session->deletePrototypeLinkForSelection();

        EXPECT_EQ(session->prototypes(), row.after);
        EXPECT_EQ(undoSteps(*session), row.undoSteps);
        EXPECT_EQ(session->canUndo(), row.undoSteps > 0);
        // The file is written in both rows, even for the complete store that stayed the same and
        // has nothing to undo.
        EXPECT_TRUE(savedSinceBackdate(*session));
        EXPECT_EQ(savedProject(*session).prototypes, row.after);
    }
}

// Without a selection the call ends before the store is completed, so unlike the case above no
// main flow appears and nothing is written.
TEST_F(EditorSessionPrototypeLinkTest, DeletingWithNothingSelectedDoesNothing) {
    std::unique_ptr<EditorSession> session = openLinks();
    session->select(std::nullopt);
    backdate(*session);
    session->deletePrototypeLinkForSelection();
    EXPECT_EQ(session->prototypes(), PrototypeStore());
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(savedSinceBackdate(*session));
}

// When the resulting store does not fit the document, the edit is dropped as a whole: the error
// comes out before the store, the undo stack, the listeners or the file have changed.
TEST_F(EditorSessionPrototypeLinkTest, AStoreThatDisagreesWithTheDocumentIsLeftAsItWas) {
    std::unique_ptr<EditorSession> session = openLinks();
    PrototypeStore broken;
    broken.flows.push_back(makeFlow("flow", "page-1", {makeLink("ghost-link", "ghost", "page-2", 0)}));
    // The broken store is put straight into the open session, which leaves the file with the sound
    // one it was opened from.
    EditorSessionTestAccess::setPrototypes(*session, broken);
    session->select(NodeID("card-1"));
    const std::string fileBefore = savedText(*session);
    test_support::HeardFields heard(*session);

    try {
        session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
        ADD_FAILURE() << "no error";
    } catch (const PrototypeValidationError& error) {
        // The error names the older "ghost-link" rather than the link being added, so the check
        // covers the whole store and not just the new entry.
        EXPECT_EQ(error, PrototypeValidationError::missingSource(PrototypeConnectionID("ghost-link"),
                                                                 NodeID("ghost")));
    }
    EXPECT_EQ(heard.take(), std::vector<EditorSessionField>());
    // The valid link from "card-1" must not be left in the store after the failure.
    EXPECT_EQ(session->prototypes(), broken);
    EXPECT_EQ(undoSteps(*session), 0U);
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(savedText(*session), fileBefore);
}

// The save is the last part of the operation, so when it fails the caller gets the error while the
// link and its undo step stay.
TEST_F(EditorSessionPrototypeLinkTest, ASaveErrorComesAfterTheLinkAndItsUndoStep) {
    std::unique_ptr<EditorSession> session = openLinks();
    session->select(NodeID("card-1"));
    // Blocked only after opening and selecting, so that the save made by the link edit is the one
    // that fails.
    blockSaving(*session);

    EXPECT_THROW(session->setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant),
                 FileError);

    // Asserted rather than expected, because the next line reads the first flow and must not run
    // on an empty list.
    ASSERT_EQ(session->prototypes().flows.size(), 1U);
    EXPECT_EQ(session->prototypes().flows[0].connections.size(), 1U);
    EXPECT_EQ(undoSteps(*session), 1U);
    EXPECT_TRUE(session->canUndo());
    // The flag is set because memory now holds a link that the file lacks; after a link edit whose
    // save succeeds it stays clear.
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
}

} // namespace
} // namespace zentik

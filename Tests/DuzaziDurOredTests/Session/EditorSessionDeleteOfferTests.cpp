/*
 * Runs delete on different selections of the three-page project and compares what
 * canDeleteSelection promised with what deleteSelection did, in memory and in the saved file. Each
 * row opens a workspace of its own, so no lock or deletion carries over to the next.
 */
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

class EditorSessionDeleteOfferTest : public test_support::EditorSessionEditingFixture {};

// Delete is offered exactly when it removes something, and what it removes is saved.
TEST_F(EditorSessionDeleteOfferTest, DeleteIsOfferedExactlyWhenItDeletes) {
    struct Row {
        std::string name;
        std::vector<std::string> selected;
        bool lockFirstRect;
        std::vector<std::string> deleted;
    };
    const std::vector<Row> rows = {
        {"two deletable pages", {"p2", "p3"}, false, {}},
        {"a page with a locked node", {"p3", "r1"}, true, {}},
        {"a page with a deletable node", {"p3", "r1"}, false, {"r1"}},
        {"one deletable page", {"p3"}, false, {"p3"}},
        {"a locked node alone", {"r1"}, true, {}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = openedThreePages("w-" + std::to_string(index++));
        if (row.lockFirstRect) {
            session->setNodeLocked(NodeID("r1"), true);
        }
        std::vector<NodeID> ids;
        for (const std::string& id : row.selected) {
            ids.emplace_back(id);
        }
        session->select(ids);
        // Copied after the lock edit, so that locking r1 does not count as a change made by the
        // delete.
        const DesignDocument before = session->document();

        // An empty deleted list means the offer must be off and the call below must change
        // nothing; with p3 and an unlocked r1 selected it is on, although the page itself is not
        // listed as deleted.
        EXPECT_EQ(session->canDeleteSelection(), !row.deleted.empty());
        session->deleteSelection();

        EXPECT_EQ(session->document() != before, !row.deleted.empty());
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject saved = savedProject(*session);
        EXPECT_NO_THROW(saved.document.validateTreeIntegrity());
        EXPECT_EQ(saved.document, session->document());
        for (const std::string& id : row.deleted) {
            EXPECT_FALSE(saved.document.contains(NodeID(id))) << id;
        }
    }
}

} // namespace
} // namespace zentik

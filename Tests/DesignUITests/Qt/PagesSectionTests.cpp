/*
 * Drives the pages list with clicks, drags and its context menu over a real editor session, and
 * checks both the session and the look of the rows. WiredPages writes a project to disk, opens it
 * and binds the list's actions to session calls. Each bound action is logged, applied and followed
 * by a refresh, so the rows show the new state before the next event arrives. A test that changes
 * the session directly leaves no log entry and has to call refresh() itself before it looks at the
 * rows.
 */
#include "DesignUI/Panels/PagesSection.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUITests/Qt/LayerRowsTesting.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Fixtures/PanelFixtures.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace zentik {
namespace {

using test_support::droppingErrors;

// The pages list of a real session, wired the way the layers tab wires it. `extraPages` adds empty pages
// after the fixture's three.
struct WiredPages {
    // Members are destroyed in reverse order: the list goes first, then the session behind it, and
    // the workspace with the project file last. Keep this order when adding members.
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    PagesSection pages{DesignEditorTheme{}};
    std::vector<std::string> calls;

    explicit WiredPages(const std::vector<std::string>& extraPages = {}) {
        ZentikProject project = test_support::fixtures::panelProject();
        for (const std::string& page : extraPages) {
            test_support::addRootPage(project.document, test_support::makePage(page));
        }
        const std::filesystem::path path = workspace.root() / "pages.zentik";
        // The session opens documents by path, so the project must be on disk before
        // openWorkspaceDocument() runs.
        ZentikProjectCodec().write(project, path);
        session().openWorkspace(workspace.root());
        session().openWorkspaceDocument(path);

        PageListActions actions;
        // The action lambdas capture `this`, so the fixture has to stay at the address where it
        // was constructed for as long as the list can fire an action.
        actions.onSelect = [this](const NodeID& id) {
            act("focus " + id.rawValue(), [&] { session().focusPage(id); });
        };
        actions.onMovePage = [this](const NodeID& id, std::int64_t steps) {
            act("move " + id.rawValue(), [&] { session().movePage(id, steps); });
        };
        // The log entry carries the target index instead of the page's id, unlike those of the
        // other actions.
        actions.onMovePageToIndex = [this](const NodeID& id, std::int64_t index) {
            act("to " + std::to_string(index), [&] { session().movePageToIndex(id, index); });
        };
        actions.onDeletePage = [this](const NodeID& id) {
            act("delete " + id.rawValue(), [&] { session().deletePage(id); });
        };
        pages.setActions(actions);
        pages.resize(280, 200);
        pages.show();
        refresh();
    }

    EditorSession& session() { return panel.session(); }
    LayerTreeRows& rows() { return pages.rows(); }
    void refresh() { pages.setPages(session().pageItems(), session().activePageId(), session().selection()); }
    // The call is logged before the change runs, so one that fails still shows up in `calls`. The
    // refresh comes last, which means row rectangles read earlier may be out of date after any
    // action.
    template <class Call> void act(std::string call, Call&& change) {
        calls.push_back(std::move(call));
        droppingErrors(change);
        refresh();
    }
    std::vector<std::string> order() {
        std::vector<std::string> ids;
        for (const LayerTreeItem& page : session().pageItems()) {
            ids.push_back(page.id.rawValue());
        }
        return ids;
    }
    // The result is dereferenced without a check: the id must name a page that the last refresh()
    // put in the list.
    QRect rowRect(const char* id) { return *rows().rowRect(NodeID(id)); }
    LayerRowLook look(const char* id) { return rows().rowLook(*rows().rowsModel().rowOf(NodeID(id))); }
};

using Order = std::vector<std::string>;

} // namespace

class PagesSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before every test function, so preferences left by one test do not reach
    // the next.
    void init() { test_support::resetUserDefaults(); }

    void aPageRowIsASummaryWithOnlyDeletePage() {
        WiredPages wired;
        QCOMPARE(wired.pages.header().title(), QStringLiteral("Pages"));
        // Selecting through the session bypasses the list's actions, so the rows learn of it from
        // the explicit refresh.
        wired.session().select(NodeID("about-title"));
        wired.refresh();
        QCOMPARE(wired.session().activePageId(), std::optional<NodeID>(NodeID("about")));
        // The selection is a layer, yet its page is highlighted as the active one.
        QVERIFY(wired.look("about").isSelected);
        QVERIFY(!wired.look("home").isSelected);
        const LayerRowGeometry geometry = *wired.rows().rowGeometry(NodeID("about"));
        // An empty rectangle means the row has no such part, so there is nothing to draw or click
        // there.
        QVERIFY(geometry.disclosure.isEmpty() && geometry.lock.isEmpty() && geometry.eye.isEmpty());
        QVERIFY(geometry.badges.empty() && geometry.moveUp.isEmpty());
        QVERIFY(!geometry.dragHandle.isEmpty());
        // A page row never hosts a rename field.
        QVERIFY(wired.rows().renameField() == nullptr);

        const std::unique_ptr<QMenu> menu = wired.rows().contextMenuFor(NodeID("about"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("Delete Page"));
    }

    void aClickFocusesThePageAndShiftClickDoesNothing() {
        WiredPages wired;
        // Row rectangles are in viewport coordinates, which is why the clicks below go to the
        // viewport and not to the list widget.
        const QPoint onContact(wired.rowRect("contact").left() + 16, wired.rowRect("contact").center().y());
        // The Shift click has to come first: once the plain click has made "contact" active, an
        // ignored click and a second focus would look the same.
        QTest::mouseClick(wired.rows().viewport(), Qt::LeftButton, Qt::ShiftModifier, onContact);
        QVERIFY(wired.calls.empty());
        QCOMPARE(wired.session().activePageId(), std::optional<NodeID>(NodeID("home")));
        QTest::mouseClick(wired.rows().viewport(), Qt::LeftButton, Qt::NoModifier, onContact);
        QCOMPARE(wired.calls, std::vector<std::string>{"focus contact"});
        QCOMPARE(wired.session().activePageId(), std::optional<NodeID>(NodeID("contact")));
    }

    void draggingAPageMovesItLiveOneUndoStepPerRow() {
        WiredPages wired({"extra"});
        QCOMPARE(wired.order(), (Order{"home", "about", "contact", "extra"}));
        // Starts the drag state directly, without a mouse. The drag and drop events that follow
        // are sent by hand.
        wired.rows().beginRowDrag(NodeID("home"));
        QVERIFY(wired.look("home").isDimmed);
        // The rectangle is looked up anew on every pass, because the previous pass has already
        // reordered the rows. "home" goes from index 0 to 1 over "about", to 2 over "contact" and
        // to 3 over "extra", which makes three separate moves.
        for (const char* over : {"about", "contact", "extra"}) {
            test_support::dragTextOver(wired.rows(), QStringLiteral("home"), wired.rowRect(over).center());
        }
        QCOMPARE(wired.order(), (Order{"about", "contact", "extra", "home"}));
        // Released over its own row: entering any other row would move it again.
        QVERIFY(
            test_support::dropTextAt(wired.rows(), QStringLiteral("home"), wired.rowRect("home").center()));
        QVERIFY(!wired.rows().draggedPageId().has_value());
        QVERIFY(!wired.look("home").isDimmed);
        QCOMPARE(wired.order(), (Order{"about", "contact", "extra", "home"}));
        // Two undos take back the moves past "extra" and "contact", leaving "home" at index 1. The
        // third brings it back to the front. A drag stored as a single step would already be fully
        // undone after the first.
        wired.session().undo();
        wired.session().undo();
        QCOMPARE(wired.order(), (Order{"about", "home", "contact", "extra"}));
        wired.session().undo();
        QCOMPARE(wired.order(), (Order{"home", "about", "contact", "extra"}));
    }

    void withOnePageNothingMoves() {
        WiredPages wired;
        // The pages are deleted through the session and not through the menu, so `calls` stays
        // empty and the check at the end speaks for the drag alone.
        wired.session().deletePage(NodeID("about"));
        wired.session().deletePage(NodeID("contact"));
        wired.refresh();
        // A copy of the whole document, so the comparison below notices any change and not just a
        // different page order.
        const DesignDocument before = wired.session().document();
        wired.rows().beginRowDrag(NodeID("home"));
        test_support::dragTextOver(wired.rows(), QStringLiteral("home"), wired.rowRect("home").center());
        // The list accepts the drop even though there is nowhere to move the page.
        QVERIFY(
            test_support::dropTextAt(wired.rows(), QStringLiteral("home"), wired.rowRect("home").center()));
        QVERIFY(wired.session().document() == before);
        QVERIFY(wired.calls.empty());
    }

    void textDraggedOverPagesMovesNothing() {
        // The first case leaves a finished page drag behind, the second starts fresh. Both must
        // end the same, so no page id may survive from the earlier drag.
        const struct { bool afterAnEndedPageDrag; } cases[] = {{true}, {false}};
        for (const auto& row : cases) {
            WiredPages wired;
            if (row.afterAnEndedPageDrag) {
                // A page drag released outside every row, then a layer's text dragged over the rows.
                wired.rows().beginRowDrag(NodeID("home"));
                // Ends the drag without a drop. Were the dragged id kept, the text drag below
                // could be taken for a drag of "home" and move it.
                wired.rows().rowDragEnded();
                QVERIFY(!wired.rows().draggedPageId().has_value());
                QVERIFY(!wired.rows().draggedLayerId().has_value());
            }
            for (const char* over : {"about", "contact"}) {
                test_support::dragTextOver(wired.rows(), QStringLiteral("title"),
                                           wired.rowRect(over).center());
            }
            // The drop is accepted, yet neither the order nor the log changes.
            QVERIFY(test_support::dropTextAt(wired.rows(), QStringLiteral("title"),
                                             wired.rowRect("contact").center()));
            QCOMPARE(wired.order(), (Order{"home", "about", "contact"}));
            QVERIFY(wired.calls.empty());
        }
    }

    void deletingAPageMakesItsNeighbourActive() {
        WiredPages wired;
        wired.session().focusPage(NodeID("contact"));
        wired.refresh();
        // The menu is a temporary that lives until the end of this statement, so its action still
        // exists while trigger() runs. Keep the chain in one expression or hold the menu in a
        // variable.
        wired.rows().contextMenuFor(NodeID("contact"))->actions().front()->trigger();
        QCOMPARE(wired.calls, std::vector<std::string>{"delete contact"});
        QCOMPARE(wired.order(), (Order{"home", "about"}));
        // "contact" was the last page, so there is no page after it and the one before it becomes
        // active.
        QCOMPARE(wired.session().activePageId(), std::optional<NodeID>(NodeID("about")));
        QVERIFY(wired.look("about").isSelected);
    }
};

ZENTIK_QT_TEST(PagesSectionTests)

} // namespace zentik

#include "PagesSectionTests.moc"

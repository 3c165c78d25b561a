/*
 * Drives the object tree, page list, filter field, pickers and batch bar of a layers section
 * through Qt Test, against a real session opened on a panel workspace. Two fixtures open the
 * session, switch it to the layers tab and build the section on the session's bridge: one on the
 * stock project, one on a project grown to forty pages. A test acts through widgets, row callbacks
 * or the session, then checks the row model, scroll position or document. Session changes reach
 * the section through queued events, so a test settles the event loop before it reads what such a
 * change did to the widgets.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Panels/FileExplorerSection.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUI/Panels/LayersSection.hpp"
#include "DesignUI/Panels/LeftSidebar.hpp"
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"
#include "DesignUI/Panels/PagesSection.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/LayerRowsTesting.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

namespace zentik {
namespace {

// The layers tab of a real session on the panel workspace, shown at a size where the tree scrolls.
struct LayersTab {
    // Members are destroyed in reverse order: the section, which was built on the panel's bridge,
    // goes first, then the session, then the workspace it was opened on. Keep this order.
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    std::unique_ptr<LayersSection> section;

    // The tab and the selection are set before the section exists, so a selection passed here is
    // already in place when the section is built. That differs from selecting afterwards: it
    // brings no scroll, which the first-show case relies on.
    explicit LayersTab(const std::vector<NodeID>& selection = {}) {
        panel.open(workspace);
        session().setProjectPanelTab(EditorProjectPanelTab::layers);
        session().select(selection);
        section = std::make_unique<LayersSection>(panel.bridge(), DesignEditorTheme{});
        section->resize(280, 520);
        section->show();
        settle();
    }

    EditorSession& session() { return panel.session(); }
    LayerTreeRows& tree() { return section->tree(); }
    // The bridge reports at the end of the turn; the reveal scrolls on the turn after.
    static void settle() {
        // Three passes cover the report and the scroll that follows it, with one to spare.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }
    // Replaces the query instead of appending to it, and sends real key events to the field. Tests
    // read the rows right after this without settling, so filtering has to take effect
    // synchronously.
    void type(const QString& text) {
        QLineEdit& field = section->searchField().lineEdit();
        field.clear();
        QTest::keyClicks(&field, text);
    }
    // Copies the ids in row order, so a snapshot taken before a change stays valid after the model
    // resets. Rows under a collapsed parent or filtered out are not in the model and so not in the
    // result.
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        const LayerRowsModel& model = tree().rowsModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            ids.push_back(model.entry(row).item->id.rawValue());
        }
        return ids;
    }
    // Asks whether the model has a row for the id, not whether that row is scrolled into view; a
    // row below the viewport counts as shown.
    bool shows(const char* id) { return tree().rowsModel().rowOf(NodeID(id)).has_value(); }
    void collapse(std::initializer_list<const char*> ids) {
        std::unordered_set<NodeID> collapsed;
        for (const char* id : ids) {
            collapsed.insert(NodeID(id));
        }
        tree().setCollapsedLayerIds(std::move(collapsed));
    }
    int scroll() { return tree().verticalScrollBar()->value(); }
};

using Ids = std::vector<std::string>;

// The layers tab, 280 by 900, over the panel fixture with pages "p4" to "p40" after its three.
struct FortyPagesTab {
    // Same order rule as in the smaller fixture: the section must be destroyed before the session
    // and the workspace.
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    std::unique_ptr<LayersSection> section;

    explicit FortyPagesTab(const DesignEditorTheme& theme = DesignEditorTheme{}) {
        ZentikProject project = test_support::fixtures::panelProject();
        // Adds 37 pages, 4 to 40 inclusive, which with the fixture's three makes the 40 rows the
        // tests count.
        for (int page = 4; page <= 40; ++page) {
            test_support::addRootPage(project.document, test_support::makePage("p" + std::to_string(page)));
        }
        // The project has to be on disk before the session opens the workspace, otherwise the
        // added pages would not be in the session.
        ZentikProjectCodec().write(project, workspace.documentPath());
        panel.open(workspace);
        panel.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        section = std::make_unique<LayersSection>(panel.bridge(), theme);
        applyEditorTheme(*section, theme);
        // Makes Qt paint the section's own background from its palette, so a picture of this
        // widget alone has the theme's colour behind its children.
        section->setAutoFillBackground(true);
        section->resize(280, 900);
        section->show();
        LayersTab::settle();
    }

    LayerTreeRows& pages() { return section->pages().rows(); }
    // Reads the page order from the session, not from the list widget, so a test can tell that a
    // move really reached the session.
    std::string lastPage() { return panel.session().pageItems().back().id.rawValue(); }
};

} // namespace

class LayersTabTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before every test function, so settings stored by one test cannot change
    // the next one's starting state.
    void init() { test_support::resetUserDefaults(); }

    void theTabStacksPagesTreeAndPickers() {
        LayersTab tab;
        QCOMPARE(tab.section->header().title(), QStringLiteral("Object Tree"));
        QCOMPARE(tab.section->pages().rows().rowsModel().rowCount(), 3);
        QCOMPARE(tab.section->searchField().lineEdit().placeholderText(), QStringLiteral("Filter layers..."));
        QVERIFY(!tab.section->searchField().clearButton()->isVisible());
        QVERIFY(!tab.section->batchBar().isVisible());
        QCOMPARE(tab.section->stateFilter().count(), 5);
        QCOMPARE(tab.section->stateFilter().title(4), QStringLiteral("Unlocked"));
        QCOMPARE(tab.section->stateFilter().toolTip(),
                 QStringLiteral("Filter layers by visibility and lock state"));
        QCOMPARE(tab.section->kindFilter().itemText(0), QStringLiteral("Any"));
        QCOMPARE(tab.section->kindFilter().parentWidget()->toolTip(),
                 QStringLiteral("Filter layers by layer type"));
        // The kind row's picker and its title read in the 11 px interface face, the row's label in its
        // medium.
        const QFont regular = EditorDesignSystem::Typography::interfaceFont(11);
        QCOMPARE(tab.section->kindFilter().font().pixelSize(), 11);
        QCOMPARE(tab.section->kindFilter().font().family(), regular.family());
        QCOMPARE(tab.section->kindFilter().font().weight(), regular.weight());
        // Picks the second label under the picker's parent by position. The text check that
        // follows catches a change in the labels' order before the font checks run on the wrong
        // one.
        const QLabel* kindLabel = tab.section->kindFilter().parentWidget()->findChildren<QLabel*>().at(1);
        QCOMPARE(kindLabel->text(), QStringLiteral("Layer kind"));
        QCOMPARE(kindLabel->font().pixelSize(), 11);
        QCOMPARE(kindLabel->font().weight(), regular.weight());
        QCOMPARE(tab.rowIds().front(), std::string("home"));
        QVERIFY(tab.shows("cta") && tab.shows("about-title") && tab.shows("contact-frame"));
    }

    void aQueryOfSpacesIsNoFilterYetOffersClearing() {
        LayersTab tab;
        const Ids all = tab.rowIds();
        // The clear button follows the raw text while the filter ignores blanks: three spaces show
        // the button but leave the rows as they were.
        tab.type(QStringLiteral("   "));
        QVERIFY(tab.section->searchField().clearButton()->isVisible());
        QVERIFY(!tab.section->isFilteringLayers());
        QCOMPARE(tab.rowIds(), all);

        // With no match the tree is hidden and the "No layers" label shows instead; clearing the
        // field has to bring back both the tree and the full row list.
        tab.type(QStringLiteral("zebra"));
        QVERIFY(tab.section->noLayers().isVisible());
        QVERIFY(!tab.tree().isVisible());
        QCOMPARE(tab.section->noLayers().text(), QStringLiteral("No layers"));

        QCOMPARE(tab.section->searchField().clearButton()->toolTip(), QStringLiteral("Clear layer filter"));
        tab.section->searchField().clearButton()->click();
        QVERIFY(tab.section->searchField().lineEdit().text().isEmpty());
        QVERIFY(!tab.section->searchField().clearButton()->isVisible());
        QVERIFY(tab.tree().isVisible());
        QCOMPARE(tab.rowIds(), all);
    }

    void thePickersFilterTheTree() {
        LayersTab tab;
        tab.section->stateFilter().segment(2)->click(); // Hidden
        // Rows leading to a match are kept so it stays in its place in the tree. The same holds
        // for the images filter below, where "home" is a page and still heads the list.
        QCOMPARE(tab.rowIds(), (Ids{"home", "free-frame", "dot"}));
        // Puts the state filter back to its first segment so the kind filter is checked on its
        // own.
        tab.section->stateFilter().segment(0)->click();
        QComboBox& kind = tab.section->kindFilter();
        // QComboBox emits activated only for user interaction, not for setCurrentIndex, so index 3
        // set from code must not filter. The Down key then moves from 3 to 4, which is the images
        // entry, and does filter.
        kind.setCurrentIndex(3);
        QVERIFY(!tab.section->isFilteringLayers()); // only the person's choice filters
        QTest::keyClick(&kind, Qt::Key_Down);       // Images: activated
        QCOMPARE(tab.section->filter().kind, LayerKindFilter::images);
        QCOMPARE(tab.rowIds(), (Ids{"home", "card-column", "photo", "missing-photo"}));
    }

    void collapsedRowsShowWhileFilteringAndDisclosureShowsAfter() {
        LayersTab tab;
        tab.collapse({"hero-row"});
        QVERIFY(!tab.shows("title"));
        tab.type(QStringLiteral("e"));
        // "title" lies under the collapsed "hero-row" and still shows: a query overrides collapsed
        // rows without changing which ones are collapsed.
        QVERIFY(tab.shows("title"));
        // The click is recorded but hides nothing while the query is active, so "caption" stays.
        // Once the query is cleared, both "hero-row" and "card-column" are collapsed and their
        // children disappear.
        tab.tree().toggleExpanded(NodeID("card-column")); // a disclosure click while filtering
        QVERIFY(tab.shows("caption"));
        tab.section->searchField().clearButton()->click();
        QVERIFY(!tab.shows("title"));
        QVERIFY(!tab.shows("caption"));
        QVERIFY(tab.shows("card-column"));
    }

    void theBatchBarCountsEverySelectedId() {
        // The count is the number of selected ids, whatever they refer to: the page "home",
        // "title" and "ghost" make "3 selected".
        LayersTab tab({NodeID("home"), NodeID("title"), NodeID("ghost")});
        QVERIFY(tab.section->batchBar().isVisible());
        QCOMPARE(tab.section->batchCount().text(), QStringLiteral("3 selected"));
        QCOMPARE(tab.section->batchButton(0).toolTip(), QStringLiteral("Hide selection"));
        QCOMPARE(tab.section->batchButton(4).toolTip(), QStringLiteral("Delete selection"));
        QCOMPARE(tab.section->batchButton(0).size(), QSize(22, 22));
        // Buttons 0 to 3 are enabled because the selection holds more than the page. With only
        // "home" selected, the second loop expects the same four to be disabled although the bar
        // still shows a count.
        for (int index = 0; index < 4; ++index) {
            QVERIFY(tab.section->batchButton(index).isEnabled());
        }
        tab.section->batchButton(0).click();
        QVERIFY(tab.session().document().find(NodeID("title"))->authored.isHidden);

        tab.session().select(NodeID("home"));
        tab.settle();
        QCOMPARE(tab.section->batchCount().text(), QStringLiteral("1 selected"));
        for (int index = 0; index < 4; ++index) {
            QVERIFY(!tab.section->batchButton(index).isEnabled());
        }
        // An empty optional leaves nothing selected, and the whole bar goes away instead of
        // showing a zero.
        tab.session().select(std::optional<NodeID>());
        tab.settle();
        QVERIFY(!tab.section->batchBar().isVisible());
    }

    // A change no row shows (a fill) leaves the rows as they were, with no reset of the list; a rename shows.
    void documentChangesResetTheRowsOnlyWhenARowChanges() {
        LayersTab tab;
        const Ids before = tab.rowIds();
        QSignalSpy resets(&tab.tree().rowsModel(), &QAbstractItemModel::modelReset);
        tab.session().select(NodeID("title"));
        tab.settle();
        // Selecting a row resets the model too, so the spy is emptied here and counts only what
        // the edits below cause.
        resets.clear();

        // Starts from the node's current style and changes the fill alone, so no other property
        // differs. The update applies to the selection, which is why "title" was selected first.
        StyleProperties style = tab.session().document().find(NodeID("title"))->authored.style;
        style.fill = Paint(ColorValue("#16A34A"));
        tab.session().updateSelectedStyle(style);
        tab.settle();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(tab.rowIds(), before);

        tab.session().renameNode(NodeID("title"), "Headline");
        tab.settle();
        // Exactly one reset: the rename must show, but must not rebuild the list twice.
        QCOMPARE(resets.count(), 1);
        const std::optional<int> row = tab.tree().rowsModel().rowOf(NodeID("title"));
        QVERIFY(row.has_value());
        QCOMPARE(tab.tree().rowsModel().entry(*row).item->name, std::string("Headline"));
    }

    void aReloadThatKeepsTreeAndSelectionKeepsTheRowsAndAChangedSelectionStillShows() {
        LayersTab tab;
        const Ids before = tab.rowIds();
        QSignalSpy resets(&tab.tree().rowsModel(), &QAbstractItemModel::modelReset);
        // The same project written again by someone else: the load reports the document and the selection.
        ZentikProjectCodec().write(ZentikProjectCodec().read(tab.workspace.documentPath()),
                                   tab.workspace.documentPath());
        // Moves the modification time five seconds ahead so the file reads as newer even if both
        // writes fall within one tick of the file system's clock. The reload must return true, or
        // the zero resets below would prove nothing.
        std::filesystem::last_write_time(tab.workspace.documentPath(),
                                         std::filesystem::last_write_time(tab.workspace.documentPath()) +
                                             std::chrono::seconds(5));
        QVERIFY(tab.session().reloadActiveWorkspaceDocumentIfNeeded(false));
        tab.settle();
        QCOMPARE(resets.count(), 0);
        QCOMPARE(tab.rowIds(), before);

        // Guards the other side of skipping unchanged rows: after a reload that reset nothing, a
        // new selection must still cause its one reset and mark the row as selected.
        tab.session().select(NodeID("title"));
        tab.settle();
        QCOMPARE(resets.count(), 1);
        const std::optional<int> row = tab.tree().rowsModel().rowOf(NodeID("title"));
        QVERIFY(row.has_value());
        QVERIFY(tab.tree().rowLook(*row).isSelected);
    }

    void rowActionsTreatUnselectedRowsApart() {
        LayersTab tab({NodeID("title")});
        const LayerRowActions& actions = tab.section->rowActions();
        // The callbacks are called directly, without mouse or menu. "about-title" is not selected,
        // so only it is deleted and the selected "title" survives.
        actions.onDeleteLayer(NodeID("about-title"));
        QVERIFY(tab.session().document().find(NodeID("about-title")) == nullptr);
        QVERIFY(tab.session().document().find(NodeID("title")) != nullptr);

        tab.session().select(std::vector<NodeID>{NodeID("subtitle"), NodeID("badge")});
        // "subtitle" is part of the selection, so the action covers the whole selection and
        // "badge" goes with it.
        actions.onDeleteLayer(NodeID("subtitle"));
        QVERIFY(tab.session().document().find(NodeID("subtitle")) == nullptr);
        QVERIFY(tab.session().document().find(NodeID("badge")) == nullptr);

        // An unselected row's copy lands 24, 24 further and is the one selected; the selection is not touched
        // first.
        tab.session().select(NodeID("title"));
        actions.onDuplicateLayer(NodeID("dot"));
        const DesignNode* copy = tab.session().document().find(NodeID("dot-copy"));
        QVERIFY(copy != nullptr);
        // "dot" sits at 120, 20, so the copy is expected at 120 + 24 = 144 and 20 + 24 = 44.
        QCOMPARE(copy->authored.layout.x, std::optional<double>(144));
        QCOMPARE(copy->authored.layout.y, std::optional<double>(44));
        QCOMPARE(tab.session().selection().selectedNodeIds(), std::vector<NodeID>{NodeID("dot-copy")});

        // "caption" is not selected at this point, "dot-copy" is, so these actions work on the id
        // they are given. The rename comes after the lock and still takes effect.
        actions.onToggleHidden(NodeID("caption"), true);
        actions.onToggleLocked(NodeID("caption"), true);
        actions.onRename(NodeID("caption"), "Label");
        const DesignNode* badge = tab.session().document().find(NodeID("caption"));
        QVERIFY(badge->authored.isHidden && badge->authored.isLocked);
        QCOMPARE(badge->name, std::string("Label"));
        // A page refuses hiding; the refusal is dropped and nothing changes.
        actions.onToggleHidden(NodeID("home"), true);
        QVERIFY(!tab.session().document().find(NodeID("home"))->authored.isHidden);
    }

    void deletingAPageForgetsItsCollapsedRow() {
        LayersTab tab;
        tab.collapse({"contact", "home"});
        // Deletion is taken to be the first entry of the page row's menu; an entry placed before
        // it would break this test. The tree must then drop "contact" from its collapsed ids and
        // keep "home".
        tab.section->pages().rows().contextMenuFor(NodeID("contact"))->actions().front()->trigger();
        QVERIFY(tab.session().document().find(NodeID("contact")) == nullptr);
        QCOMPARE(tab.tree().collapsedLayerIds(), (std::unordered_set<NodeID>{NodeID("home")}));
    }

    void selectingADeepLayerExpandsAndCentresItsRow() {
        LayersTab tab;
        tab.collapse({"home", "card-column"});
        QCOMPARE(tab.scroll(), 0);
        tab.session().select(NodeID("caption"));
        tab.settle();
        // "caption" lies under both collapsed rows, so revealing it has to expand each of them,
        // not just the nearest.
        QVERIFY(tab.tree().collapsedLayerIds().empty());
        // The rectangle is in viewport coordinates, so a centred row has its middle at half the
        // viewport's height whatever the scroll value is.
        const QRect row = *tab.tree().rowRect(NodeID("caption"));
        QVERIFY(tab.scroll() > 0);
        QCOMPARE(row.center().y(), tab.tree().viewport()->height() / 2);
    }

    void revealWaitsForTheNextTurn() {
        LayersTab tab;
        tab.session().select(NodeID("dot"));
        // One pass only, on purpose: calling settle here would also run the queued scroll and the
        // zero below would fail.
        QCoreApplication::processEvents(); // the bridge reports; the scroll is queued
        QCOMPARE(tab.scroll(), 0);
        tab.settle();
        QVERIFY(tab.scroll() > 0);
    }

    void noRevealOnFilesTabHiddenRowOrFirstShow() {
        LayersTab onFirstShow({NodeID("dot")});
        QCOMPARE(onFirstShow.scroll(), 0);

        LayersTab onFiles;
        onFiles.collapse({"home", "free-frame"});
        // The section stays alive because the test owns it, so this checks that the reveal depends
        // on the session's current tab: on the files tab both rows stay collapsed and nothing
        // scrolls.
        onFiles.session().setProjectPanelTab(EditorProjectPanelTab::files);
        onFiles.session().select(NodeID("dot"));
        onFiles.settle();
        QCOMPARE(onFiles.tree().collapsedLayerIds().size(), std::size_t{2});
        QCOMPARE(onFiles.scroll(), 0);
        // Back on the layers tab while the panel exists, the reveal runs.
        onFiles.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        onFiles.settle();
        QVERIFY(onFiles.tree().collapsedLayerIds().empty());
        QVERIFY(onFiles.scroll() > 0);

        LayersTab filtered;
        // The query leaves "dot" without a row, so there is nothing to scroll to, and selecting it
        // must not override the filter.
        filtered.type(QStringLiteral("spring"));
        filtered.session().select(NodeID("dot"));
        filtered.settle();
        QVERIFY(!filtered.shows("dot"));
        QCOMPARE(filtered.scroll(), 0);
    }

    void theSidebarMakesTheTabAnewOnEachSwitch() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        panel.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        LeftSidebar sidebar(panel.bridge(), DesignEditorTheme{});
        sidebar.resize(280, 600);
        sidebar.show();
        auto* layers = qobject_cast<LayersSection*>(sidebar.section());
        QVERIFY(layers != nullptr);
        // Leaves text in the field as a marker: if the same section came back after the switch,
        // the query would still be there.
        QTest::keyClicks(&layers->searchField().lineEdit(), QStringLiteral("hero"));

        panel.session().setProjectPanelTab(EditorProjectPanelTab::files);
        LayersTab::settle();
        QVERIFY(qobject_cast<FileExplorerSection*>(sidebar.section()) != nullptr);
        panel.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        LayersTab::settle();
        // Fetches the section again because the earlier pointer belongs to the one shown before
        // the switch and must not be used any more.
        layers = qobject_cast<LayersSection*>(sidebar.section());
        QVERIFY(layers != nullptr);
        QVERIFY(layers->searchField().lineEdit().text().isEmpty());
        QVERIFY(layers->tree().collapsedLayerIds().empty());
    }

    void picture() {
        LayersTab tab({NodeID("title"), NodeID("caption")});
        // A selected name too long for its row ends in "…" as the others do.
        tab.session().renameNode(NodeID("title"), "Spring Launch headline for the seasonal campaign");
        tab.type(QStringLiteral("e"));
        tab.section->stateFilter().segment(1)->click();
        tab.section->resize(300, 760);
        LayersTab::settle();
        // Checks only that the picture could be saved; its content is not compared with anything.
        QVERIFY(test_support::saveScreenshot(*tab.section, QStringLiteral("layers-tab")));
    }

    void pagesBeyondAThirdOfTheTabScrollInsideAndEveryPageIsReached() {
        FortyPagesTab tab;
        LayerTreeRows& pages = tab.pages();
        QCOMPARE(pages.rowsModel().rowCount(), 40);
        // The limit is a third of the fixture's height: 900 / 3 = 300. The measured height is
        // printed on failure.
        QVERIFY2(pages.height() <= 300, qPrintable(QString::number(pages.height())));
        // The object tree keeps room for many rows, not two.
        QVERIFY2(tab.section->tree().height() >= 200,
                 qPrintable(QString::number(tab.section->tree().height())));
        QScrollBar& scrollBar = *pages.verticalScrollBar();
        QVERIFY(scrollBar.isVisible());
        scrollBar.setValue(scrollBar.maximum());
        // Taken after scrolling, since the rectangle is relative to the viewport and would
        // otherwise lie outside it, where the click could not hit the row.
        const QRect last = *pages.rowRect(NodeID("p40"));
        QVERIFY(pages.viewport()->rect().contains(last));
        // Item views receive mouse events on their viewport, so the click goes there, in the same
        // coordinates as the rectangle.
        QTest::mouseClick(pages.viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
        LayersTab::settle();
        QCOMPARE(tab.panel.session().activePageId(), std::optional<NodeID>(NodeID("p40")));
        // Refreshing the list for the new active page keeps it where the person scrolled.
        QCOMPARE(scrollBar.value(), scrollBar.maximum());
    }

    void picturesOfFortyPages() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            // A new fixture for each scheme, as the theme is handed to the section when it is
            // built.
            FortyPagesTab tab{DesignEditorTheme{scheme}};
            QVERIFY(test_support::saveScreenshot(*tab.section, scheme == ColorScheme::dark
                                                                   ? QStringLiteral("layers-forty-pages-dark")
                                                                   : QStringLiteral("layers-forty-pages")));
        }
    }

    void aPageDraggedToTheListsEdgeScrollsItAndMovesOnToTheEnd() {
        FortyPagesTab tab;
        LayerTreeRows& pages = tab.pages();
        // Starts the row drag before any drag event arrives, so the list knows which page is being
        // moved.
        pages.beginRowDrag(NodeID("home"));
        // Four pixels above the bottom edge, close enough to make the list scroll by itself.
        const QPoint nearBottom(40, pages.viewport()->height() - 4);
        test_support::dragTextOver(pages, QStringLiteral("home"), nearBottom);
        // The scrolling goes on over time, so QTRY_COMPARE keeps running the event loop until the
        // value matches or its timeout ends. The session already has "home" last before the drop.
        QTRY_COMPARE(tab.lastPage(), std::string("home"));
        // Held at the edge, the list scrolls on to its end and stops there.
        QTRY_COMPARE(pages.verticalScrollBar()->value(), pages.verticalScrollBar()->maximum());
        QCOMPARE(tab.lastPage(), std::string("home"));
        // The drop must be accepted and leave the order alone, since the page reached its place
        // during the drag.
        QVERIFY(test_support::dropTextAt(pages, QStringLiteral("home"), nearBottom));
        QCOMPARE(tab.lastPage(), std::string("home"));
    }
};

ZENTIK_QT_TEST(LayersTabTests)

} // namespace zentik

#include "LayersTabTests.moc"

/*
 * Drives the layer list with real clicks, keys, drags, menus and accessibility actions, and checks
 * what it paints and which callbacks it calls. Layout and model tests feed it hand-made trees. The
 * others use WiredRows, where an event runs through a callback into act(), which logs it, applies
 * it to a session and hands the new tree and selection back to the rows. The rows show what they
 * were last given, so a change made directly on the session appears only after refresh(). Geometry
 * is looked up by node id, so the tests do not depend on fixed row positions.
 */
#include "DesignUI/Panels/LayerRowText.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUI/Services/CanvasModifierKeyMapping.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUITests/Qt/LayerRowsTesting.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

namespace zentik {
namespace {

using test_support::droppingErrors;

// The id doubles as the name, so a row's text can be checked against its id. An item takes its
// children finished, so trees are built from the leaf upwards, and the parent id passed in has to
// agree with that nesting.
LayerTreeItem layer(const std::string& id, NodeType type, std::optional<NodeID> parent,
                    std::vector<LayerTreeItem> children = {}) {
    return LayerTreeItem(NodeID(id), id, type, std::move(parent), PositioningMode::inFlow,
                         LayoutDirection::freeform, false, false, std::move(children));
}

// The rows of the panel fixture wired to a real session the way the layers tab wires them; every call the
// rows make is also written down.
struct WiredRows {
    test_support::PanelWorkspace workspace;
    // Declared before the rows, so the session is still alive while the widget that calls into it
    // is destroyed.
    test_support::PanelSession panel;
    LayerTreeRows rows{LayerTreeRows::Form::layers, DesignEditorTheme{}};
    // One line per call in the order made, such as "select title" or "move badge -1".
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> renames;
    // Kept apart from the calls, because asking whether a drop is possible changes nothing and
    // must not look like an action.
    std::vector<LayerDropPlacement> askedPlacements;

    // The callbacks capture this, so the object has to stay where it was built. They are set
    // before the first refresh, and the rows are shown at once, since many tests send events to
    // the viewport or grab its pixels.
    WiredRows() {
        panel.open(workspace);
        LayerRowActions actions;
        actions.onSelect = [this](const NodeID& id) {
            act("select " + id.rawValue(), [&] { session().select(id); });
        };
        actions.onToggleSelection = [this](const NodeID& id) {
            act("toggle " + id.rawValue(), [&] { session().toggleSelection(id); });
        };
        actions.onToggleHidden = [this](const NodeID& id, bool hidden) {
            act("hidden " + id.rawValue(), [&] { session().setNodeHidden(id, hidden); });
        };
        actions.onToggleLocked = [this](const NodeID& id, bool locked) {
            act("locked " + id.rawValue(), [&] { session().setNodeLocked(id, locked); });
        };
        actions.onRename = [this](const NodeID& id, const std::string& name) {
            // The call log holds only the id, so the new name is recorded here for the tests that
            // check what was committed.
            renames.emplace_back(id.rawValue(), name);
            act("rename " + id.rawValue(), [&] { session().renameNode(id, name); });
        };
        actions.onMoveLayer = [this](const NodeID& id, std::int64_t steps) {
            // Negative steps move the layer up: the up button sends -1.
            act("move " + id.rawValue() + " " + std::to_string(steps),
                [&] { session().moveLayer(id, steps); });
        };
        actions.onReorderLayer = [this](const NodeID& id, LayerOrderAction order) {
            act(std::string(toText(order)) + " " + id.rawValue(), [&] { session().reorderNode(id, order); });
        };
        actions.onDeleteLayer = [this](const NodeID& id) {
            act("delete " + id.rawValue(), [&] { session().deleteNode(id); });
        };
        actions.onDuplicateLayer = [this](const NodeID& id) {
            act("duplicate " + id.rawValue(), [&] { session().duplicateNode(id, Point{24, 24}); });
        };
        // Only logged; the session is left as it was, though act() still refreshes the rows.
        actions.onCreateComponent = [this](const NodeID& id) { act("component " + id.rawValue(), [] {}); };
        actions.onCanDropLayer = [this](const NodeID& dragged, const NodeID& target,
                                        LayerDropPlacement placement) {
            // Answers straight from the session without act(), so a question asked during a hover
            // neither enters the call log nor resets the rows in the middle of a drag.
            askedPlacements.push_back(placement);
            return session().canDropLayer(dragged, target, placement);
        };
        actions.onDropLayer = [this](const NodeID& dragged, const NodeID& target,
                                     LayerDropPlacement placement) {
            act("drop " + dragged.rawValue(), [&] { session().dropLayer(dragged, target, placement); });
        };
        rows.setActions(std::move(actions));
        rows.resize(360, 640);
        rows.show();
        refresh();
    }

    EditorSession& session() { return panel.session(); }
    // The last argument says whether the list is filtered, which would open collapsed rows.
    void refresh() { rows.setRows(session().layerTree(), session().selection().selectedNodeIds(), false); }
    // Logs before running the change, so a call the session refuses is still recorded. The refusal
    // is swallowed and the rows are refreshed either way. The change runs before act() returns,
    // which lets the callers capture their arguments by reference.
    template <class Call> void act(std::string call, Call&& change) {
        calls.push_back(std::move(call));
        droppingErrors(change);
        refresh();
    }
    // Goes to the session directly and leaves no entry in the call log, so that a test's expected
    // calls hold only what the rows themselves asked for.
    void select(const char* id) {
        session().select(NodeID(id));
        refresh();
    }

    // Needs a listed row: the optional is dereferenced, so the id must not sit under a collapsed
    // parent.
    QRect rowRect(const char* id) const { return *rows.rowRect(NodeID(id)); }
    LayerRowGeometry geometry(const char* id) const { return *rows.rowGeometry(NodeID(id)); }
    // Looked up anew for each check, because a refresh gives the model new rows.
    const LayerRowEntry& entry(const char* id) const {
        return rows.rowsModel().entry(*rows.rowsModel().rowOf(NodeID(id)));
    }
    // A point on the row's background left of its content, where no control sits.
    QPoint plainPoint(const char* id) const {
        // Four pixels in from the left edge at mid height. Clicks here reach the row itself, and
        // the pixel here is plain background colour.
        const QRect background = geometry(id).background;
        return {background.left() + 4, background.center().y()};
    }
    QColor backgroundPixel(const char* id) {
        // Renders the viewport afresh, so the colour includes the drag highlight of the moment.
        return rows.viewport()->grab().toImage().pixelColor(plainPoint(id));
    }
};

// The margin of 6 keeps near-greys out: (40, 48, 44) counts as green because 48 exceeds 46, while
// (40, 46, 40) does not.
bool looksGreen(const QColor& color) {
    return color.green() > color.red() + 6 && color.green() > color.blue();
}
// Needs the margin over both other channels: (60, 50, 50) counts as red, (60, 55, 50) does not.
bool looksRed(const QColor& color) {
    return color.red() > color.green() + 6 && color.red() > color.blue() + 6;
}

} // namespace

// Each private slot runs as its own test. Those that check hasFocus() first activate the window
// and wait for it, since a widget in an inactive window does not have the focus.
class LayerRowsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    void rowsAreIndentedByDepthAnd28High() {
        LayerTreeRows rows(LayerTreeRows::Form::layers, DesignEditorTheme{});
        rows.resize(360, 300);
        std::vector<LayerTreeItem> deepest{layer("leaf", NodeType::rect, NodeID("group"))};
        std::vector<LayerTreeItem> group{
            layer("group", NodeType::group, NodeID("frame"), std::move(deepest))};
        std::vector<LayerTreeItem> frame{layer("frame", NodeType::frame, NodeID("page"), std::move(group))};
        rows.setRows({layer("page", NodeType::page, std::nullopt, std::move(frame))}, {}, false);
        // Four nested items give four rows, parent before child, so the leaf is entry 3 and its
        // depth is 3 as well.
        QCOMPARE(rows.rowsModel().rowCount(), 4);
        const LayerRowGeometry leaf = *rows.rowGeometry(NodeID("leaf"));
        QCOMPARE(rows.rowsModel().entry(3).depth, 3);
        QCOMPARE(leaf.contentLeading - leaf.background.left(), 54);
        QCOMPARE(leaf.background.height(), 28);
        // Row tops are 29 apart while a background is 28 high, which leaves one pixel between
        // neighbouring backgrounds.
        QCOMPARE(rows.rowRect(NodeID("leaf"))->top() - rows.rowRect(NodeID("group"))->top(), 29);
    }

    void collapsedRowsHideTheirChildrenUnlessFiltering() {
        LayerTreeRows rows(LayerTreeRows::Form::layers, DesignEditorTheme{});
        std::vector<LayerTreeItem> children{layer("child", NodeType::rect, NodeID("page"))};
        const std::vector<LayerTreeItem> items{
            layer("page", NodeType::page, std::nullopt, std::move(children))};
        // Set before there are any rows, so the collapsed ids have to be kept until the items
        // arrive.
        rows.setCollapsedLayerIds({NodeID("page")});
        rows.setRows(items, {}, false);
        QCOMPARE(rows.rowsModel().rowCount(), 1);
        QVERIFY(!rows.rowsModel().entry(0).isExpanded);
        // The same items with filtering on: the child is listed although its parent is still in
        // the collapsed set.
        rows.setRows(items, {}, true);
        QCOMPARE(rows.rowsModel().rowCount(), 2);
        // Toggling takes the page out of the set, which also shows that filtering had only
        // overridden the stored state and not cleared it.
        rows.toggleExpanded(NodeID("page"));
        QVERIFY(rows.collapsedLayerIds().empty());
    }

    // An index for each listed row and none elsewhere; the model tester checks the rest of the model's
    // answers against each other across a reset.
    void theModelIndexesItsRowsOnly() {
        LayerRowsModel model;
        // Attached before the reset, so it sees the reset signals as well; in this mode an
        // inconsistency is reported as a failure of the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::vector<LayerTreeItem> children{layer("a", NodeType::rect, NodeID("page")),
                                            layer("b", NodeType::text, NodeID("page"))};
        model.reset({layer("page", NodeType::page, std::nullopt, std::move(children))}, {}, false);
        // Serves as a parent below. The model is a flat list, so even the page's row has no child
        // indexes, although its item has children; depth is data of the entry.
        const QModelIndex page = model.index(0, 0);
        // With rows 0 to 2 listed, row 2 is the last valid one and row 3 the first beyond the end.
        const struct {
            int row;
            int column;
            QModelIndex parent;
            bool isValid;
        } cases[] = {
            {0, 0, {}, true},  {2, 0, {}, true},   {3, 0, {}, false},   {-1, 0, {}, false},
            {0, 1, {}, false}, {0, -1, {}, false}, {0, 0, page, false},
        };
        for (const auto& row : cases) {
            const QModelIndex index = model.index(row.row, row.column, row.parent);
            QCOMPARE(index.isValid(), row.isValid);
            if (row.isValid) {
                QCOMPARE(index.row(), row.row);
                QCOMPARE(index.column(), 0);
                QCOMPARE(index.model(), &model);
                QCOMPARE(index.data().toString(), QString::fromStdString(model.entry(row.row).item->name));
            }
        }
        // Rows follow the tree from the top, children in their given order: page, a, b.
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("b"));
    }

    void theDropPlacementFollowsThePointInTheRow() {
        WiredRows wired;
        // Offsets from the top of the row. Exactly 14, half of the 28 pixel background, still
        // means before; half a pixel further means inside. Only the drop event carries the
        // fraction, as the enter and move events are rounded to whole pixels.
        const struct {
            double y;
            LayerDropPlacement placement;
        } cases[] = {{14, LayerDropPlacement::before}, {14.5, LayerDropPlacement::inside}};
        for (const auto& row : cases) {
            // Both cases share one fixture, and its callback keeps appending.
            wired.askedPlacements.clear();
            // Marks the drag as one of a layer from these rows; the text in the drag alone would
            // not be accepted.
            wired.rows.beginRowDrag(NodeID("badge"));
            // Measured for each case, because the first drop may have shifted the rows.
            const QRect target = wired.rowRect("card-column");
            test_support::dropTextAt(wired.rows, QStringLiteral("badge"), QPointF(40, target.top() + row.y));
            // The hover asked about both placements; the drop asks last.
            QVERIFY(!wired.askedPlacements.empty());
            QCOMPARE(wired.askedPlacements.back(), row.placement);
            // A finished drop ends the drag, so the next one has to begin anew.
            QVERIFY(!wired.rows.draggedLayerId().has_value());
        }
    }

    void aHoveredRowShowsWhetherTheDraggedLayerMayGoThere() {
        const struct {
            const char* dragged;
            const char* target;
            bool allowed;
        } cases[] = {
            {"badge", "card-column", true}, // inside
            {"badge", "caption", true},     // only before: a text holds no children
            {"hero-row", "title", false},   // its own descendant
        };
        for (const auto& row : cases) {
            // A new fixture for each case, so no highlight or drag is left over from the one
            // before.
            WiredRows wired;
            wired.rows.beginRowDrag(NodeID(row.dragged));
            // Confirms what the cases rest on: only card-column takes the layer inside. The
            // caption is therefore green because a drop before it is possible.
            QVERIFY(wired.session().canDropLayer(NodeID(row.dragged), NodeID(row.target),
                                                 LayerDropPlacement::inside) ==
                    (row.target == std::string("card-column")));
            // Hovers without dropping, so the highlight is still painted when the pixel is read.
            test_support::dragTextOver(wired.rows, QString::fromUtf8(row.dragged),
                                       wired.rowRect(row.target).center());
            const QColor pixel = wired.backgroundPixel(row.target);
            QVERIFY2(row.allowed ? looksGreen(pixel) : looksRed(pixel), qPrintable(pixel.name()));
        }
    }

    void aRefusedDropChangesNothingAndEndsTheLayerDrag() {
        const struct {
            const char* dragged;
            bool isLayerDrag;
        } cases[] = {
            {"hero-row", true}, // onto its own descendant
            {"ghost", true},    // names no node, as after an agent's reload
            {"badge", false},   // text from elsewhere, no layer being dragged
        };
        for (const auto& row : cases) {
            WiredRows wired;
            // A full copy, so the comparison below notices a change anywhere in the document.
            const DesignDocument before = wired.session().document();
            if (row.isLayerDrag) {
                // Skipped for the last case: its text names a real layer, yet without a drag begun
                // in the rows it must be refused.
                wired.rows.beginRowDrag(NodeID(row.dragged));
            }
            const QRect target = wired.rowRect("title");
            // Twenty pixels down lies in the lower half of the row, which asks for the place
            // inside the title.
            QVERIFY(!test_support::dropTextAt(wired.rows, QString::fromUtf8(row.dragged),
                                              QPointF(40, target.top() + 20)));
            QVERIFY(wired.session().document() == before);
            QVERIFY(!wired.rows.draggedLayerId().has_value());
            // The refusal comes before the drop callback, so the session is never asked to move
            // anything.
            QVERIFY(wired.calls.empty());
        }
    }

    void anAllowedDropMovesTheLayer() {
        WiredRows wired;
        wired.rows.beginRowDrag(NodeID("badge"));
        const QRect target = wired.rowRect("card-column");
        // In the lower half of the row, so the badge goes inside and card-column becomes its
        // parent.
        QVERIFY(
            test_support::dropTextAt(wired.rows, QStringLiteral("badge"), QPointF(40, target.top() + 20)));
        // Read from the rows, so it covers the way back too: the session moved the layer and the
        // refresh listed it under its new parent.
        QCOMPARE(wired.entry("badge").item->parentId, std::optional<NodeID>(NodeID("card-column")));
    }

    void aDragEndedOutsideEveryRowForgetsTheDraggedLayer() {
        WiredRows wired;
        wired.rows.beginRowDrag(NodeID("badge"));
        // Ends the drag without a drop. The same text dropped afterwards counts as foreign and is
        // refused, although card-column would take the badge.
        wired.rows.rowDragEnded();
        QVERIFY(!wired.rows.draggedLayerId().has_value());
        const DesignDocument before = wired.session().document();
        QVERIFY(!test_support::dropTextAt(wired.rows, QStringLiteral("badge"),
                                          QPointF(40, wired.rowRect("card-column").top() + 20)));
        QVERIFY(wired.session().document() == before);
    }

    void theRenameFieldComesWithTheFirstSelectedRowAndFollowsTheSelection() {
        WiredRows wired;
        // The field is made only when a row is first selected.
        QVERIFY(wired.rows.renameField() == nullptr);
        wired.select("title");
        LayerNameField* field = wired.rows.renameField();
        QVERIFY(field != nullptr);
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("Spring Launch"));
        // The field lies exactly over the row's name, so that selecting a row does not make the
        // text jump.
        QCOMPARE(field->geometry(), wired.geometry("title").name);
        QVERIFY(field->font() == EditorDesignSystem::Typography::row());
        QVERIFY(wired.rows.rowLook(*wired.rows.rowsModel().rowOf(NodeID("title"))).hostsEditor);

        // An empty optional clears the selection. The field is then hidden and not deleted, which
        // the pointer comparison below relies on.
        wired.session().select(std::optional<NodeID>());
        wired.refresh();
        QVERIFY(!field->isVisible());
        wired.select("subtitle");
        QCOMPARE(wired.rows.renameField(), field);
        QVERIFY(field->isVisible());
        QCOMPARE(field->geometry(), wired.geometry("subtitle").name);

        // Tab from the rows reaches the field, as it did when the field was made with the rows.
        wired.rows.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wired.rows));
        wired.rows.setFocus();
        QTest::keyClick(&wired.rows, Qt::Key_Tab);
        QVERIFY(field->hasFocus());
    }

    void renamingCommitsTheTrimmedDraft() {
        // A blank draft is dropped and the old name comes back; spaces around a name are cut off;
        // a name equal to the present one sends nothing, so no empty rename reaches the session.
        const struct {
            QString typed;
            QString fieldAfter;
            std::vector<std::pair<std::string, std::string>> sent;
        } cases[] = {
            {QStringLiteral("   "), QStringLiteral("Spring Launch"), {}},
            {QStringLiteral("  New  "), QStringLiteral("New"), {{"title", "New"}}},
            {QStringLiteral("Spring Launch"), QStringLiteral("Spring Launch"), {}},
        };
        for (const auto& row : cases) {
            WiredRows wired;
            wired.select("title");
            QLineEdit* field = wired.rows.renameField();
            QVERIFY(field->isVisible());
            QCOMPARE(field->placeholderText(), QStringLiteral("Layer name"));
            QCOMPARE(field->accessibleName(), QStringLiteral("Layer name"));
            field->clear();
            // Typed key by key, because the field tells a person's typing from text set by the
            // program.
            QTest::keyClicks(field, row.typed);
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(wired.renames, row.sent);
            QCOMPARE(field->text(), row.fieldAfter);
            // The row must agree with the field, whether the rename went through or was dropped.
            QCOMPARE(QString::fromStdString(wired.entry("title").item->name), row.fieldAfter);
        }
    }

    void leavingTheFieldCommitsOnlyWhatThePersonTyped() {
        {
            WiredRows wired;
            wired.select("title");
            // Someone else renames the layer while the field is open and untouched.
            wired.session().renameNode(NodeID("title"), "Renamed by agent");
            wired.refresh();
            QCOMPARE(wired.rows.renameField()->text(), QStringLiteral("Renamed by agent"));
            wired.select("subtitle");
            // Leaving an untouched field sends nothing, so the other rename is neither repeated
            // nor undone.
            QVERIFY(wired.renames.empty());
            QCOMPARE(wired.entry("title").item->name, std::string("Renamed by agent"));
        }
        {
            WiredRows wired;
            wired.select("title");
            wired.rows.renameField()->clear();
            QTest::keyClicks(wired.rows.renameField(), QStringLiteral("Typed"));
            // Moves the selection while a draft is pending. The draft has to go to the title,
            // where it was typed, and not to the subtitle selected now.
            wired.select("subtitle");
            using Renames = std::vector<std::pair<std::string, std::string>>;
            QCOMPARE(wired.renames, (Renames{{"title", "Typed"}}));
            QCOMPARE(wired.entry("title").item->name, std::string("Typed"));
            // The same field then shows the subtitle's own name, with nothing left of the draft.
            QCOMPARE(wired.rows.renameField()->text(), QStringLiteral("Book now"));
        }
    }

    // The rename ends with Return, Escape or the focus leaving: the rows get the keys back, so typing on
    // edits nothing. The field is no text target of its own: drops and the context menu are the row's.
    void theRenameEndsWithReturnEscapeOrLeavingTheField() {
        using Renames = std::vector<std::pair<std::string, std::string>>;
        WiredRows wired;
        wired.select("title");
        LayerNameField& field = *wired.rows.renameField();
        QVERIFY(!field.acceptDrops());
        QCOMPARE(field.contextMenuPolicy(), Qt::NoContextMenu);
        wired.rows.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wired.rows));

        field.setFocus(Qt::MouseFocusReason);
        field.selectAll();
        QTest::keyClicks(&field, QStringLiteral("Photo Box"));
        QTest::keyClick(&field, Qt::Key_Return);
        QVERIFY(!field.hasFocus());
        // The keys go back to the list itself and not merely away from the field.
        QVERIFY(wired.rows.hasFocus());
        QCOMPARE(wired.renames, (Renames{{"title", "Photo Box"}}));

        field.setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(&field, QStringLiteral(" draft"));
        // Escape drops the draft: after a refresh the field shows the committed name again, and no
        // second rename was sent.
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(!field.hasFocus());
        wired.refresh();
        QCOMPARE(field.text(), QStringLiteral("Photo Box"));
        QCOMPARE(wired.renames.size(), std::size_t{1});

        field.setFocus(Qt::MouseFocusReason);
        // Puts the cursor at the end without selecting, so the typed text is appended and gives
        // "Photo Box 2".
        field.end(false);
        QTest::keyClicks(&field, QStringLiteral(" 2"));
        // Moving the focus away commits just as Return does.
        wired.rows.setFocus(Qt::MouseFocusReason);
        QCOMPARE(wired.renames, (Renames{{"title", "Photo Box"}, {"title", "Photo Box 2"}}));
    }

    void aClickSelectsAndShiftTogglesWhateverElseIsHeld() {
        // Shift alone decides: with it the click toggles, whether or not the row was selected and
        // whatever else is held. Alt or Control without Shift selects plainly.
        const struct {
            bool startsSelected;
            Qt::KeyboardModifiers modifiers;
            const char* call;
        } cases[] = {
            {true, Qt::ShiftModifier, "toggle title"},
            {false, Qt::ShiftModifier, "toggle title"},
            {false, Qt::AltModifier, "select title"},
            {false, Qt::ControlModifier, "select title"},
            {false, Qt::NoModifier, "select title"},
            {true, Qt::ShiftModifier | Qt::AltModifier, "toggle title"},
        };
        for (const auto& row : cases) {
            WiredRows wired;
            // Leaves no log entry, so the click's single call is all that is compared below.
            wired.select(row.startsSelected ? "title" : "subtitle");
            QTest::mouseClick(wired.rows.viewport(), Qt::LeftButton, row.modifiers,
                              wired.plainPoint("title"));
            QCOMPARE(wired.calls, std::vector<std::string>{row.call});
        }
    }

    void eventModifiersMapToTheCanvasFlags() {
        // The flags are bits that add up: Shift 1, Alt 2, Control 4. Meta has none, so Shift,
        // Control and Meta together give 1 + 4 = 5.
        const struct {
            Qt::KeyboardModifiers modifiers;
            unsigned flags;
        } cases[] = {
            {Qt::NoModifier, 0},   {Qt::ShiftModifier, 1},
            {Qt::AltModifier, 2},  {Qt::ControlModifier, 4},
            {Qt::MetaModifier, 0}, {Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier, 5},
        };
        for (const auto& row : cases) {
            QCOMPARE(canvasModifierKeys(row.modifiers).rawValue, row.flags);
        }
    }

    void theControlsCallTheirActions() {
        WiredRows wired;
        // The row has to be selected, because only a selected row has move buttons.
        wired.select("free-frame");
        // The geometry is read again before each click, since every action refreshes the rows and
        // moving the layer may shift its row.
        QTest::mouseClick(wired.rows.viewport(), Qt::LeftButton, {},
                          wired.geometry("free-frame").eye.center());
        QTest::mouseClick(wired.rows.viewport(), Qt::LeftButton, {},
                          wired.geometry("free-frame").moveUp.center());
        QTest::mouseClick(wired.rows.viewport(), Qt::LeftButton, {},
                          wired.geometry("free-frame").disclosure.center());
        // Two calls for three clicks: folding a row is state of the list itself and has no
        // callback. It shows in the badge no longer being listed.
        QCOMPARE(wired.calls, (std::vector<std::string>{"hidden free-frame", "move free-frame -1"}));
        QVERIFY(wired.entry("free-frame").item->isHidden);
        QVERIFY(!wired.rows.rowsModel().rowOf(NodeID("badge")).has_value());
    }

    void assistiveTechnologyFindsAndPressesTheLockAndEye() {
        WiredRows wired;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&wired.rows);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        // Searches by role as well as name and gives null if no row matches, so callers check
        // before using the result.
        const auto rowNamed = [list](const QString& name) -> QAccessibleInterface* {
            for (int index = 0; index < list->childCount(); ++index) {
                QAccessibleInterface* child = list->child(index);
                if (child->role() == QAccessible::ListItem && child->text(QAccessible::Name) == name) {
                    return child;
                }
            }
            return nullptr;
        };
        // The names of the row's children, each marked unless it is a button whose parent is the row.
        const auto buttonsOf = [](QAccessibleInterface& row) {
            QStringList names;
            for (int index = 0; index < row.childCount(); ++index) {
                QAccessibleInterface* child = row.child(index);
                const bool isButtonOfRow = child->role() == QAccessible::Button && child->parent() == &row;
                names.append((isButtonOfRow ? QString() : QStringLiteral("stray ")) +
                             child->text(QAccessible::Name));
            }
            return names;
        };
        const QString titleName = QString::fromStdString(wired.entry("title").item->name);
        QAccessibleInterface* title = rowNamed(titleName);
        QVERIFY(title != nullptr);
        QCOMPARE(title->parent(), list);
        QCOMPARE(buttonsOf(*title),
                 (QStringList{QStringLiteral("Lock layer"), QStringLiteral("Hide layer")}));
        const QRect eye = wired.geometry("title").eye;
        // Accessibility works in screen coordinates, so the eye's corner is mapped from the
        // viewport while its size stays the same.
        QCOMPARE(title->child(1)->rect(),
                 QRect(wired.rows.viewport()->mapToGlobal(eye.topLeft()), eye.size()));

        // Pressed, each does what its click does; the names then offer the way back.
        for (int index = 0; index < 2; ++index) {
            QAccessibleInterface* button = title->child(index);
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QCOMPARE(wired.calls, (std::vector<std::string>{"locked title", "hidden title"}));
        QVERIFY(wired.entry("title").item->isLocked);
        QVERIFY(wired.entry("title").item->isHidden);
        // Found again after the two refreshes, so that the names are read from the row's new
        // state. The layer's own name is unchanged, so the same search works.
        title = rowNamed(titleName);
        QVERIFY(title != nullptr);
        QCOMPARE(buttonsOf(*title),
                 (QStringList{QStringLiteral("Unlock layer"), QStringLiteral("Show layer")}));
    }

    void theLayerMenuCallsItsActionsInOrder() {
        WiredRows wired;
        // The menu is only built and not opened, so the test can trigger its actions without a
        // popup waiting for input.
        const std::unique_ptr<QMenu> menu = wired.rows.contextMenuFor(NodeID("badge"));
        QStringList titles;
        for (QAction* action : menu->actions()) {
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(titles, (QStringList{"Bring to Front", "Bring Forward", "Send Backward", "Send to Back", "-",
                                      "Duplicate", "Create Component", "-", "Delete"}));
        for (QAction* action : menu->actions()) {
            // Delete is checked by its title alone, so the badge is still there after the loop.
            if (!action->isSeparator() && action->text() != QStringLiteral("Delete")) {
                action->trigger();
            }
        }
        // An order action the session has no use for is still listed, since act() logs before it
        // runs the change.
        QCOMPARE(wired.calls,
                 (std::vector<std::string>{"bringToFront badge", "bringForward badge", "sendBackward badge",
                                           "sendToBack badge", "duplicate badge", "component badge"}));
    }

    void selectedRowsAloneShowBadgesAndMoveButtons() {
        WiredRows wired;
        // The badge starts unselected, so its row has no small labels and the rectangles of its
        // move buttons are empty.
        QVERIFY(wired.geometry("badge").badges.empty());
        QVERIFY(wired.geometry("badge").moveUp.isEmpty());
        wired.select("badge");
        QCOMPARE(wired.geometry("badge").badges.size(), std::size_t{2});
        QCOMPARE(layerBadgeTexts(*wired.entry("badge").item), (std::vector<QString>{"rect", "abs"}));
        QVERIFY(!wired.geometry("badge").moveUp.isEmpty());
        QVERIFY(!wired.geometry("badge").moveDown.isEmpty());
    }

    void aNarrowSelectedRowGivesItsNameRoomBeforeItsBadges() {
        WiredRows wired;
        wired.select("badge");
        // The geometry function takes a rectangle, an entry and a look, so widths can be tried
        // here without resizing the widget.
        const LayerRowLook selected{.isSelected = true};
        // Measures the name in the row font at each call, so it follows the renames below.
        const auto nameWidth = [&wired] {
            return QFontMetrics(EditorDesignSystem::Typography::row())
                .horizontalAdvance(QString::fromStdString(wired.entry("badge").item->name));
        };
        // From the widest sidebar to the narrowest: the name keeps its whole width (or at least 72), the
        // controls keep their size and place beside it, and only the badges give way.
        for (const char* name : {"badge", "A rather long layer name"}) {
            wired.session().renameNode(NodeID("badge"), name);
            wired.refresh();
            // Two is the full number for this layer. The widths run from wide to narrow, so the
            // count may fall or stay but must not rise again.
            std::size_t badgesBefore = 2;
            for (const int width : {420, 340, 320, 300, 280}) {
                const LayerRowGeometry geometry =
                    layerRowGeometry(QRect(0, 0, width, 28), wired.entry("badge"), selected);
                QVERIFY(geometry.badges.size() <= badgesBefore);
                badgesBefore = geometry.badges.size();
                if (!geometry.badges.empty()) {
                    // Holds only while a badge is left: a name 40 pixels wide must get 40, one 200
                    // pixels wide at least 72. Once the badges are gone, there is nothing left to
                    // give way.
                    QVERIFY(geometry.name.width() >= std::min(nameWidth(), 72));
                }
                for (const QRect& control :
                     {geometry.moveUp, geometry.moveDown, geometry.lock, geometry.eye}) {
                    QCOMPARE(control.size(), QSize(16, 16));
                }
                QVERIFY(geometry.name.right() < geometry.moveUp.left());
            }
        }
        // The short name shows whole beside its type badge at the narrowest sidebar; the long one takes the
        // badges' room there.
        wired.session().renameNode(NodeID("badge"), "badge");
        // The entry comes from the rows, so without this refresh the old name would be measured.
        wired.refresh();
        const LayerRowGeometry shortName =
            layerRowGeometry(QRect(0, 0, 280, 28), wired.entry("badge"), selected);
        QCOMPARE(shortName.badges.size(), std::size_t{1});
        QVERIFY(shortName.name.width() >= nameWidth());
        wired.session().renameNode(NodeID("badge"), "A rather long layer name");
        wired.refresh();
        const LayerRowGeometry longName =
            layerRowGeometry(QRect(0, 0, 280, 28), wired.entry("badge"), selected);
        QVERIFY(longName.badges.size() < 2);
        QVERIFY(longName.name.width() >= 72);
    }

    void aLongSelectedNameEndsInAnEllipsisUntilFocused() {
        WiredRows wired;
        wired.select("title");
        LayerNameField& field = *wired.rows.renameField();
        QCOMPARE(field.shownText(), QStringLiteral("Spring Launch"));
        const QString name = QStringLiteral("A rather long layer name that no sidebar row can hold");
        // The refreshes keep the same field, so the reference taken above still holds.
        wired.session().renameNode(NodeID("title"), name.toStdString());
        wired.refresh();
        // Only the shown text is shortened. The field's own text stays whole, or a commit would
        // write the shortened name to the layer.
        QCOMPARE(field.text(), name);
        const QString shown = field.shownText();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        // Without the ellipsis, what is shown has to be the beginning of the name, so the cut is
        // at the end and not in the middle.
        QVERIFY(name.startsWith(shown.chopped(1)));
        QVERIFY(field.fontMetrics().horizontalAdvance(shown) <= field.width());
        // Focused, the whole name is there to edit.
        wired.rows.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wired.rows));
        field.setFocus();
        QVERIFY(field.hasFocus());
        QCOMPARE(field.shownText(), name);
    }

    void aHiddenLockedLayerShowsItInEitherState() {
        WiredRows wired;
        // Set on the session directly; the rows learn of both changes through the refresh in the
        // first select() of the loop.
        wired.session().setNodeHidden(NodeID("badge"), true);
        wired.session().setNodeLocked(NodeID("badge"), true);
        // The first pass looks at the badge while it is selected, the second while another layer
        // is.
        for (const char* selected : {"badge", "dot"}) {
            wired.select(selected);
            const LayerRowEntry& entry = wired.entry("badge");
            // The symbol shows the present state, while the label names what a press would do: a
            // closed lock is labelled "Unlock layer".
            QCOMPARE(layerRowControlSymbol(LayerRowControl::lock, entry), std::string_view("lock.fill"));
            QCOMPARE(layerRowControlSymbol(LayerRowControl::eye, entry), std::string_view("eye.slash"));
            QCOMPARE(layerRowControlLabel(LayerRowControl::lock, entry, false),
                     QStringLiteral("Unlock layer"));
            QCOMPARE(layerRowControlLabel(LayerRowControl::eye, entry, false), QStringLiteral("Show layer"));
        }
    }

    void tooltipsNameTheControlElseTheNodesFacts() {
        WiredRows wired;
        QCOMPARE(layerHelpText(*wired.entry("title").item),
                 std::string(
                     "id: title | type: text | parent: hero-row | positioning: inFlow | layout: freeform"));
        // A point on a control gives that control's label, any other point the facts of the node.
        // No two texts are alike, so a tooltip left from the case before cannot pass for the next.
        const struct {
            QPoint point;
            QString text;
        } cases[] = {
            {wired.geometry("hero-row").disclosure.center(), QStringLiteral("Collapse layer")},
            {wired.geometry("title").lock.center(), QStringLiteral("Lock layer")},
            {wired.geometry("title").eye.center(), QStringLiteral("Hide layer")},
            {wired.plainPoint("title"),
             QStringLiteral(
                 "id: title | type: text | parent: hero-row | positioning: inFlow | layout: freeform")},
        };
        for (const auto& row : cases) {
            // Sent straight to the viewport, which avoids waiting for the hover delay. The event
            // carries the point in both viewport and screen coordinates.
            QHelpEvent help(QEvent::ToolTip, row.point, wired.rows.viewport()->mapToGlobal(row.point));
            QApplication::sendEvent(wired.rows.viewport(), &help);
            QCOMPARE(QToolTip::text(), row.text);
        }
    }

    void everySymbolOfTheRowsHasArtwork() {
        std::vector<std::string_view> names{
            "chevron.down", "chevron.right", "chevron.up", "line.3.horizontal",
            "lock.fill",    "lock.open",     "eye",        "eye.slash"};
        // Goes through the enum itself, so a node type added later is checked without a change
        // here.
        for (const NodeType type : allCases<NodeType>()) {
            names.push_back(layerIconName(type));
        }
        for (const std::string_view name : names) {
            QVERIFY2(SymbolIcons::hasArtwork(name), name.data());
        }
    }

    void tenThousandLayersNeedOnlyAFewWidgets() {
        std::vector<LayerTreeItem> children;
        for (int index = 0; index < 10'000; ++index) {
            children.push_back(layer("rect-" + std::to_string(index), NodeType::rect, NodeID("page")));
        }
        LayerTreeRows rows(LayerTreeRows::Form::layers, DesignEditorTheme{});
        rows.resize(360, 800);
        rows.show();
        // One row is selected, so the rename field counts among the widgets too.
        rows.setRows({layer("page", NodeType::page, std::nullopt, std::move(children))}, {NodeID("rect-5")},
                     false);
        // Lets the shown list finish its pending work, so widgets made late are counted as well.
        test_support::settle();
        QCOMPARE(rows.rowsModel().rowCount(), 10'001);
        // The search covers all descendants. Staying under 50 for 10,001 rows (the page and its
        // 10,000 children) means that a row does not get a widget of its own.
        QVERIFY(rows.findChildren<QWidget*>().size() < 50);
    }

    void picture() {
        WiredRows wired;
        wired.rows.resize(360, 420);
        // Folds one branch, so the picture shows a closed row beside open ones; the subtitle has
        // to stay listed, as its row is used below.
        wired.rows.toggleExpanded(NodeID("card-column"));
        wired.select("hero-row");
        wired.rows.beginRowDrag(NodeID("hero-row"));
        // Hovers without a drop, which leaves the refusal colour painted for the picture.
        test_support::dragTextOver(wired.rows, QStringLiteral("hero-row"),
                                   wired.rowRect("subtitle").center());
        QVERIFY(looksRed(wired.backgroundPixel("subtitle")));
        QVERIFY(test_support::saveScreenshot(wired.rows, QStringLiteral("layer-rows")));
    }
};

ZENTIK_QT_TEST(LayerRowsTests)

} // namespace zentik

#include "LayerRowsTests.moc"

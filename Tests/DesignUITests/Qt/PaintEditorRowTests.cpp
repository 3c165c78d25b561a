/*
 * Operates the paint row of the inspector with clicks, menu actions and keystrokes, and compares
 * the widgets with the style stored for the layer "badge". FillRowFixture sets a fill, exposes the
 * row that edits it and reads the fill back from the workspace, so a test sees what reached the
 * document and not just what the row displays. Its click() and choose() end with settle(), and
 * checks belong after that. The last test runs one focus, undo and redo sequence over the four hex
 * fields listed in hexFieldCases.
 */
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/ColorSwatchButton.hpp"
#include "DesignUI/Inspector/GradientPaintPanel.hpp"
#include "DesignUI/Inspector/GradientRampEditor.hpp"
#include "DesignUI/Inspector/GradientStopHandle.hpp"
#include "DesignUI/Inspector/InlineColorPanel.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/PaintEditorRow.hpp"
#include "DesignUI/Inspector/PaintEditorRowRules.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
#include "DesignUI/Inspector/ShadowEditorRow.hpp"
#include "DesignUITests/Qt/AppearanceTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace zentik {

namespace {

using test_support::AppearanceOnPanelWorkspace;
using RowStops = std::vector<GradientStop>;

// The badge's fill row, over a fill set first.
struct FillRowFixture {
    // `row` refers to a widget inside `workspace`, and members are initialised in declaration
    // order, so the workspace has to stay first.
    AppearanceOnPanelWorkspace workspace;
    PaintEditorRow& row;

    // Passing std::nullopt gives a layer without a fill, the state in which the row shows its "No
    // paint" label.
    explicit FillRowFixture(std::optional<Paint> fill)
        : workspace("badge", test_support::plainStyle(std::move(fill))), row(workspace.section().fillRow()) {}

    // Reads the style anew on each call and returns a copy, so a value kept from before a change
    // can be compared with a later one.
    std::optional<Paint> fill() { return workspace.style().fill; }
    void click(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton);
        test_support::settle();
    }
    // Triggers the entry's action directly, so no menu has to be opened on screen.
    void choose(PaintKindEntry entry) {
        row.kindAction(entry).trigger();
        test_support::settle();
    }
};

// Gives the stops in the order of the handles, which can differ from the order in which the
// document stores them.
RowStops rampStops(const GradientPaintPanel& editor) {
    RowStops stops;
    for (const GradientStopHandle* handle : editor.ramp().handles()) {
        stops.push_back(handle->stop());
    }
    return stops;
}

// One colour hex field of the Appearance section and the colour text it edits.
struct HexFieldCase {
    const char* name;
    // A function and not a reference, because every case builds its own workspace and the field
    // does not exist before that.
    ColorHexField& (*field)(const InspectorAppearanceSection& section);
    // Reads the colour from the stored style and not from the field, so the two can be compared.
    // For a gradient this is the colour of the stop at index 0.
    std::string (*stored)(const StyleProperties& style);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// HexFieldCase. The first two cases edit the same stored fill colour through two different fields.
const std::vector<HexFieldCase> hexFieldCases{
    {"fill row",
     [](const InspectorAppearanceSection& section) -> ColorHexField& { return section.fillRow().hexField(); },
     [](const StyleProperties& style) { return activeColor(style.fill, 0).rawValue(); }},
    {"fill colour panel",
     [](const InspectorAppearanceSection& section) -> ColorHexField& {
         return section.fillRow().colorPanel().hexField();
     },
     [](const StyleProperties& style) { return activeColor(style.fill, 0).rawValue(); }},
    {"stroke gradient panel",
     [](const InspectorAppearanceSection& section) -> ColorHexField& {
         return section.strokeRow().linearEditor().hexField();
     },
     [](const StyleProperties& style) { return activeColor(style.stroke, 0).rawValue(); }},
    {"shadow row",
     [](const InspectorAppearanceSection& section) -> ColorHexField& {
         return section.shadowRow().hexField();
     },
     [](const StyleProperties& style) { return style.effects.at(0).color.rawValue(); }},
};

} // namespace

class PaintEditorRowTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The default locale holds for the whole process. Fixing it keeps the text typed into number
    // fields and its parsing independent of the machine that runs the tests.
    void init() {
        test_support::resetUserDefaults();
        QLocale::setDefault(test_support::englishLocale);
    }
    // Runs after a failed test too, so the English locale does not leak into test classes that run
    // later in the same process.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void theKindMenuRebuildsThePaintAndOpensThePanel() {
        FillRowFixture fixture(Paint::solid("#FF0000"));
        // isVisible() is false for any widget whose window is hidden, so the host has to be on
        // screen before visibility means anything.
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(fixture.row.kindName().text(), QString("Solid"));
        QVERIFY(fixture.row.hexRow().isVisible());
        QVERIFY(!fixture.row.colorPanelBox().isVisible());

        fixture.choose(PaintKindEntry::linear);
        // The solid colour becomes the stop at 0, #38BDF8 is added at 1, and the line runs from
        // corner to corner.
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient({{"#FF0000", 0}, {"#38BDF8", 1}},
                                                                            {0, 0}, {1, 1})));
        QCOMPARE(fixture.row.kindName().text(), QString("Linear"));
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#FF0000"));
        QVERIFY(fixture.row.linearEditor().isVisible());
        // A gradient has more than one colour, so the header's single hex field gives way to the
        // gradient editor.
        QVERIFY(!fixture.row.hexRow().isVisible());

        fixture.choose(PaintKindEntry::radial);
        QCOMPARE(fixture.row.kindName().text(), QString("Radial"));
        QVERIFY(fixture.row.radialEditor().isVisible());
        QVERIFY(!fixture.row.linearEditor().isVisible());

        fixture.choose(PaintKindEntry::removePaint);
        // Removing leaves no paint at all, not a transparent one. Done from the menu it also
        // closes the panel, while the remove button leaves the panel open.
        QCOMPARE(fixture.fill(), std::nullopt);
        QCOMPARE(fixture.row.kindName().text(), QString("None"));
        QVERIFY(!fixture.row.colorPanelBox().isVisible());
        QVERIFY(!fixture.row.removeButton().isVisible());
        QVERIFY(fixture.row.noPaintLabel().isVisible());
        QCOMPARE(fixture.row.noPaintLabel().text(), QString("No paint"));
    }

    void theHeaderHasItsSizesAndTooltips() {
        FillRowFixture fixture(Paint::solid("#FF0000"));
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(fixture.row.swatchButton().size(), QSize(32, 28));
        QCOMPARE(fixture.row.swatchButton().toolTip(), QString("Edit color"));
        QCOMPARE(fixture.row.removeButton().toolTip(), QString("Remove paint"));
        QCOMPARE(fixture.row.label().width(), 50);
        QCOMPARE(fixture.row.hexField().placeholderText(), QString("Hex"));
        QCOMPARE(fixture.row.kindAction(PaintKindEntry::removePaint).text(), QString("Remove paint"));
        // The editors line up with the swatch.
        QCOMPARE(fixture.row.hexField().mapTo(&fixture.row, QPoint()).x(),
                 fixture.row.swatchButton().mapTo(&fixture.row, QPoint()).x());
    }

    void theSwatchTogglesThePanelAndTheRemoveButtonLeavesItOpen() {
        FillRowFixture fixture(std::nullopt);
        QVERIFY(fixture.workspace.host.showActive());
        QVERIFY(fixture.row.noPaintLabel().isVisible());
        // Without a paint there is nothing to edit, so this click does two things: it stores the
        // default #344054 and opens the panel.
        fixture.click(fixture.row.swatchButton());
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::solid("#344054")));
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        fixture.click(fixture.row.swatchButton());
        QVERIFY(!fixture.row.colorPanelBox().isVisible());

        // The panel was closed by the click before, so this one opens it again, ready for the
        // remove button.
        fixture.click(fixture.row.swatchButton());
        fixture.click(fixture.row.removeButton());
        QCOMPARE(fixture.fill(), std::nullopt);
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        // The fill is gone, but the open panel still offers a colour: the default that the next
        // click on the swatch would store.
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#344054"));
        // The same double effect with the panel already open: the default paint is stored again
        // and the panel toggles to closed.
        fixture.click(fixture.row.swatchButton());
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::solid("#344054")));
        QVERIFY(!fixture.row.colorPanelBox().isVisible());
    }

    void theHexFieldStoresEachKeystrokeTrimmed() {
        FillRowFixture fixture(Paint::solid("#FF0000"));
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(fixture.row.hexField().text(), QString("#FF0000"));
        test_support::typeOver(fixture.row.hexField(), " #ff0000 ");
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::solid("#ff0000")));

        // With everything selected, the first key replaces the old text instead of adding to it.
        fixture.row.hexField().selectAll();
        std::vector<std::optional<Paint>> stored;
        // The fill is read right after each key, with no settle() between, so the store has to
        // happen within the key event. Unfinished text such as "#2" is stored as it stands and not
        // held back until it forms a colour.
        for (const char* key : {"#", "2", "5"}) {
            QTest::keyClicks(&fixture.row.hexField(), QString::fromLatin1(key));
            stored.push_back(fixture.fill());
        }
        QCOMPARE(stored, (std::vector<std::optional<Paint>>{Paint::solid("#"), Paint::solid("#2"),
                                                            Paint::solid("#25")}));

        // Empty text is not stored as an empty colour: it removes the paint, and the hex row gives
        // way to the label.
        test_support::typeOver(fixture.row.hexField(), "");
        test_support::settle();
        QCOMPARE(fixture.fill(), std::nullopt);
        QVERIFY(fixture.row.noPaintLabel().isVisible());
        QVERIFY(!fixture.row.hexRow().isVisible());
    }

    void aGradientShowsSortedStopsAndThePanelEditsTheSelectedOne() {
        // The stops are stored out of order on purpose, 0.8 before 0.2. The editor sorts them, so
        // index 0 means the blue stop at 0.2, and that is the one the panel opens on.
        FillRowFixture fixture(Paint::radialGradient({{"#FF0000", 0.8}, {"#0000FF", 0.2}}, {0.5, 0.5}, 0.75));
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(rampStops(fixture.row.radialEditor()), (RowStops{{"#0000FF", 0.2}, {"#FF0000", 0.8}}));
        fixture.click(fixture.row.swatchButton());
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#0000FF"));

        // The next line pins the colour of this swatch, so a rearranged palette fails there and
        // not in the harder to read comparison of fills.
        ColorSwatchButton& picked = *fixture.row.colorPanel().swatches().at(4);
        QCOMPARE(picked.color(), ColorValue("#EF4444"));
        fixture.click(picked);
        // The edit replaces the colour at sorted index 0 and keeps its position 0.2. It also
        // writes the stops back in sorted order.
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::radialGradient(
                                     {{"#EF4444", 0.2}, {"#FF0000", 0.8}}, {0.5, 0.5}, 0.75)));

        // Selecting the second stop in the editor moves the panel to it.
        fixture.click(*fixture.row.radialEditor().ramp().handles().at(1));
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{1});
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#FF0000"));
    }

    void aSingleStopShowsAsTwoWhileTheSwatchDrawsItAsStored() {
        // The editor needs two ends to work with, so it shows the lone stop at 0 instead of 0.4
        // and adds #38BDF8 at 1.
        const Paint single = Paint::linearGradient({{"#000000", 0.4}}, {0, 0}, {1, 1});
        FillRowFixture fixture(single);
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(rampStops(fixture.row.linearEditor()), (RowStops{{"#000000", 0}, {"#38BDF8", 1}}));
        QCOMPARE(fixture.row.swatchButton().swatch().paint(), std::optional<Paint>(single));
        // The filled-up stops exist in the editor alone: showing a paint must not change the
        // document.
        QCOMPARE(fixture.fill(), std::optional<Paint>(single));
    }

    void removingStopsLowersTheIndexAndTheRadiusHasAFloor() {
        FillRowFixture fixture(Paint::linearGradient(
            {{"#000000", 0}, {"#111111", 0.3}, {"#222222", 0.6}, {"#333333", 1}}, {0, 0}, {1, 1}));
        QVERIFY(fixture.workspace.host.showActive());
        // Selects the last of the four stops, so every removal takes away the end of the list and
        // the index has to follow.
        fixture.click(*fixture.row.linearEditor().ramp().handles().at(3));
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{3});
        // Index 3 removes #333333 and leaves three stops, so the selection drops to 2. Removing
        // #222222 there leaves two stops and index 1, still a valid stop.
        fixture.click(fixture.row.linearEditor().removeButton());
        fixture.click(fixture.row.linearEditor().removeButton());
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{1});
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient(
                                     {{"#000000", 0}, {"#111111", 0.3}}, {0, 0}, {1, 1})));
        // The first direction button runs the line from left to right at half height. It changes
        // the two end points and leaves the stops alone.
        fixture.click(*fixture.row.linearEditor().directionButtons().at(0));
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient(
                                     {{"#000000", 0}, {"#111111", 0.3}}, {0, 0.5}, {1, 0.5})));

        // Changing the kind rebuilds the stops: #000000 stays at 0, #111111 is dropped and #0F172A
        // comes in at 1. The selection goes back to 0 along with it.
        fixture.choose(PaintKindEntry::radial);
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{0});
        // The third radial field is the radius. A typed 0 is stored as 0.01, so the gradient never
        // shrinks to nothing.
        test_support::commitTyped(fixture.row.radialEditor().radialFields()[2]->lineEdit(), "0");
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::radialGradient({{"#000000", 0}, {"#0F172A", 1}},
                                                                            {0.5, 0.5}, 0.01)));
    }
    // Every hex field follows the document as the number fields do: leaving it shows the colour as stored,
    // a change of the document reaches it while nothing is typed, and Ctrl+Z / Ctrl+Shift+Z with nothing
    // typed are the document's undo and redo, not the field's own.
    void everyHexFieldShowsTheStoredColourOnceNotBeingEdited() {
        for (const HexFieldCase& hex : hexFieldCases) {
            // Fill, stroke and shadow are all set, so each of the four fields has a colour to show
            // whichever case runs.
            StyleProperties style = test_support::plainStyle(
                Paint::solid("#FF0000"),
                Paint::linearGradient({{"#0000FF", 0}, {"#00FF00", 1}}, {0, 0}, {1, 1}));
            style.effects = {StyleEffect{.kind = StyleEffect::Kind::shadow, .color = "#000000"}};
            AppearanceOnPanelWorkspace workspace("badge", style);
            EditorSession& session = workspace.session();
            // The actions belong to the host and end with it. They stand in for the undo and redo
            // shortcuts of an application window.
            auto* undo = new QAction(&workspace.host);
            undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
            connect(undo, &QAction::triggered, &workspace.host, [&session] { session.undo(); });
            auto* redo = new QAction(&workspace.host);
            redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
            connect(redo, &QAction::triggered, &workspace.host, [&session] { session.redo(); });
            // A shortcut works only while its action is attached to a widget. A plain QLineEdit
            // would claim these keys for its own undo history, so they reach the actions only if
            // the field lets them pass.
            workspace.host.addActions({undo, redo});
            QVERIFY(workspace.host.showActive());
            // Opens the panel of the fill row, because the second case edits a field inside it.
            // The visibility check below would fail for that case otherwise.
            QTest::mouseClick(&workspace.section().fillRow().swatchButton(), Qt::LeftButton);
            test_support::settle();
            ColorHexField& field = hex.field(workspace.section());
            QVERIFY2(field.isVisible(), hex.name);
            const QString before = QString::fromStdString(hex.stored(workspace.style()));

            // One edit, as a paste makes it: the colour rules store it trimmed.
            field.setFocus(Qt::MouseFocusReason);
            field.selectAll();
            // insert() replaces the selection in one go, so the document gets a single change and
            // a single undo brings `before` back.
            field.insert(QStringLiteral(" #00aa00 "));
            test_support::settle();
            const QString edited = QString::fromStdString(hex.stored(workspace.style()));
            QVERIFY2(edited != before, hex.name);
            // While the field has the focus it keeps the spaces as entered, although the document
            // already holds the trimmed colour.
            QCOMPARE(field.text(), QStringLiteral(" #00aa00 "));
            // Leaving the field replaces its text with the stored colour, which drops the spaces.
            workspace.host.elsewhere->setFocus(Qt::TabFocusReason);
            QCOMPARE(field.text(), edited);

            // The field has the focus again but nothing has been typed since, so Ctrl+Z must now
            // reach the document.
            field.setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            test_support::settle();
            QCOMPARE(QString::fromStdString(hex.stored(workspace.style())), before);
            QCOMPARE(field.text(), before);
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            test_support::settle();
            QCOMPARE(field.text(), edited);
            // An empty redo list shows that the key used up the document's own redo and did not
            // just restore text in the field.
            QVERIFY2(!session.canRedo(), hex.name);

            // An undo from elsewhere while the field keeps the focus with nothing typed.
            session.undo();
            test_support::settle();
            QVERIFY(field.hasFocus());
            QCOMPARE(field.text(), before);
        }
    }
};

ZENTIK_QT_TEST(PaintEditorRowTests)

} // namespace zentik

#include "PaintEditorRowTests.moc"

/*
 * Drives the inspector's Appearance section with simulated typing and clicks and checks both ends
 * of an edit: the style stored on the selected node, and what the widgets show or hide. Each test
 * builds its own AppearanceOnPanelWorkspace, which selects a node and may write a style before the
 * window is shown, so no test leans on another's document. Edits run from a field or button
 * through the section to the session, and the tests settle before reading a field's text back. The
 * last tests open the panels together and check that they fit the column, then save pictures.
 */
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/GradientPaintPanel.hpp"
#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"
#include "DesignUI/Inspector/InspectorIntField.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorOptionalNumberField.hpp"
#include "DesignUI/Inspector/PaintEditorRow.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
#include "DesignUI/Inspector/ShadowEditorRow.hpp"
#include "DesignUITests/Qt/AppearanceTesting.hpp"
#include "DesignUITests/Qt/LayoutFitTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

namespace zentik {

namespace {

using test_support::AppearanceOnPanelWorkspace;

// The rows of the section in their order, those shown only.
int rowIndex(const InspectorAppearanceSection& section, const QWidget& row) {
    // indexOf looks in this layout alone, not in nested ones, and gives -1 for a widget it does
    // not hold. A row moved into a child layout would therefore compare as standing before all
    // others.
    return section.layout()->indexOf(&row);
}

// Everything the section can open at once: the fill's colour panel, the stroke's gradient editor (`stroke`)
// and the shadow, with values as long as the fields usually show.
void openEverything(AppearanceOnPanelWorkspace& fixture, const Paint& stroke) {
    StyleProperties style = test_support::plainStyle(Paint::solid("#2563EB80"), stroke);
    style.strokeWidth = 12.5;
    style.cornerRadius = 24;
    style.opacity = 0.85;
    style.fontSize = 32;
    style.fontWeight = 600;
    style.effects = {StyleEffect{.kind = StyleEffect::Kind::shadow,
                                 .color = "#0F172A80",
                                 .x = -12,
                                 .y = 4,
                                 .blur = 12,
                                 .opacity = 0.24}};
    // The style goes in first and is given time to reach the widgets, so the click meets the fill
    // row as laid out for this style. The settle after the click does the same for the opened
    // panel, before a caller measures anything.
    fixture.session().updateSelectedStyle(style);
    test_support::settle();
    // Whether the colour panel is open is the row's own local state and not part of the style, so
    // no style update can open it; it takes a click.
    QTest::mouseClick(&fixture.section().fillRow().swatchButton(), Qt::LeftButton);
    test_support::settle();
}

// Only the colour and x vary; y, blur and opacity are fixed. Comparing an edited shadow with a
// fresh one from here thus also proves that the edit left the other numbers alone.
StyleEffect appearanceShadow(const char* color, double x) {
    return StyleEffect{
        .kind = StyleEffect::Kind::shadow, .color = color, .x = x, .y = 2, .blur = 6, .opacity = 0.5};
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init before and cleanup after it, once
// per row where a slot of the same name ending in _data fills a table.
class AppearanceSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Numbers are typed and compared as text, such as "12.5" and "0.5", so the decimal separator
    // must not depend on the machine: under a locale with a decimal comma those texts would read
    // differently.
    void init() {
        test_support::resetUserDefaults();
        QLocale::setDefault(test_support::englishLocale);
    }
    // The default locale belongs to the whole process. Qt Test calls cleanup after a failed check
    // too, so the English locale does not leak into test classes that run later.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // One section object serves both selections: the reference taken for "title" is still used
    // after "badge" is selected, so the same fill row has to change its label from "Text" to
    // "Fill" in place.
    void aTextNodeShowsTextAndItsSizeAndWeightLast() {
        AppearanceOnPanelWorkspace fixture("title");
        QVERIFY(fixture.host.showActive());
        InspectorAppearanceSection& section = fixture.section();
        QCOMPARE(section.title(), QString("Appearance"));
        QCOMPARE(section.fillRow().label().text(), QString("Text"));
        QCOMPARE(section.strokeRow().label().text(), QString("Stroke"));
        QVERIFY(section.textRow().isVisible());
        // A higher layout index means further down, so this asks for the size and weight row below
        // the shadow row.
        QVERIFY(rowIndex(section, section.textRow()) > rowIndex(section, section.shadowRow()));
        QCOMPARE(section.numberFields()[0]->lineEdit().placeholderText(), QString("Stroke W"));

        fixture.select({"badge"});
        QCOMPARE(section.fillRow().label().text(), QString("Fill"));
        QVERIFY(!section.textRow().isVisible());
    }

    // An emptied field means no value, which is not the same as zero: the optional in the style is
    // reset. The weight 17 shows that the field takes whole numbers beyond the customary steps of
    // a hundred.
    void sizeAndWeightCommitAbsentValuesWhenEmptied() {
        AppearanceOnPanelWorkspace fixture("title");
        QVERIFY(fixture.host.showActive());
        InspectorAppearanceSection& section = fixture.section();
        QCOMPARE(fixture.style().fontSize, std::optional<double>(24));
        QCOMPARE(section.fontSizeField().lineEdit().text(), QString("24"));

        test_support::commitTyped(section.fontWeightField().lineEdit(), "17");
        QCOMPARE(fixture.style().fontWeight, std::optional<std::int64_t>(17));
        test_support::commitTyped(section.fontSizeField().lineEdit(), "");
        QCOMPARE(fixture.style().fontSize, std::nullopt);
        // Once the section has caught up with the stored style, an absent size must read as empty
        // text and not fall back to the earlier 24.
        test_support::settle();
        QCOMPARE(section.fontSizeField().lineEdit().text(), QString());
        test_support::commitTyped(section.fontWeightField().lineEdit(), "");
        QCOMPARE(fixture.style().fontWeight, std::nullopt);
    }

    // The fields are addressed by position: 0 is the stroke width, 1 the corner radius and 2 the
    // opacity. A refused number is not moved to the nearest allowed one; after 50 is typed the
    // stored opacity is still the 0.5 from before.
    void numbersAreStoredAsTypedWithoutClamping() {
        AppearanceOnPanelWorkspace fixture("badge");
        QVERIFY(fixture.host.showActive());
        const std::array<InspectorNumberField*, 3>& fields = fixture.section().numberFields();
        test_support::commitTyped(fields[2]->lineEdit(), "0.5");
        QCOMPARE(fixture.style().opacity, 0.5);
        // The section hands 50 and -2 on as typed; the session's value rules refuse them.
        const double strokeWidth = fixture.style().strokeWidth;
        test_support::commitTyped(fields[2]->lineEdit(), "50");
        QCOMPARE(fixture.style().opacity, 0.5);
        test_support::commitTyped(fields[0]->lineEdit(), "-2");
        QCOMPARE(fixture.style().strokeWidth, strokeWidth);
        test_support::commitTyped(fields[1]->lineEdit(), "12.5");
        QCOMPARE(fixture.style().cornerRadius, 12.5);
        // The field last held the refused 50. After settling it must show the stored value again,
        // so what is on screen and what is in the document agree.
        test_support::settle();
        QCOMPARE(fields[2]->lineEdit().text(), QString("0.5"));
    }

    // The row edits a single shadow although a style can hold several. It shows the first entry,
    // and the first edit writes a list of just that one: x goes from 1 to 7 on #111111, and
    // #222222 is dropped.
    void twoShadowsShowTheFirstAndAnEditLeavesOne() {
        StyleProperties style = test_support::plainStyle();
        style.effects = {appearanceShadow("#111111", 1), appearanceShadow("#222222", 2)};
        AppearanceOnPanelWorkspace fixture("badge", style);
        QVERIFY(fixture.host.showActive());
        ShadowEditorRow& shadow = fixture.section().shadowRow();
        QVERIFY(shadow.toggle().isChecked());
        QCOMPARE(shadow.hexField().text(), QString("#111111"));
        QCOMPARE(shadow.numberField(ShadowNumber::x).lineEdit().text(), QString("1"));

        test_support::commitTyped(shadow.numberField(ShadowNumber::x).lineEdit(), "7");
        QCOMPARE(fixture.style().effects, (std::vector<StyleEffect>{appearanceShadow("#111111", 7)}));

        // Removing the shadow stores an empty list.
        fixture.session().updateSelectedStyle(style);
        // The edit above left one shadow, so the style with two is put back before the toggle is
        // clicked. The click then has to clear both entries, and it needs the toggle to be checked
        // again first.
        test_support::settle();
        QTest::mouseClick(&shadow.toggle(), Qt::LeftButton);
        QCOMPARE(fixture.style().effects, std::vector<StyleEffect>{});
    }

    void removingTheFillKeepsTheStrokeAndTheNumbers() {
        StyleProperties style = test_support::plainStyle(Paint::solid("#FF0000"), Paint::solid("#00FF00"));
        style.strokeWidth = 3;
        style.cornerRadius = 4;
        style.opacity = 0.8;
        style.effects = {appearanceShadow("#111111", 1)};
        AppearanceOnPanelWorkspace fixture("badge", style);
        QVERIFY(fixture.host.showActive());
        QTest::mouseClick(&fixture.section().fillRow().removeButton(), Qt::LeftButton);
        // The expected style is a copy of the starting one with the fill alone taken out, so
        // comparing whole styles also catches a stray change to the stroke, the numbers or the
        // shadow.
        StyleProperties expected = style;
        expected.fill.reset();
        QCOMPARE(fixture.style(), expected);
        // One undo step restores it.
        fixture.session().undo();
        QCOMPARE(fixture.style(), style);
    }

    // The row widget is shared by the nodes, and its open panel belongs to the row. Going straight
    // from "badge" to "dot" keeps the row on screen and the panel open.
    void aPaintRowKeepsItsStateAcrossNodesUntilItLeavesTheScreen() {
        AppearanceOnPanelWorkspace fixture("badge", test_support::plainStyle(Paint::solid("#FF0000")));
        QVERIFY(fixture.host.showActive());
        PaintEditorRow& fill = fixture.section().fillRow();
        QTest::mouseClick(&fill.swatchButton(), Qt::LeftButton);
        QVERIFY(fill.colorPanelBox().isVisible());

        fixture.select({"dot"});
        QVERIFY(fill.localState().isColorPanelOpen);
        QVERIFY(fill.colorPanelBox().isVisible());

        // An empty selection takes the row off the screen, which drops its local state. Selecting
        // "badge" again must bring the row back with its panel closed, although this is the node
        // it was opened on.
        fixture.select({});
        fixture.select({"badge"});
        QVERIFY(!fill.localState().isColorPanelOpen);
        QVERIFY(!fill.colorPanelBox().isVisible());
    }

    void aRefusedEditChangesNothing() {
        AppearanceOnPanelWorkspace fixture("badge", test_support::plainStyle(Paint::solid("#FF0000")));
        QVERIFY(fixture.host.showActive());
        // The node is gone before the section hears of it: the session refuses, the section drops the
        // refusal.
        fixture.session().deleteSelection();
        // The copy is taken after the deletion, so the comparison judges the click alone. No
        // settle may come between the two: it would let the section learn of the deletion, and the
        // refusal would no longer be reached.
        const DesignDocument afterDeletion = fixture.session().document();
        QTest::mouseClick(&fixture.section().fillRow().removeButton(), Qt::LeftButton);
        QVERIFY(fixture.session().document() == afterDeletion);
    }

    // Linear and radial strokes bring up different gradient editors, so both are tried at 300, the
    // width the fixture starts with, and one of each at a wider column.
    void everyControlFitsTheColumn_data() {
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<bool>("radialStroke");
        QTest::newRow("linear at 300") << 300 << false;
        QTest::newRow("radial at 300") << 300 << true;
        QTest::newRow("linear at 340") << 340 << false;
        QTest::newRow("radial at 520") << 520 << true;
    }

    void everyControlFitsTheColumn() {
        QFETCH(int, columnWidth);
        QFETCH(bool, radialStroke);
        const std::vector<GradientStop> stops{{"#F97316", 0}, {"#8B5CF6", 0.5}, {"#0F172AFF", 1}};
        const Paint stroke = radialStroke ? Paint::radialGradient(stops, {0.5, 0.5}, 0.75)
                                          : Paint::linearGradient(stops, {0, 0}, {1, 1});
        AppearanceOnPanelWorkspace fixture("title");
        // Only the width is replaced; the height stays at the fixture's 1400, which leaves room
        // for the open panels. Resizing before the window is shown makes the first layout use the
        // tested width.
        fixture.host.resize(columnWidth, fixture.host.height());
        QVERIFY(fixture.host.showActive());
        openEverything(fixture, stroke);
        InspectorAppearanceSection& section = fixture.section();
        QVERIFY(section.fillRow().colorPanelBox().isVisible());
        QVERIFY(section.shadowRow().colorRow().isVisible());
        const QScrollArea& scroll = fixture.inspector->scrollArea();
        // A control too wide for the column would push the scroll area's content beyond its
        // viewport. Equal widths mean nothing is cut off at the side or needs sideways scrolling.
        QCOMPARE(scroll.widget()->width(), scroll.viewport()->width());
        test_support::verifyEverythingFits(section);
    }

    void pictureOfATextNode() {
        StyleProperties style = test_support::plainStyle(
            Paint::solid("#2563EB"), Paint::linearGradient({{"#F97316", 0}, {"#8B5CF6", 1}}, {0, 0}, {1, 1}));
        style.strokeWidth = 2;
        style.fontSize = 32;
        style.fontWeight = 600;
        style.effects = {StyleEffect{.kind = StyleEffect::Kind::shadow,
                                     .color = "#000000",
                                     .x = 0,
                                     .y = 4,
                                     .blur = 12,
                                     .opacity = 0.24}};
        AppearanceOnPanelWorkspace fixture("title", style);
        QVERIFY(fixture.host.showActive());
        InspectorAppearanceSection& section = fixture.section();
        QTest::mouseClick(&section.fillRow().swatchButton(), Qt::LeftButton);
        test_support::settle();
        QVERIFY(section.fillRow().colorPanelBox().isVisible());
        QVERIFY(section.strokeRow().linearEditor().isVisible());
        QVERIFY(section.shadowRow().colorRow().isVisible());
        // Everything open, the section still fits the work column.
        const QScrollArea& scroll = fixture.inspector->scrollArea();
        QCOMPARE(scroll.widget()->width(), scroll.viewport()->width());
        QVERIFY(test_support::saveScreenshot(section, QStringLiteral("appearance")));
        // The panels stay open through the resize, so the second picture shows the same state at
        // 340. Settling first lets the layout reach the new width before the picture is taken.
        fixture.host.resize(340, fixture.host.height());
        test_support::settle();
        QVERIFY(test_support::saveScreenshot(section, QStringLiteral("appearance-340")));
    }
};

// Because the class declares Q_OBJECT in a .cpp file, its generated .moc has to be included below,
// after the class definition, or the meta-object code is missing at link time.
ZENTIK_QT_TEST(AppearanceSectionTests)

} // namespace zentik

#include "AppearanceSectionTests.moc"

#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/ColorSwatchButton.hpp"
#include "DesignUI/Inspector/GradientPaintPanel.hpp"
#include "DesignUI/Inspector/GradientRampEditor.hpp"
#include "DesignUI/Inspector/GradientStopHandle.hpp"
#include "DesignUI/Inspector/InlineColorPanel.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/PaintEditorRow.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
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
    AppearanceOnPanelWorkspace workspace;
    PaintEditorRow& row;

    explicit FillRowFixture(std::optional<Paint> fill)
        : workspace("badge", test_support::plainStyle(std::move(fill))), row(workspace.section().fillRow()) {}

    std::optional<Paint> fill() { return workspace.style().fill; }
    void click(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton);
        test_support::settle();
    }
    void choose(PaintKindEntry entry) {
        row.kindAction(entry).trigger();
        test_support::settle();
    }
};

RowStops rampStops(const GradientPaintPanel& editor) {
    RowStops stops;
    for (const GradientStopHandle* handle : editor.ramp().handles()) {
        stops.push_back(handle->stop());
    }
    return stops;
}

} // namespace

class PaintEditorRowTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QLocale::setDefault(test_support::englishLocale);
    }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void theKindMenuRebuildsThePaintAndOpensThePanel() {
        FillRowFixture fixture(Paint::solid("#FF0000"));
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(fixture.row.kindName().text(), QString("Solid"));
        QVERIFY(fixture.row.hexRow().isVisible());
        QVERIFY(!fixture.row.colorPanelBox().isVisible());

        fixture.choose(PaintKindEntry::linear);
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient({{"#FF0000", 0}, {"#38BDF8", 1}},
                                                                            {0, 0}, {1, 1})));
        QCOMPARE(fixture.row.kindName().text(), QString("Linear"));
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#FF0000"));
        QVERIFY(fixture.row.linearEditor().isVisible());
        QVERIFY(!fixture.row.hexRow().isVisible());

        fixture.choose(PaintKindEntry::radial);
        QCOMPARE(fixture.row.kindName().text(), QString("Radial"));
        QVERIFY(fixture.row.radialEditor().isVisible());
        QVERIFY(!fixture.row.linearEditor().isVisible());

        fixture.choose(PaintKindEntry::removePaint);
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
        fixture.click(fixture.row.swatchButton());
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::solid("#344054")));
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        fixture.click(fixture.row.swatchButton());
        QVERIFY(!fixture.row.colorPanelBox().isVisible());

        fixture.click(fixture.row.swatchButton());
        fixture.click(fixture.row.removeButton());
        QCOMPARE(fixture.fill(), std::nullopt);
        QVERIFY(fixture.row.colorPanelBox().isVisible());
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#344054"));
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

        fixture.row.hexField().selectAll();
        std::vector<std::optional<Paint>> stored;
        for (const char* key : {"#", "2", "5"}) {
            QTest::keyClicks(&fixture.row.hexField(), QString::fromLatin1(key));
            stored.push_back(fixture.fill());
        }
        QCOMPARE(stored, (std::vector<std::optional<Paint>>{Paint::solid("#"), Paint::solid("#2"),
                                                            Paint::solid("#25")}));

        test_support::typeOver(fixture.row.hexField(), "");
        test_support::settle();
        QCOMPARE(fixture.fill(), std::nullopt);
        QVERIFY(fixture.row.noPaintLabel().isVisible());
        QVERIFY(!fixture.row.hexRow().isVisible());
    }

    void aGradientShowsSortedStopsAndThePanelEditsTheSelectedOne() {
        FillRowFixture fixture(Paint::radialGradient({{"#FF0000", 0.8}, {"#0000FF", 0.2}}, {0.5, 0.5}, 0.75));
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(rampStops(fixture.row.radialEditor()), (RowStops{{"#0000FF", 0.2}, {"#FF0000", 0.8}}));
        fixture.click(fixture.row.swatchButton());
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#0000FF"));

        ColorSwatchButton& picked = *fixture.row.colorPanel().swatches().at(4);
        QCOMPARE(picked.color(), ColorValue("#EF4444"));
        fixture.click(picked);
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::radialGradient(
                                     {{"#EF4444", 0.2}, {"#FF0000", 0.8}}, {0.5, 0.5}, 0.75)));

        // Selecting the second stop in the editor moves the panel to it.
        fixture.click(*fixture.row.radialEditor().ramp().handles().at(1));
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{1});
        QCOMPARE(fixture.row.colorPanel().hexField().text(), QString("#FF0000"));
    }

    void aSingleStopShowsAsTwoWhileTheSwatchDrawsItAsStored() {
        const Paint single = Paint::linearGradient({{"#000000", 0.4}}, {0, 0}, {1, 1});
        FillRowFixture fixture(single);
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(rampStops(fixture.row.linearEditor()), (RowStops{{"#000000", 0}, {"#38BDF8", 1}}));
        QCOMPARE(fixture.row.swatchButton().swatch().paint(), std::optional<Paint>(single));
        QCOMPARE(fixture.fill(), std::optional<Paint>(single));
    }

    void removingStopsLowersTheIndexAndTheRadiusHasAFloor() {
        FillRowFixture fixture(Paint::linearGradient(
            {{"#000000", 0}, {"#111111", 0.3}, {"#222222", 0.6}, {"#333333", 1}}, {0, 0}, {1, 1}));
        QVERIFY(fixture.workspace.host.showActive());
        fixture.click(*fixture.row.linearEditor().ramp().handles().at(3));
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{3});
        fixture.click(fixture.row.linearEditor().removeButton());
        fixture.click(fixture.row.linearEditor().removeButton());
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{1});
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient(
                                     {{"#000000", 0}, {"#111111", 0.3}}, {0, 0}, {1, 1})));
        fixture.click(*fixture.row.linearEditor().directionButtons().at(0));
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::linearGradient(
                                     {{"#000000", 0}, {"#111111", 0.3}}, {0, 0.5}, {1, 0.5})));

        fixture.choose(PaintKindEntry::radial);
        QCOMPARE(fixture.row.localState().selectedStopIndex, std::size_t{0});
        test_support::commitTyped(fixture.row.radialEditor().radialFields()[2]->lineEdit(), "0");
        QCOMPARE(fixture.fill(), std::optional<Paint>(Paint::radialGradient({{"#000000", 0}, {"#0F172A", 1}},
                                                                            {0.5, 0.5}, 0.01)));
    }
};

ZENTIK_QT_TEST(PaintEditorRowTests)

} // namespace zentik

#include "PaintEditorRowTests.moc"

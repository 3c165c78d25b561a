/*
 * Drives the shadow row of the appearance section through its widgets and compares the effects
 * that end up in the element's style. A test builds a ShadowRowFixture, shows its host, then
 * clicks, types or picks a colour and reads the outcome through effects(). In place of a colour
 * dialog, the workspace's chooser gives the answer set by pick() and records the colour it was
 * opened with. Locale and user defaults are shared by the whole process, so init sets them before
 * a test and cleanup puts the system locale back.
 */
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/PaintSwatchButton.hpp"
#include "DesignUI/Inspector/ShadowEditorRow.hpp"
#include "DesignUITests/Qt/AppearanceTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QCheckBox>
#include <QTest>

#include <vector>

namespace zentik {

namespace {

using test_support::AppearanceOnPanelWorkspace;

StyleEffect shadowEffect(const char* color, double x, double y, double blur, double opacity) {
    return StyleEffect{
        .kind = StyleEffect::Kind::shadow, .color = color, .x = x, .y = y, .blur = blur, .opacity = opacity};
}

// The badge's shadow row, over a shadow set first (none: no effects).
struct ShadowRowFixture {
    AppearanceOnPanelWorkspace workspace;
    // Refers to a row inside `workspace`, so `workspace` must stay declared above it: members are
    // initialised in declaration order.
    ShadowEditorRow& row;

    explicit ShadowRowFixture(std::optional<StyleEffect> shadow)
        : workspace("badge", styleWith(std::move(shadow))), row(workspace.section().shadowRow()) {}

    // Static because it runs in the constructor's initialiser list, before the members exist.
    static StyleProperties styleWith(std::optional<StyleEffect> shadow) {
        StyleProperties style = test_support::plainStyle();
        if (shadow) {
            style.effects = {*shadow};
        }
        return style;
    }
    std::vector<StyleEffect> effects() { return workspace.style().effects; }
    void clickToggle() {
        QTest::mouseClick(&row.toggle(), Qt::LeftButton);
        test_support::settle();
    }
    // The answer must be in place before the click, since the click opens the chooser. nullopt
    // stands for a dialog closed without a colour.
    void pick(std::optional<QColor> answer) {
        workspace.colorChooser->answer = answer;
        QTest::mouseClick(&row.colorWell(), Qt::LeftButton);
        test_support::settle();
    }
};

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup called around each one. As the
// class is declared in a source file, the .moc include at the end supplies its meta-object code.
class ShadowEditorTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        // The tests type and compare numbers with a decimal point, such as 0.24 and -1.5. A
        // default locale with a decimal comma would read and show them differently.
        QLocale::setDefault(test_support::englishLocale);
    }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void switchingOnWritesTheDefaultShadowAndOffDropsIt() {
        ShadowRowFixture fixture(std::nullopt);
        QVERIFY(fixture.workspace.host.showActive());
        QCOMPARE(fixture.row.toggle().text(), QString("Shadow"));
        QVERIFY(!fixture.row.toggle().isChecked());
        QVERIFY(!fixture.row.colorRow().isVisible());
        QVERIFY(!fixture.row.offsetRow().isVisible());

        fixture.clickToggle();
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#000000", 0, 4, 12, 0.24)}));
        QVERIFY(fixture.row.colorRow().isVisible());
        QCOMPARE(fixture.row.hexField().text(), QString("#000000"));
        QCOMPARE(fixture.row.hexField().placeholderText(), QString("Color"));
        QCOMPARE(fixture.row.numberField(ShadowNumber::opacity).lineEdit().text(), QString("0.24"));
        QCOMPARE(fixture.row.numberField(ShadowNumber::x).lineEdit().text(), QString("0"));
        QCOMPARE(fixture.row.numberField(ShadowNumber::y).lineEdit().text(), QString("4"));
        QCOMPARE(fixture.row.numberField(ShadowNumber::blur).lineEdit().text(), QString("12"));
        QCOMPARE(fixture.row.shownColor(), QColor(0, 0, 0));
        QCOMPARE(fixture.row.colorWell().width(), 32);

        // y becomes 9 before the shadow is switched off, so the last check shows that switching on
        // again starts from the defaults (y is 4) and not from the values last used.
        test_support::commitTyped(fixture.row.numberField(ShadowNumber::y).lineEdit(), "9");
        fixture.clickToggle();
        QCOMPARE(fixture.effects(), std::vector<StyleEffect>{});
        QVERIFY(!fixture.row.colorRow().isVisible());
        fixture.clickToggle();
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#000000", 0, 4, 12, 0.24)}));
    }

    void theColorDialogWritesTheAcceptedColorOnce() {
        ShadowRowFixture fixture(shadowEffect("#000000", 0, 4, 12, 0.24));
        QVERIFY(fixture.workspace.host.showActive());
        // An alpha of 0.5 becomes 128 of 255, which is 80 in hex and stands after the red, green
        // and blue digits. The shadow's own opacity stays at 0.24.
        fixture.pick(QColor::fromRgbF(1, 0, 0, 0.5));
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#FF000080", 0, 4, 12, 0.24)}));
        QCOMPARE(fixture.workspace.colorChooser->openedWith.back(), QColor(0, 0, 0));

        // A fully opaque colour is written with six digits, without FF for its alpha.
        fixture.pick(QColor::fromRgbF(1, 0, 0, 1));
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#FF0000", 0, 4, 12, 0.24)}));
        // The dialog opens on the shadow's colour as it stands.
        QCOMPARE(fixture.workspace.colorChooser->openedWith.back(), QColor(255, 0, 0, 128));

        // The whole document is compared, so a cancelled dialog may change nothing at all. The
        // chooser was still opened, which makes three openings for three picks.
        const DesignDocument before = fixture.workspace.session().document();
        fixture.pick(std::nullopt);
        QVERIFY(fixture.workspace.session().document() == before);
        QCOMPARE(fixture.workspace.colorChooser->openedWith.size(), std::size_t{3});
    }

    void theHexFieldStoresItsTextUnchecked() {
        ShadowRowFixture fixture(shadowEffect("#000000", 0, 4, 12, 0.24));
        QVERIFY(fixture.workspace.host.showActive());
        // The spaces around the text are dropped, but no # is added and the letters keep their
        // case. The row still reads the stored text as red.
        test_support::typeOver(fixture.row.hexField(), " ff0000 ");
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("ff0000", 0, 4, 12, 0.24)}));
        QCOMPARE(fixture.row.shownColor(), QColor(255, 0, 0));

        test_support::typeOver(fixture.row.hexField(), "");
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("", 0, 4, 12, 0.24)}));
        QCOMPARE(fixture.row.shownColor().alpha(), 0);
        // The effect itself is still there, so the colour row stays visible even though the shown
        // colour has alpha 0.
        QVERIFY(fixture.row.colorRow().isVisible());
    }

    void numbersAreStoredAsCommitted() {
        ShadowRowFixture fixture(shadowEffect("#000000", 0, 4, 12, 0.24));
        QVERIFY(fixture.workspace.host.showActive());
        // Values outside the usual ranges are kept as typed: the blur stays -3 and the opacity 2.
        // Each commit changes its own field, so y remains 4.
        test_support::commitTyped(fixture.row.numberField(ShadowNumber::blur).lineEdit(), "-3");
        test_support::commitTyped(fixture.row.numberField(ShadowNumber::opacity).lineEdit(), "2");
        test_support::commitTyped(fixture.row.numberField(ShadowNumber::x).lineEdit(), "-1.5");
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#000000", -1.5, 4, -3, 2)}));
        // Text that reads as no number writes nothing.
        test_support::commitTyped(fixture.row.numberField(ShadowNumber::y).lineEdit(), "inf");
        QCOMPARE(fixture.effects(), (std::vector<StyleEffect>{shadowEffect("#000000", -1.5, 4, -3, 2)}));
    }
};

ZENTIK_QT_TEST(ShadowEditorTests)

} // namespace zentik

#include "ShadowEditorTests.moc"

/*
 * Exercises the small widgets of the editor's header, titlebar and side columns, by sending them
 * mouse clicks and by reading pixels from pictures of them. The click tests show the widget and
 * wait until its window is exposed before they press anything. The pixel tests need no window:
 * they render the widget over a backdrop whose colour would give away an unpainted spot, then
 * compare chosen pixels with colours composited from the theme or written out here. Each test
 * builds its own widgets, so the tests share no state and may run in any order.
 */
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/ChromeTestSupport.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QImage>
#include <QTest>

#include <vector>

namespace zentik {

namespace {

// How far the darkest pixel of the image is from white, 0...255.
int darkestInk(const QImage& image) {
    // The lowest channel of a pixel decides, so a strongly coloured pixel counts as much as a
    // black one: pure red (255, 0, 0) gives 255 - 0 = 255. White gives 0, and so does an image
    // without pixels.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ink = std::max(ink, 255 - std::min({pixel.red(), pixel.green(), pixel.blue()}));
        }
    }
    return ink;
}

// Stops at the first match. Opacity plays no part in the comparison, so the image should be
// rendered over an opaque backdrop first.
bool hasPixelNear(const QImage& image, const QColor& color, int tolerance) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test_support::colorsMatch(image.pixelColor(x, y), color, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot whose name ends in `_data` fills
// the table for the slot of the same name, which then runs once per row. A new row's values must
// follow the order and types of the `addColumn` calls.
class ChromePrimitivesTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void headerIconButtonCallsItsActionOnlyWhileEnabled() {
        for (const bool enabled : {false, true}) {
            int calls = 0;
            HeaderIconButton button("arrow.counterclockwise", QStringLiteral("Undo"), enabled, false,
                                    [&calls] { ++calls; });
            button.show();
            QVERIFY(QTest::qWaitForWindowExposed(&button));
            // The click lands near the corner, not on the centre, so the button has to respond
            // over its whole 24 by 24 square and not just where the icon is.
            QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
            QCOMPARE(calls, enabled ? 1 : 0);
            QCOMPARE(button.toolTip(), QStringLiteral("Undo"));
            QCOMPARE(button.accessibleName(), QStringLiteral("Undo"));
            QCOMPARE(button.size(), QSize(24, 24));
        }
    }

    void disabledHeaderIconButtonIsDrawnAtTheDisabledOpacity() {
        QWidget host;
        applyEditorTheme(host, DesignEditorTheme{ColorScheme::light});
        // Both buttons are children of the host that carries the theme and differ only in the
        // enabled flag, so a difference in ink comes from that flag alone.
        HeaderIconButton enabled("square", QStringLiteral("Square"), true, false, nullptr, &host);
        HeaderIconButton disabled("square", QStringLiteral("Square"), false, false, nullptr, &host);
        const int enabledInk = darkestInk(test_support::renderedOver(enabled, Qt::white));
        const int disabledInk = darkestInk(test_support::renderedOver(disabled, Qt::white));
        // Guards the comparison below: if nothing were drawn, both inks would be 0 and the ratio
        // would hold trivially.
        QVERIFY(enabledInk > 100);
        // Over white, ink shrinks in proportion to opacity, so the disabled ink should be the
        // enabled ink times the opacity. With an ink of 200 and an opacity of 0.4, say, 80 is
        // expected and 77 to 83 pass; the margin absorbs rounding.
        QVERIFY2(std::abs(disabledInk - enabledInk * SymbolIcons::disabledOpacity) <= 3,
                 qPrintable(QStringLiteral("enabled %1, disabled %2").arg(enabledInk).arg(disabledInk)));
    }

    void selectedHeaderIconButtonShowsTheAccent() {
        QWidget host;
        const DesignEditorTheme theme{ColorScheme::dark};
        applyEditorTheme(host, theme);
        HeaderIconButton plain("square", QStringLiteral("Square"), true, false, nullptr, &host);
        HeaderIconButton selected("square", QStringLiteral("Square"), true, true, nullptr, &host);
        const QColor accent = toQColor(theme.accent());
        // The plain button is the control: were the accent found here too, finding it in the
        // selected button would prove nothing.
        QVERIFY(!hasPixelNear(test_support::renderedOver(plain, Qt::black), accent, 8));
        QVERIFY(hasPixelNear(test_support::renderedOver(selected, Qt::black), accent, 8));
    }

    void unknownSymbolDrawsThePlaceholder() {
        QWidget host;
        applyEditorTheme(host, DesignEditorTheme{ColorScheme::light});
        HeaderIconButton unknown("no.such.symbol", QStringLiteral("Unknown"), true, false, nullptr, &host);
        // Asks only that something clearly visible is drawn for a name without a symbol, not which
        // shape it has.
        QVERIFY(darkestInk(test_support::renderedOver(unknown, Qt::white)) > 100);
    }

    void navigationButtonsReportThePageActions() {
        std::vector<EditorChromeAction> reported;
        HeaderNavigationButtons buttons(
            [&reported](EditorChromeAction action) { reported.push_back(action); });
        buttons.show();
        QVERIFY(QTest::qWaitForWindowExposed(&buttons));
        QCOMPARE(buttons.height(), 24);
        // The buttons are found by tooltip, so these labels must stay equal to the tooltips the
        // widget sets.
        QTest::mouseClick(test_support::buttonLabelled(buttons, QStringLiteral("Next Page")), Qt::LeftButton);
        QTest::mouseClick(test_support::buttonLabelled(buttons, QStringLiteral("Previous Page")),
                          Qt::LeftButton);
        // Comparing the whole list shows that each button reports its own action, exactly once and
        // in the order of the clicks.
        QCOMPARE(reported, (std::vector{EditorChromeAction::nextPage, EditorChromeAction::previousPage}));
    }

    void headerControlGroupPadsItsRow() {
        HeaderControlGroup group;
        group.addWidget(
            new HeaderIconButton("arrow.counterclockwise", QStringLiteral("Undo"), true, false, {}));
        group.addWidget(new HeaderIconButton("arrow.clockwise", QStringLiteral("Redo"), true, false, {}));
        // The group is never shown, so it has to be told to take its layout's preferred size;
        // otherwise the default size of an unshown widget would be measured.
        group.adjustSize();
        // 3 + 24 + 2 + 24 + 3 wide, 2 + 24 + 2 high.
        QCOMPARE(group.size(), QSize(56, 28));
    }

    void titlebarSegmentBackgroundShowsTheTitlebarSurface_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QColor>("surface");
        // The surfaces are written out as numbers instead of being read from the theme, so a
        // changed titlebar colour in the theme fails this test. A fraction of 0.08 is about 20 of
        // 255.
        QTest::newRow("dark") << ColorScheme::dark << QColor::fromRgbF(0.08f, 0.082f, 0.09f);
        QTest::newRow("light") << ColorScheme::light << QColor::fromRgbF(0.956f, 0.957f, 0.962f);
    }

    void titlebarSegmentBackgroundShowsTheTitlebarSurface() {
        QFETCH(ColorScheme, scheme);
        QFETCH(QColor, surface);
        // Passing no colour makes the background use the theme's titlebar surface; the test after
        // this one passes a colour of its own.
        TitlebarSegmentBackground background(DesignEditorTheme{scheme}, std::nullopt, false, false, false,
                                             new QWidget);
        background.resize(200, 60);
        // The band keeps its height of 48 although 60 was asked for. That puts the second pixel
        // below, (197, 45), just inside the far corner of a 200 by 48 picture.
        QCOMPARE(background.height(), 48);
        const QImage image = test_support::renderedOver(background, Qt::red);
        QVERIFY(test_support::colorsMatch(image.pixelColor(2, 2), surface, 1));
        QVERIFY(test_support::colorsMatch(image.pixelColor(197, 45), surface, 1));
    }

    void clearTitlebarSegmentBackgroundShowsTheColumnThrough() {
        const QColor column(30, 120, 60);
        // An explicit colour with an opacity of 0 differs from no colour: nothing may be painted,
        // hence the tolerance of 0 against the backdrop.
        TitlebarSegmentBackground background(DesignEditorTheme{ColorScheme::light}, SRGBColor{0, 0, 0, 0},
                                             false, false, false, new QWidget);
        background.resize(200, 48);
        QVERIFY(test_support::colorsMatch(test_support::renderedOver(background, column).pixelColor(100, 24),
                                          column, 0));
    }

    void titlebarSegmentBackgroundDrawsItsDividers() {
        const DesignEditorTheme theme{ColorScheme::dark};
        // Only the last of the three flags is set, so a hairline is expected at the right edge, x
        // = 199 of a width of 200, and the left edge must show the bare surface.
        TitlebarSegmentBackground background(theme, std::nullopt, false, false, true, new QWidget);
        background.resize(200, 48);
        const QImage image = test_support::renderedOver(background, Qt::black);
        const QColor surface = toQColor(theme.titlebarSurface());
        QVERIFY(
            test_support::colorsMatch(image.pixelColor(199, 20), composited(theme.hairline(), surface), 1));
        QVERIFY(test_support::colorsMatch(image.pixelColor(0, 20), surface, 1));
    }

    // The window zooms from a double click on an empty part of the band, never from one on a control.
    void emptyPartOfTheBandZoomsTheWindow() {
        QWidget window;
        auto* content = new QWidget;
        auto* button = new HeaderIconButton("square", QStringLiteral("Square"), true, false, {}, content);
        // The button covers x 100 to 123 and y 12 to 35, so the later double click at (300, 24)
        // hits the content well clear of it.
        button->move(100, 12);
        auto* band = new TitlebarSegmentBackground(DesignEditorTheme{}, std::nullopt, false, false, false,
                                                   content, &window);
        band->resize(400, 48);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The button comes first because the window stays maximized once the band has zoomed it,
        // and this check would then fail for the wrong reason.
        QTest::mouseDClick(button, Qt::LeftButton);
        QVERIFY(!window.isMaximized());
        QTest::mouseDClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(300, 24));
        QVERIFY(window.isMaximized());
    }

    void materialSurfaceLaysItsColourOverTheWindow() {
        const DesignEditorTheme theme{ColorScheme::light};
        const SRGBColor column{0.2, 0.4, 0.6};
        SidebarColumnSurface surface(theme, SidebarDividerEdge::trailing, column, true, new QWidget);
        surface.resize(100, 100);
        // With the material flag set, the column colour is laid at an opacity of 0.36 over the
        // theme's right column surface: red, for example, is 0.36 × 0.2 = 0.072 plus 0.64 of the
        // surface's red. The red backdrop must not show through at all.
        const QColor expected =
            composited(SRGBColor{0.2, 0.4, 0.6, 0.36}, toQColor(theme.rightColumnSurface()));
        QVERIFY(test_support::colorsMatch(test_support::renderedOver(surface, Qt::red).pixelColor(50, 50),
                                          expected, 1));
    }

    void sidebarColumnSurfaceFillsWithItsContentFromTheTop() {
        auto* growing = new QWidget;
        auto* banded = new QWidget;
        banded->setFixedHeight(48);
        // One content can grow and the other is fixed at 48. The first must fill all 400 of the
        // height, while the second must sit at y = 0 instead of being centred in the space left
        // over.
        for (QWidget* content : {growing, banded}) {
            SidebarColumnSurface surface(DesignEditorTheme{}, SidebarDividerEdge::trailing, SRGBColor{},
                                         false, content);
            surface.resize(300, 400);
            surface.show();
            QVERIFY(QTest::qWaitForWindowExposed(&surface));
            QCOMPARE(content->geometry(), QRect(0, 0, 300, content == banded ? 48 : 400));
        }
    }

    void sidebarColumnSurfaceDrawsTheHairlineOnItsDividerEdge_data() {
        QTest::addColumn<SidebarDividerEdge>("edge");
        QTest::addColumn<int>("hairlineX");
        QTest::addColumn<int>("plainX");
        // The surface is made 100 wide, so its outermost pixel columns are x = 0 and x = 99; the
        // hairline takes one and the other must stay plain.
        QTest::newRow("trailing") << SidebarDividerEdge::trailing << 99 << 0;
        QTest::newRow("leading") << SidebarDividerEdge::leading << 0 << 99;
    }

    void sidebarColumnSurfaceDrawsTheHairlineOnItsDividerEdge() {
        QFETCH(SidebarDividerEdge, edge);
        QFETCH(int, hairlineX);
        QFETCH(int, plainX);
        const DesignEditorTheme theme{ColorScheme::light};
        // Content that paints itself all over: the hairline still lies above it.
        auto* content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette filled = content->palette();
        filled.setColor(QPalette::Window, toQColor(theme.leftColumnSurface()));
        content->setPalette(filled);
        SidebarColumnSurface surface(theme, edge, theme.leftColumnSurface(), false, content);
        surface.resize(100, 80);
        const QImage image = test_support::renderedOver(surface, Qt::red);
        const QColor column = toQColor(theme.leftColumnSurface());
        // Top, middle and last row of a surface 80 high, so the hairline must run its full height
        // without a gap at either end.
        for (const int y : {0, 40, 79}) {
            QVERIFY(test_support::colorsMatch(image.pixelColor(hairlineX, y),
                                              composited(theme.hairline(), column), 1));
            QVERIFY(test_support::colorsMatch(image.pixelColor(plainX, y), column, 1));
        }
    }

    void panelToggleIsTintedOnlyWhileItsPanelIsOpen_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("dark open") << ColorScheme::dark << false;
        QTest::newRow("dark collapsed") << ColorScheme::dark << true;
        QTest::newRow("light open") << ColorScheme::light << false;
        QTest::newRow("light collapsed") << ColorScheme::light << true;
    }

    void panelToggleIsTintedOnlyWhileItsPanelIsOpen() {
        QFETCH(ColorScheme, scheme);
        QFETCH(bool, collapsed);
        const DesignEditorTheme theme{scheme};
        const QColor backdrop = toQColor(theme.titlebarSurface());
        PanelToggleButton toggle(PanelToggleSide::left, collapsed, theme, {});
        // The expected tint is spelled out here and must be changed together with the button's. On
        // the light surface, whose red is 0.956, black at 0.045 leaves 0.955 × 0.956 ≈ 0.913,
        // about 11 units of 255 darker, so a tolerance of 1 still tells open from collapsed.
        const SRGBColor tint = theme.isDark() ? SRGBColor::white(0.06) : SRGBColor::black(0.045);
        // Inside the rounded background, above the icon.
        const QColor pixel = test_support::renderedOver(toggle, backdrop).pixelColor(12, 2);
        QVERIFY(test_support::colorsMatch(pixel, collapsed ? backdrop : composited(tint, backdrop), 1));
    }

    void panelToggleNamesWhatItDoes_data() {
        QTest::addColumn<PanelToggleSide>("side");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QString>("label");
        QTest::newRow("left open") << PanelToggleSide::left << false << QStringLiteral("Hide Sidebar");
        QTest::newRow("left collapsed") << PanelToggleSide::left << true << QStringLiteral("Show Sidebar");
        QTest::newRow("right open") << PanelToggleSide::right << false << QStringLiteral("Hide Inspector");
        QTest::newRow("right collapsed")
            << PanelToggleSide::right << true << QStringLiteral("Show Inspector");
    }

    void panelToggleNamesWhatItDoes() {
        QFETCH(PanelToggleSide, side);
        QFETCH(bool, collapsed);
        QFETCH(QString, label);
        int calls = 0;
        // Built in the other state and switched, so the label follows the state it is set to.
        PanelToggleButton toggle(side, !collapsed, DesignEditorTheme{}, [&calls] { ++calls; });
        toggle.setCollapsed(collapsed);
        QCOMPARE(toggle.toolTip(), label);
        QCOMPARE(toggle.accessibleName(), label);
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QTest::mouseClick(&toggle, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        // A count of exactly 1 also shows that `setCollapsed` above did not run the action: only
        // the click does.
        QCOMPARE(calls, 1);
    }
};

ZENTIK_QT_TEST(ChromePrimitivesTests)

} // namespace zentik

#include "ChromePrimitivesTests.moc"

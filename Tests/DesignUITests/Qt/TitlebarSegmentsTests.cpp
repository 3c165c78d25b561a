/*
 * Drives the title bar's centre and left segments as a person would, and saves pictures of a whole
 * title band. The centre segment gets its state as a snapshot, which setSnapshot replaces, and
 * reports through callbacks that a recorder collects. The left segment works on a session through
 * a bridge: a click changes the session's panel layout, and a change in the session comes back
 * with the bridge's signal. The layout tests expect exact positions and widths, so a changed
 * padding or control size shows up here.
 */
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/CenterTitlebarSegment.hpp"
#include "DesignUI/Shell/LeftTitlebarSegment.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/ChromeTestSupport.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <vector>

namespace zentik {

namespace {

// What the centre segment's callbacks were called with, in order.
struct SegmentCalls {
    std::vector<EditorChromeAction> chromeActions;
    int examples = 0;
    std::vector<EditorWorkspaceMode> workspaceModes;
    std::vector<EditorThemePreference> themePreferences;

    // The lambdas hold a pointer to this recorder, so it must stay in place and outlive the
    // segment. The tests ensure that by declaring it first.
    CenterTitlebarCallbacks callbacks() {
        // Matched by position, not by name, so the order here has to follow that of the members in
        // CenterTitlebarCallbacks.
        return CenterTitlebarCallbacks{
            [this](EditorChromeAction action) { chromeActions.push_back(action); },
            [this] { ++examples; },
            [this](EditorWorkspaceMode mode) { workspaceModes.push_back(mode); },
            [this](EditorThemePreference preference) { themePreferences.push_back(preference); },
        };
    }
};

// Sets the title alone; a test changes the fields it is about and leaves the others at their
// defaults.
CenterTitlebarSnapshot sampleSnapshot() {
    CenterTitlebarSnapshot snapshot;
    snapshot.title = "Spring Launch";
    return snapshot;
}

QStringList segmentTitles(const SegmentedControl& control) {
    QStringList titles;
    for (int index = 0; index < control.count(); ++index) {
        titles << control.title(index);
    }
    return titles;
}

// Titles in menu order. The button must already have its menu, as the pointer is followed
// unchecked.
QStringList itemTitles(const QToolButton& menuButton) {
    QStringList titles;
    for (const QAction* item : menuButton.menu()->actions()) {
        titles << item->text();
    }
    return titles;
}

// A 1280-wide title band as the editor window lays it out: the project column with its segment, the
// centre segment, the work column's band, and the panel toggles and page arrows floating over the left end.
class TitleBand final : public QWidget {
  public:
    static constexpr int bandWidth = 1280;
    static constexpr int leftWidth = 320;
    static constexpr int rightWidth = 340;

    // The panel toggles and page arrows are created after the columns because Qt stacks later
    // siblings above earlier ones. Made first, they would be covered by the columns they float
    // over.
    TitleBand(SessionBridge& bridge, CenterTitlebarSnapshot snapshot) {
        const DesignEditorTheme theme = snapshot.theme;
        const bool collapsed = snapshot.isLeftSidebarCollapsed;
        applyEditorTheme(*this, theme);
        setAutoFillBackground(true);
        resize(bandWidth, 120);
        // A collapsed project column is not built at all, and the centre then starts at the band's
        // left edge.
        const int leftShown = collapsed ? 0 : leftWidth;
        if (!collapsed) {
            auto* left =
                new SidebarColumnSurface(theme, SidebarDividerEdge::trailing, theme.leftColumnSurface(),
                                         false, new LeftTitlebarSegment(bridge, theme), this);
            left->setGeometry(0, 0, leftWidth, height());
        }
        auto* canvas = new QWidget(this);
        QPalette canvasPalette = canvas->palette();
        canvasPalette.setColor(QPalette::Window, toQColor(theme.canvasBackground()));
        canvas->setPalette(canvasPalette);
        canvas->setAutoFillBackground(true);
        // With the column open the centre is 1280 - 320 - 340 = 620 wide, collapsed it is 940. The
        // toolbar therefore has to work in the narrow case too.
        canvas->setGeometry(leftShown, 0, bandWidth - leftShown - rightWidth, height());
        (new CenterTitlebarSegment(snapshot, {}, canvas))->setGeometry(0, 0, canvas->width(), 48);
        auto* right =
            new SidebarColumnSurface(theme, SidebarDividerEdge::leading, theme.rightColumnSurface(), false,
                                     new TitlebarSegmentBackground(theme, theme.rightColumnSurface(), false,
                                                                   false, false, new QWidget),
                                     this);
        right->setGeometry(bandWidth - rightWidth, 0, rightWidth, height());

        (new PanelToggleButton(PanelToggleSide::left, collapsed, theme, {}, this))->move(94, 12);
        (new HeaderNavigationButtons({}, this))->move(138, 12);
        (new PanelToggleButton(PanelToggleSide::right, false, theme, {}, this))
            ->move(bandWidth - 10 - PanelToggleButton::frameSide, 12);
    }
};

} // namespace

class TitlebarSegmentsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the optional is filled whenever a test
    // asks it for a session.
    void initTestCase() { surroundings_.emplace(homeFolder()); }

    void undoAndRedoFollowTheirFlags_data() {
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        QTest::newRow("undo only") << true << false;
        QTest::newRow("redo only") << false << true;
    }

    void undoAndRedoFollowTheirFlags() {
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        SegmentCalls calls;
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        // Starts with both flags reversed, so that the expected state can only come from the later
        // setSnapshot.
        snapshot.canUndo = !canUndo;
        snapshot.canRedo = !canRedo;
        CenterTitlebarSegment segment(snapshot, calls.callbacks());
        snapshot.canUndo = canUndo;
        snapshot.canRedo = canRedo;
        segment.setSnapshot(snapshot);
        segment.resize(900, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));

        QAbstractButton* undo = test_support::buttonLabelled(segment, QStringLiteral("Undo"));
        QAbstractButton* redo = test_support::buttonLabelled(segment, QStringLiteral("Redo"));
        QCOMPARE(undo->isEnabled(), canUndo);
        QCOMPARE(redo->isEnabled(), canRedo);
        // Both buttons are clicked, but a disabled one ignores the mouse. The "undo only" row must
        // therefore record a single undo and nothing for Redo.
        QTest::mouseClick(undo, Qt::LeftButton);
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(calls.chromeActions, std::vector<EditorChromeAction>{canUndo ? EditorChromeAction::undo
                                                                              : EditorChromeAction::redo});
    }

    void examplesPreviewAndPresentAreAlwaysEnabled() {
        SegmentCalls calls;
        CenterTitlebarSegment segment(sampleSnapshot(), calls.callbacks());
        segment.resize(900, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        for (const QString& label :
             {QStringLiteral("Examples"), QStringLiteral("Preview"), QStringLiteral("Present")}) {
            QAbstractButton* button = test_support::buttonLabelled(segment, label);
            // The null check comes first, so a missing button fails with its label instead of
            // crashing the run.
            QVERIFY2(button != nullptr && button->isEnabled(), qPrintable(label));
            QCOMPARE(button->accessibleName(), label);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Examples has a callback of its own, so its click is counted here and must not appear
        // among the chrome actions.
        QCOMPARE(calls.examples, 1);
        QCOMPARE(calls.chromeActions,
                 (std::vector{EditorChromeAction::preview, EditorChromeAction::present}));
    }

    void themeMenuNamesThePreferenceAndOffersEachOne() {
        SegmentCalls calls;
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        snapshot.themePreference = EditorThemePreference::custom;
        CenterTitlebarSegment segment(snapshot, calls.callbacks());
        auto* menu = segment.findChild<QToolButton*>(QStringLiteral("themeMenu"));
        QCOMPARE(menu->toolTip(), QStringLiteral("Theme: Custom"));
        QCOMPARE(menu->size(), QSize(30, 28));
        QCOMPARE(menu->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(itemTitles(*menu), (QStringList{"System", "Light", "Dark", "Custom"}));
        // The entries are triggered directly, so no popup has to be opened. The recorded order
        // must match the menu's.
        for (QAction* item : menu->menu()->actions()) {
            item->trigger();
        }
        QCOMPARE(calls.themePreferences,
                 (std::vector{EditorThemePreference::system, EditorThemePreference::light,
                              EditorThemePreference::dark, EditorThemePreference::custom}));

        snapshot.themePreference = EditorThemePreference::dark;
        // The button found above is used again, so setSnapshot has to update it in place rather
        // than build a new one.
        segment.setSnapshot(snapshot);
        QCOMPARE(menu->toolTip(), QStringLiteral("Theme: Dark"));
    }

    void exportMenuOffersPNGAndSVG() {
        SegmentCalls calls;
        CenterTitlebarSegment segment(sampleSnapshot(), calls.callbacks());
        auto* menu = segment.findChild<QToolButton*>(QStringLiteral("exportMenu"));
        QCOMPARE(menu->toolTip(), QStringLiteral("Export"));
        QCOMPARE(itemTitles(*menu), (QStringList{"Export PNG...", "Export SVG..."}));
        for (QAction* item : menu->menu()->actions()) {
            // Checked before the trigger, so an entry without a symbol fails by itself and not
            // through the recorded actions.
            QVERIFY(!item->icon().isNull());
            item->trigger();
        }
        QCOMPARE(calls.chromeActions,
                 (std::vector{EditorChromeAction::exportPNG, EditorChromeAction::exportSVG}));
    }

    void workspaceSwitchListsTheModesAndReportsTheChoice() {
        SegmentCalls calls;
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        snapshot.workspaceMode = EditorWorkspaceMode::prototype;
        CenterTitlebarSegment segment(snapshot, calls.callbacks());
        segment.resize(900, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* modes = segment.findChild<SegmentedControl*>(QStringLiteral("workspaceSwitch"));
        QCOMPARE(segmentTitles(*modes), (QStringList{"Design", "Prototype", "Animate"}));
        // Prototype is the second title, hence index 1. The click below on index 2 must then
        // report animate, which ties the order of the titles to the modes.
        QCOMPARE(modes->selectedIndex(), 1);
        QCOMPARE(modes->width(), 236);
        QTest::mouseClick(modes->segment(2), Qt::LeftButton);
        QCOMPARE(calls.workspaceModes, std::vector{EditorWorkspaceMode::animate});
    }

    // In the band drawn above, the toggle sits at 94 and the page arrows start at 138, so a title
    // at 14 would lie under them once the segment begins at the window's edge. Collapsed, it moves
    // to 204.
    void titleClearsTheFloatingControlsWhileTheColumnIsCollapsed_data() {
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("titleX");
        QTest::newRow("collapsed") << true << 204;
        QTest::newRow("open") << false << 14;
    }

    void titleClearsTheFloatingControlsWhileTheColumnIsCollapsed() {
        QFETCH(bool, collapsed);
        QFETCH(int, titleX);
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        // The opposite state goes in first, so the position depends on setSnapshot moving the
        // title and not just on the constructor.
        snapshot.isLeftSidebarCollapsed = !collapsed;
        CenterTitlebarSegment segment(snapshot, {});
        snapshot.isLeftSidebarCollapsed = collapsed;
        segment.setSnapshot(snapshot);
        segment.resize(1000, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* title = segment.findChild<QLabel*>(QStringLiteral("documentTitle"));
        // mapTo adds up the offsets of the widgets in between, so the result is relative to the
        // segment however deeply the label is nested.
        QCOMPARE(title->mapTo(&segment, QPoint(0, 0)).x(), titleX);
    }

    void titleStaysOnOneLineWithinItsWidths_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << QStringLiteral("A") << false;
        QTest::newRow("very long") << QStringLiteral("A very long document title ").repeated(20) << true;
        // Line breaks are turned into spaces, not cut off: the accessible name expected below is
        // "First line second line third".
        QTest::newRow("with line breaks") << QStringLiteral("First line\nsecond line\r\nthird") << false;
        // The tags must show as ordinary characters, which the plain text format checked below
        // brings about.
        QTest::newRow("markup") << QStringLiteral("<b>Bold</b>") << false;
    }

    void titleStaysOnOneLineWithinItsWidths() {
        QFETCH(QString, title);
        QFETCH(bool, elided);
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        snapshot.title = title.toStdString();
        CenterTitlebarSegment segment(snapshot, {});
        segment.resize(1100, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* label = segment.findChild<QLabel*>(QStringLiteral("documentTitle"));
        QVERIFY(label->width() >= 150);
        QVERIFY(label->width() <= 280);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->text().contains(QLatin1Char('\n')));
        // Measures the text that is really shown, after any shortening, so it must fit without
        // being clipped.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        // U+2026 is the single ellipsis character. It must appear for the very long title and must
        // be absent from the others.
        QCOMPARE(label->text().endsWith(QChar(0x2026)), elided);
        // The full title stays available to assistive tools even when the label shows a shortened
        // one.
        QCOMPARE(label->accessibleName(), title.simplified());
    }

    // 620 wide, as between the two columns of a 1280-wide window: too narrow for the whole toolbar. The
    // trailing padding keeps clear of the right panel toggle only while the work column is collapsed.
    void controlsGiveWayInABandTooNarrowForTheToolbar_data() {
        QTest::addColumn<bool>("isInspectorCollapsed");
        QTest::addColumn<int>("trailingPadding");
        QTest::newRow("work column open") << false << 14;
        QTest::newRow("work column collapsed") << true << 54;
    }

    void controlsGiveWayInABandTooNarrowForTheToolbar() {
        QFETCH(bool, isInspectorCollapsed);
        QFETCH(int, trailingPadding);
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        snapshot.isInspectorCollapsed = isInspectorCollapsed;
        CenterTitlebarSegment segment(snapshot, {});
        segment.resize(620, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        const auto* title = segment.findChild<QLabel*>(QStringLiteral("documentTitle"));
        const auto* modes = segment.findChild<SegmentedControl*>(QStringLiteral("workspaceSwitch"));
        const auto* themeMenu = segment.findChild<QToolButton*>(QStringLiteral("themeMenu"));
        const auto* exportMenu = segment.findChild<QToolButton*>(QStringLiteral("exportMenu"));
        QCOMPARE(title->text(), QStringLiteral("Spring Launch"));
        // The title is still shown in full at this width, so this makes sure it was not kept whole
        // by running under the switch.
        QVERIFY(title->geometry().right() < modes->geometry().left());
        QVERIFY(!modes->showsSymbols());
        // The button's right edge, in the segment's coordinates: 620 - 14 = 606 with the work
        // column open, 620 - 54 = 566 with it collapsed.
        QCOMPARE(exportMenu->mapTo(&segment, QPoint(exportMenu->width(), 0)).x(), 620 - trailingPadding);

        // With room again every control is back at its own measure.
        segment.resize(1000, 48);
        QCOMPARE(modes->width(), 236);
        // isHidden looks at the widget's own state, so it tells whether the layout has brought the
        // menu back.
        QVERIFY(!themeMenu->isHidden());
        // At this width the menu ends at 946 in both rows. With the work column open, the padding
        // thus goes from 14 at 620 wide to 54 here.
        QCOMPARE(exportMenu->mapTo(&segment, QPoint(exportMenu->width(), 0)).x(), 1000 - 54);
    }

    void workspaceSwitchShowsSymbolsWhereItsTitlesDoNotFit() {
        CenterTitlebarSegment segment(sampleSnapshot(), {});
        segment.resize(400, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* modes = segment.findChild<SegmentedControl*>(QStringLiteral("workspaceSwitch"));
        QVERIFY(modes->showsSymbols());
        // The argument asks for the width in the symbol form, so the switch takes no more room
        // than its symbols need.
        QCOMPARE(modes->width(), modes->fittingWidth(true));
        // With the titles gone from view, the tooltip and the accessible name have to carry them.
        QCOMPARE(modes->segment(1)->toolTip(), QStringLiteral("Prototype"));
        QCOMPARE(modes->segment(1)->accessibleName(), QStringLiteral("Prototype"));
        // isVisibleTo asks about the button and the widgets between it and the segment, not about
        // the window. Undo has given way at this width.
        QVERIFY(!test_support::buttonLabelled(segment, QStringLiteral("Undo"))->isVisibleTo(&segment));
        // The callbacks were left empty, and the click must still move the selection.
        QTest::mouseClick(modes->segment(2), Qt::LeftButton);
        QCOMPARE(modes->selectedIndex(), 2);
    }

    void leftSegmentPicksTheProjectTabThroughTheSession() {
        // Session, bridge and segment are declared in this order so that they are destroyed in
        // reverse, the user of each before what it refers to.
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        session->setProjectPanelTab(EditorProjectPanelTab::layers);
        LeftTitlebarSegment segment(bridge, DesignEditorTheme{});
        segment.resize(320, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* picker = segment.findChild<SegmentedControl*>(QStringLiteral("projectTabPicker"));
        QCOMPARE(segmentTitles(*picker), (QStringList{"Layers", "Files"}));
        QCOMPARE(picker->width(), 108);
        // The picker ends at 196 + 108 = 304, which leaves 16 to the segment's right edge.
        QCOMPARE(picker->mapTo(&segment, QPoint(0, 0)).x(), 196);
        QCOMPARE(picker->selectedIndex(), 0);

        QTest::mouseClick(picker->segment(1), Qt::LeftButton);
        QCOMPARE(session->panelLayout().projectTab, EditorProjectPanelTab::files);
        // Picking a tab also moves the focus to the project panel, beyond merely switching the
        // tab.
        QCOMPARE(session->panelLayout().focusedArea, EditorWorkspaceArea::projectPanel);

        // A change made elsewhere shows once the bridge reports it.
        QSignalSpy changes(&bridge, &SessionBridge::changed);
        session->setProjectPanelTab(EditorProjectPanelTab::layers);
        // wait runs the event loop and returns true for a signal that arrives during it, so the
        // picker is not expected to follow before the bridge has reported.
        QVERIFY(changes.wait());
        QCOMPARE(picker->selectedIndex(), 0);
    }

    // 280 wide, the project column's minimum: too narrow for the titles right of the floating page arrows.
    void leftSegmentShowsTheTabSymbolsInANarrowColumn() {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        session->setProjectPanelTab(EditorProjectPanelTab::layers);
        LeftTitlebarSegment segment(bridge, DesignEditorTheme{});
        segment.resize(280, 48);
        segment.show();
        QVERIFY(QTest::qWaitForWindowExposed(&segment));
        auto* picker = segment.findChild<SegmentedControl*>(QStringLiteral("projectTabPicker"));
        QVERIFY(picker->showsSymbols());
        // The left edge stays where it is in the wide column. With its titles the picker would end
        // at 196 + 108 = 304, past the 280 available, so the room has to come from the symbols.
        QCOMPARE(picker->mapTo(&segment, QPoint(0, 0)).x(), 196);
        QVERIFY(picker->geometry().right() < 280 - 8);
        QCOMPARE(picker->segment(1)->toolTip(), QStringLiteral("Files"));
        QTest::mouseClick(picker->segment(1), Qt::LeftButton);
        QCOMPARE(session->panelLayout().projectTab, EditorProjectPanelTab::files);

        segment.resize(320, 48);
        QVERIFY(!picker->showsSymbols());
        QCOMPARE(picker->width(), 108);
        // The tooltips go again once the titles are visible, as they would merely repeat them.
        QVERIFY(picker->segment(1)->toolTip().isEmpty());
    }

    void segmentedControlReportsOnlyThePersonsChoice() {
        SegmentedControl control(QStringLiteral("Sample"), {QStringLiteral("One"), QStringLiteral("Two")});
        control.setFixedWidth(120);
        QSignalSpy choices(&control, &SegmentedControl::selected);
        // Setting the index from code must stay silent, or a segment that applies a snapshot would
        // report it back as a choice. An index of -1 means that nothing is selected.
        control.setSelectedIndex(1);
        QCOMPARE(control.selectedIndex(), 1);
        control.setSelectedIndex(-1);
        QCOMPARE(control.selectedIndex(), -1);
        QCOMPARE(choices.size(), 0);
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        QTest::mouseClick(control.segment(0), Qt::LeftButton);
        QCOMPARE(choices.size(), 1);
        // The signal carries the index of the chosen segment as its first argument.
        QCOMPARE(choices.first().first().toInt(), 0);
        QCOMPARE(control.selectedIndex(), 0);
        QCOMPARE(control.accessibleName(), QStringLiteral("Sample"));
    }

    void titleBandLight() { showTitleBand(ColorScheme::light, false, QStringLiteral("g3-titleband-light")); }
    void titleBandDark() { showTitleBand(ColorScheme::dark, false, QStringLiteral("g3-titleband-dark")); }
    void titleBandCollapsed() {
        showTitleBand(ColorScheme::light, true, QStringLiteral("g3-titleband-collapsed"));
    }

    // A snapshot of another scheme recolours the segment and its menus' symbols; one that changes only the
    // title keeps them.
    void aNewThemeRecoloursTheSegmentAndANewTitleKeepsItsColours() {
        CenterTitlebarSnapshot snapshot = sampleSnapshot();
        snapshot.theme = DesignEditorTheme{ColorScheme::light};
        CenterTitlebarSegment segment(snapshot, {});
        auto* exportMenu = segment.findChild<QToolButton*>(QStringLiteral("exportMenu"));
        // Reads one colour per menu entry: the first fully opaque pixel, because the smoothed
        // edges of a symbol have a lower alpha. The icons are fetched anew at each call, so the
        // result follows the menu's present state. An entry without such a pixel gives 0, which
        // cannot be an opaque colour.
        const auto symbolColours = [exportMenu] {
            std::vector<QRgb> colours;
            for (const QAction* item : exportMenu->menu()->actions()) {
                const QImage symbol = item->icon().pixmap(16).toImage();
                QRgb opaque = 0;
                for (int y = 0; y < symbol.height() && opaque == 0; ++y) {
                    for (int x = 0; x < symbol.width() && opaque == 0; ++x) {
                        if (qAlpha(symbol.pixel(x, y)) == 255) {
                            opaque = symbol.pixel(x, y);
                        }
                    }
                }
                colours.push_back(opaque);
            }
            return colours;
        };
        QCOMPARE(segment.palette(), editorPalette(snapshot.theme));
        const std::vector<QRgb> lightSymbols = symbolColours();

        snapshot.theme = DesignEditorTheme{ColorScheme::dark};
        segment.setSnapshot(snapshot);
        QCOMPARE(segment.palette(), editorPalette(snapshot.theme));
        const std::vector<QRgb> darkSymbols = symbolColours();
        for (std::size_t index = 0; index < darkSymbols.size(); ++index) {
            QCOMPARE(darkSymbols[index], toQColor(snapshot.theme.strongForeground()).rgba());
            // The comparison with the light symbols rules out that both schemes merely share a
            // colour.
            QVERIFY(darkSymbols[index] != lightSymbols[index]);
        }

        snapshot.title = "Another title";
        segment.setSnapshot(snapshot);
        QCOMPARE(segment.findChild<QLabel*>(QStringLiteral("documentTitle"))->accessibleName(),
                 QStringLiteral("Another title"));
        QCOMPARE(segment.palette(), editorPalette(snapshot.theme));
        // With the scheme unchanged, the symbols have to come out exactly as they did before the
        // new title.
        QCOMPARE(symbolColours(), darkSymbols);
    }

  private:
    // Shared by the three picture tests. It is no slot, so Qt Test does not run it as a test of
    // its own.
    void showTitleBand(ColorScheme scheme, bool collapsed, const QString& name) {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        CenterTitlebarSnapshot snapshot;
        snapshot.title = "Spring launch poster with a title too long for the band";
        snapshot.workspaceMode = EditorWorkspaceMode::design;
        snapshot.themePreference = EditorThemePreference::system;
        snapshot.isLeftSidebarCollapsed = collapsed;
        // Redo dimmed beside an enabled Undo; both dimmed in the collapsed band.
        snapshot.canUndo = !collapsed;
        snapshot.canRedo = false;
        snapshot.theme = DesignEditorTheme{scheme};
        TitleBand band(bridge, snapshot);
        band.show();
        QVERIFY(QTest::qWaitForWindowExposed(&band));
        auto* title = band.findChild<QLabel*>(QStringLiteral("documentTitle"));
        // Measured from the band's edge: 320 + 14 = 334 with the column open. Collapsed, the
        // centre starts at 0, so the title's own 204 remains.
        const int expectedTitleX = collapsed ? 204 : TitleBand::leftWidth + 14;
        QCOMPARE(title->mapTo(&band, QPoint(0, 0)).x(), expectedTitleX);
        QVERIFY(test_support::saveScreenshot(band, name));
    }

    // Empty until initTestCase fills it. The tests share these surroundings, but each one that
    // needs a session makes its own, so panel changes do not carry over through the session
    // object.
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
};

ZENTIK_QT_TEST(TitlebarSegmentsTests)

} // namespace zentik

#include "TitlebarSegmentsTests.moc"

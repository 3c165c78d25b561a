/*
 * Tests the three-column editor shell over a session: column geometry, floating controls, resize
 * drags, collapses and the fit of the title band. ShellUnderTest joins a session, its bridge and
 * the shell, and records what the shell calls back and how often the session reports its panel
 * layout. Tests act through mouse events or through changes on the session; after a change on the
 * session, settle() must run the event loop before the widgets are checked. ProbeViewProvider
 * supplies bare views that can be found by name, while the title band tests and the screenshots
 * use PlainEditorViewProvider.
 */
#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/PanelResizeHitArea.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/CenterTitlebarSegment.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/EditorSplitShell.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Shell/LeftTitlebarSegment.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace zentik {

namespace {

// Views that only name their slot, and what the shell handed the canvas stage.
class ProbeViewProvider final : public EditorViewProvider {
  public:
    // Mutable because the factory methods are const. It grows by one for each probe made, so 4
    // fits one call to each of the four factories.
    mutable int made = 0;
    // Kept so that a test can call them as the canvas stage would.
    mutable CanvasStageCallbacks canvasCallbacks;

    QWidget* makeLeftSidebar(EditorSession&, SessionBridge&, const DesignEditorTheme&,
                             QWidget* parent) const override {
        return probe("probeSidebar", parent);
    }
    QWidget* makeCanvasStage(EditorSession&, SessionBridge&, const DesignEditorTheme&,
                             CanvasStageCallbacks callbacks, QWidget* parent) const override {
        canvasCallbacks = std::move(callbacks);
        return probe("probeCanvasStage", parent);
    }
    QWidget* makeWorkPanelTitlebar(EditorSession&, SessionBridge&, const DesignEditorTheme&,
                                   QWidget* parent) const override {
        QWidget* titlebar = probe("probeWorkTitlebar", parent);
        // A bare QWidget has no size hint, so the fixed height is what puts the work content at y
        // 48, which the columns test checks.
        titlebar->setFixedHeight(48);
        return titlebar;
    }
    QWidget* makeWorkPanelContent(EditorSession&, SessionBridge&, const DesignEditorTheme&,
                                  QWidget* parent) const override {
        return probe("probeWorkContent", parent);
    }

  private:
    // The view belongs to its parent through Qt's object tree. Its object name is the key by which
    // ShellUnderTest::child finds it.
    QWidget* probe(const char* name, QWidget* parent) const {
        ++made;
        auto* view = new QWidget(parent);
        view->setObjectName(QString::fromLatin1(name));
        return view;
    }
};

// An editor session, its bridge and the shell over it, shown at a window size, counting the session's reports
// of its panel layout.
struct ShellUnderTest {
    // The order of the members matters. The bridge and the shell are built from the session, and
    // the callbacks and the observation write to the counters, so those are declared before their
    // writers. Destruction runs the other way: the observation ends first, and the session goes
    // last.
    std::unique_ptr<EditorSession> session;
    SessionBridge bridge;
    std::vector<EditorChromeAction> chromeActions;
    int examples = 0;
    EditorSplitShell shell;
    int panelLayoutReports = 0;
    EditorSessionObservation observation;

    // The callbacks capture `this`, so the object has to stay where it was built. Changes made to
    // the session before it is handed over happen before the observation starts and are not
    // counted.
    ShellUnderTest(std::unique_ptr<EditorSession> made, const EditorViewProvider& provider, QSize size,
                   DesignEditorTheme theme = {})
        : session(std::move(made)), bridge(*session),
          shell(
              bridge, theme,
              CenterTitlebarCallbacks{[this](EditorChromeAction action) { chromeActions.push_back(action); },
                                      [this] { ++examples; },
                                      {},
                                      {}},
              provider),
          observation(session->observe([this](EditorSessionField field) {
              // Other fields are ignored, so a count of 1 after a drag means one report of the
              // layout, whatever else the session announced.
              if (field == EditorSessionField::panelLayout) {
                  ++panelLayoutReports;
              }
          })) {
        applyEditorTheme(shell, theme);
        shell.setAutoFillBackground(true);
        shell.resize(size);
    }

    // Gives false when the window is not exposed within Qt Test's time limit. The tests must call
    // it first, because isVisible() is false for children of a window that is not shown.
    bool show() {
        shell.show();
        return QTest::qWaitForWindowExposed(&shell);
    }

    // The result of findChild is dereferenced at once, so the name must belong to an existing
    // widget. A hidden one is found too, which the collapse tests rely on.
    QWidget& child(const char* name) const { return *shell.findChild<QWidget*>(QString::fromLatin1(name)); }
    // The lookup goes by type as well as name, so `name` must be that of a PanelResizeHitArea.
    PanelResizeHitArea& strip(const char* name) const {
        return *shell.findChild<PanelResizeHitArea*>(QString::fromLatin1(name));
    }
    // The strip's middle in global coordinates, where its drags start.
    QPoint stripCentre(const char* stripName) const {
        const PanelResizeHitArea& hitArea = strip(stripName);
        return hitArea.mapToGlobal(QPoint(hitArea.width() / 2, hitArea.height() / 2));
    }
    // Mouse events go to the strip itself, as the press's implicit grab sends them, at a global point: the
    // strip moves with the column while it is dragged.
    void press(const char* stripName, QPoint global) {
        PanelResizeHitArea& hitArea = strip(stripName);
        QTest::mousePress(&hitArea, Qt::LeftButton, {}, hitArea.mapFromGlobal(global));
    }
    void move(const char* stripName, QPoint global) {
        PanelResizeHitArea& hitArea = strip(stripName);
        QTest::mouseMove(&hitArea, hitArea.mapFromGlobal(global));
    }
    void release(const char* stripName, QPoint global) {
        PanelResizeHitArea& hitArea = strip(stripName);
        QTest::mouseRelease(&hitArea, Qt::LeftButton, {}, hitArea.mapFromGlobal(global));
    }
    // Lets the bridge deliver what the session reported.
    void settle() const { QCoreApplication::processEvents(); }
};

// Motion as a person sees it, for one test; instant again afterwards.
struct RealMotion {
    // The setting is shared by the whole process. A failed check returns from the test early, and
    // the destructor still makes motion instant again for the tests after it.
    RealMotion() { Motion::setInstant(false); }
    ~RealMotion() { Motion::setInstant(true); }
    // A copy's destructor would make motion instant while the test still needs it real.
    RealMotion(const RealMotion&) = delete;
    RealMotion& operator=(const RealMotion&) = delete;
};

// Turns the session's fractional widths into a widget's whole pixels. Halves go away from zero, so
// 320.5 gives 321.
int rounded(double width) {
    return static_cast<int>(std::lround(width));
}

// mapTo needs `ancestor` to be a parent of the widget, directly or further up. Controls of
// different segments can be compared only once their rects share the shell's coordinates.
QRect rectIn(const QWidget& widget, const QWidget& ancestor) {
    return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
}

// Falls back from the object name to the accessible name and then to the class name, so a fault
// message always names something.
QString named(const QWidget& widget) {
    const QString name = widget.objectName().isEmpty() ? widget.accessibleName() : widget.objectName();
    return name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name;
}

// The controls a title-band segment shows: the shown children of the row its title or picker sits in.
std::vector<const QWidget*> shownControls(const QWidget& segment, const char* anchorName,
                                          const QWidget& shell) {
    // The anchor must exist in the segment, as its parent is read without a check. The anchor is
    // itself a child of that row and so is among the controls collected.
    const auto* anchor = segment.findChild<QWidget*>(QString::fromLatin1(anchorName));
    std::vector<const QWidget*> controls;
    for (const QObject* child : anchor->parentWidget()->children()) {
        // The row's children can include objects that are not widgets, such as its layout; the
        // cast gives null for them. isVisibleTo asks whether the control would show with the
        // shell, whether or not the window itself is on screen.
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control != nullptr && control->isVisibleTo(&shell)) {
            controls.push_back(control);
        }
    }
    return controls;
}

// The titles a picker cuts: a segment draws its title within its width less 4 on either side.
QStringList cutSegments(const SegmentedControl& picker) {
    QStringList cut;
    // A picker that shows symbols draws no titles, so the loop ends before its first step and
    // reports nothing.
    for (int index = 0; index < picker.count() && !picker.showsSymbols(); ++index) {
        const QAbstractButton& segment = *picker.segment(index);
        // A segment 60 wide has room for 52: a title 52 wide passes and one of 53 is cut.
        if (segment.fontMetrics().horizontalAdvance(picker.title(index)) > segment.width() - 8) {
            cut << picker.title(index) + QStringLiteral(" is cut");
        }
    }
    return cut;
}

// What is cut or overlaps in the title band: every shown control of the two segments must lie whole
// inside the part of its segment its column shows, apart from the other controls and from the floating
// panel toggles and page arrows; a segmented picker must be wide enough for all its titles or symbols.
QStringList titleBandFaults(const EditorSplitShell& shell) {
    const auto* left = shell.findChild<LeftTitlebarSegment*>();
    const auto* center = shell.findChild<CenterTitlebarSegment*>();
    const auto* projectColumn = shell.findChild<QWidget*>(QStringLiteral("projectColumn"));
    const auto* centerColumn = shell.findChild<QWidget*>(QStringLiteral("centerColumn"));
    struct Shown {
        const QWidget* control;
        QRect rect;
    };
    std::vector<Shown> shown;
    QStringList faults;
    const auto collect = [&](const QWidget& segment, const char* anchor, const QWidget& column) {
        // The overlap of segment and column is what can be seen. If a segment is 400 wide in a
        // column of 320, a control ending at 350 is a fault although it lies inside its segment.
        const QRect room = rectIn(segment, shell) & rectIn(column, shell);
        for (const QWidget* control : shownControls(segment, anchor, shell)) {
            const QRect rect = rectIn(*control, shell);
            if (!room.contains(rect)) {
                faults << named(*control) + QStringLiteral(" reaches outside its segment");
            }
            if (const auto* picker = qobject_cast<const SegmentedControl*>(control)) {
                faults << cutSegments(*picker);
            }
            shown.push_back({control, rect});
        }
    };
    // A collapsed project column is hidden along with its segment, so its controls have no room to
    // be measured against.
    if (projectColumn->isVisible()) {
        collect(*left, "projectTabPicker", *projectColumn);
    }
    collect(*center, "documentTitle", *centerColumn);
    // Entries below this index come from the segments, and the floating controls are added behind
    // them. Those skip the room check, since they are not laid out in a segment's row.
    const std::size_t segmentControls = shown.size();
    for (const char* floating : {"leftPanelToggle", "pageArrows", "rightPanelToggle"}) {
        const auto* control = shell.findChild<QWidget*>(QString::fromLatin1(floating));
        shown.push_back({control, rectIn(*control, shell)});
    }
    // Compares each pair once and leaves out pairs of two floating controls. With 5 segment
    // controls and 3 floating ones that makes 10 + 15 = 25 comparisons.
    for (std::size_t first = 0; first < segmentControls; ++first) {
        for (std::size_t second = first + 1; second < shown.size(); ++second) {
            // Rects that merely touch do not intersect, so controls may stand side by side without
            // a gap.
            if (shown[first].rect.intersects(shown[second].rect)) {
                faults << named(*shown[first].control) + QStringLiteral(" overlaps ") +
                              named(*shown[second].control);
            }
        }
    }
    return faults;
}

// The title shown in the band: at least its first word, and whole where `isWhole`.
QString titleFault(const EditorSplitShell& shell, const QString& title, bool isWhole) {
    // Returns an empty string when there is no fault, which is what the callers test for.
    const auto* label = shell.findChild<QLabel*>(QStringLiteral("documentTitle"));
    if (!label->isVisibleTo(&shell)) {
        return QStringLiteral("the title is hidden");
    }
    const QString shown = label->text();
    // For the title "Landing Page Draft" the wanted text is "Landing" unless the whole is asked
    // for. Because the shown text need only start with it, a title shortened after its first word
    // still passes.
    const QString wanted = isWhole ? title : title.section(QLatin1Char(' '), 0, 0);
    return shown.startsWith(wanted) ? QString() : QStringLiteral("the title shows \"%1\"").arg(shown);
}

// The work column at its widest beside a collapsed project column leaves the title band least room.
enum class BandPanels { bothOpen, leftCollapsed, rightCollapsed, leftCollapsedWidestWork };

} // namespace

} // namespace zentik

// The macro specialises a template of Qt's global namespace, so the zentik namespace is closed
// before it and opened again after it. The title band test needs the type known to carry it in a
// data column.
Q_DECLARE_METATYPE(zentik::BandPanels)

namespace zentik {

// At window width 1280 a new session shows a project column of 320, a centre of 620 and a work
// column of 340. The widths expected after drags follow from these: 320 + 100 = 420 and 340 + 60 =
// 400. The minimums met here are 280 for the project column, 360 for the centre and 300 for the
// work column.
class SplitShellTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { surroundings_.emplace(homeFolder()); }

    void columnsFollowTheSessionsWidthsAndHoldTheProvidersViews() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        QCOMPARE(provider.made, 4);
        const EditorResolvedPanelWidths widths = under.session->resolvedPanelWidths(1280);
        QCOMPARE(under.child("projectColumn").geometry(), QRect(0, 0, rounded(widths.leftWidth), 800));
        QCOMPARE(under.child("centerColumn").geometry(),
                 QRect(rounded(widths.leftWidth), 0, rounded(widths.centerWidth), 800));
        // The work column is measured back from the window's right edge, so its x does not depend
        // on how the other two widths were rounded.
        QCOMPARE(under.child("workColumn").geometry(),
                 QRect(1280 - rounded(widths.rightWidth), 0, rounded(widths.rightWidth), 800));
        QVERIFY(under.child("projectColumn").isAncestorOf(&under.child("probeSidebar")));
        QVERIFY(under.child("centerColumn").isAncestorOf(&under.child("probeCanvasStage")));
        QVERIFY(under.child("workColumn").isAncestorOf(&under.child("probeWorkContent")));
        QCOMPARE(under.child("probeWorkContent").mapTo(&under.shell, QPoint(0, 0)).y(), 48);

        under.shell.resize(1600, 900);
        const EditorResolvedPanelWidths wider = under.session->resolvedPanelWidths(1600);
        QCOMPARE(under.child("projectColumn").width(), rounded(wider.leftWidth));
        QCOMPARE(under.child("workColumn").x(), 1600 - rounded(wider.rightWidth));
        // QRect::right() is the last pixel inside the rect, hence the + 1. The left strip ends
        // where the project column ends and the right strip starts where the work column starts,
        // so both lie over the side columns and not over the centre.
        QCOMPARE(under.strip("leftResizeStrip").geometry().right() + 1, rounded(wider.leftWidth));
        QCOMPARE(under.strip("rightResizeStrip").x(), 1600 - rounded(wider.rightWidth));
    }

    void floatingControlsSitAtTheirInsets() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        QCOMPARE(under.child("leftPanelToggle").pos(), QPoint(94, 12));
        QCOMPARE(under.child("pageArrows").pos(), QPoint(138, 12));
        const QWidget& right = under.child("rightPanelToggle");
        QCOMPARE(right.geometry().right() + 1, 1280 - 10);
        QCOMPARE(right.y(), 12);
        // The buttons report an action and the fixture merely records it, so these clicks collapse
        // no panel.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(&under.child("leftPanelToggle")), Qt::LeftButton);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(&under.child("rightPanelToggle")), Qt::LeftButton);
        QCOMPARE(under.chromeActions,
                 (std::vector{EditorChromeAction::toggleLeftSidebar, EditorChromeAction::toggleInspector}));
        // Calls what the shell handed the canvas stage. Both calls arrive at the callbacks the
        // fixture gave the shell, so `present` follows the two toggles in chromeActions.
        provider.canvasCallbacks.onChromeAction(EditorChromeAction::present);
        provider.canvasCallbacks.onShowExamples();
        QCOMPARE(under.chromeActions.back(), EditorChromeAction::present);
        QCOMPARE(under.examples, 1);
    }

    void aDragWritesThePanelLayoutOnceWhenItEnds() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        const QPoint start = under.stripCentre("leftResizeStrip");
        const double rightBefore = under.session->resolvedPanelWidths(1280).rightWidth;
        under.press("leftResizeStrip", start);
        // Fifty steps of 2 add up to 100. The event loop runs after each step, so a layout report
        // delayed until then would also show up in the count below.
        for (int step = 1; step <= 50; ++step) {
            under.move("leftResizeStrip", start + QPoint(2 * step, 0));
            under.settle();
        }
        QCOMPARE(under.panelLayoutReports, 0);
        QVERIFY(under.shell.isResizingPanel());
        QCOMPARE(under.shell.shownWidths().leftWidth, 420.0);
        QCOMPARE(under.child("projectColumn").width(), 420);
        under.release("leftResizeStrip", start + QPoint(100, 0));
        QCOMPARE(under.panelLayoutReports, 1);
        QVERIFY(!under.shell.isResizingPanel());
        const EditorResolvedPanelWidths after = under.session->resolvedPanelWidths(1280);
        QCOMPARE(after.leftWidth, 420.0);
        // The centre and the work column share what the project column leaves, in the proportion
        // they had: 340 / (340 + 620) of 1280 - 420 = 860 is 304.58, rounded to 305.
        QCOMPARE(after.rightWidth, std::round(rightBefore / (rightBefore + 620) * (1280 - 420)));
    }

    void aRightDragMovesTheWorkColumnAgainstTheTranslation() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        const QPoint start = under.stripCentre("rightResizeStrip");
        under.press("rightResizeStrip", start);
        // Moving left gives a negative translation but widens the work column, from 340 to 400.
        under.move("rightResizeStrip", start - QPoint(60, 0));
        // While dragged, the strip's indicator is (0.85, 2); under a hovering pointer its second
        // value is 1.
        QCOMPARE(under.strip("rightResizeStrip").indicator(), QPointF(0.85, 2));
        under.release("rightResizeStrip", start - QPoint(60, 0));
        QCOMPARE(under.session->resolvedPanelWidths(1280).rightWidth, 400.0);
        QCOMPARE(under.child("workColumn").width(), 400);
        QCOMPARE(under.panelLayoutReports, 1);
    }

    // Past the centre's minimum the project column stops at its own minimum, and the release keeps it there.
    void aRightDragToTheCentreMinimumKeepsTheProjectColumnWhereItShowedIt() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        const QPoint start = under.stripCentre("rightResizeStrip");
        under.press("rightResizeStrip", start);
        // The pointer ends 1000 to the left, but with a centre of 360 and a project column of at
        // least 280 the work column can reach no more than 1280 - 360 - 280 = 640. The last steps
        // therefore run past the limit.
        for (int step = 1; step <= 20; ++step) {
            under.move("rightResizeStrip", start - QPoint(50 * step, 0));
            QVERIFY(under.child("projectColumn").width() >= 280);
        }
        // Read before the release, because committing the drag must not move either column.
        const int shownLeft = under.child("projectColumn").width();
        const int shownRight = under.child("workColumn").width();
        under.release("rightResizeStrip", start - QPoint(1000, 0));
        QCOMPARE(under.child("projectColumn").width(), shownLeft);
        QCOMPARE(under.child("workColumn").width(), shownRight);
        QCOMPARE(under.child("centerColumn").width(), 360);
    }

    void aClickCommitsTheShownWidthsReclamped() {
        ProbeViewProvider provider;
        auto session = surroundings_->makeSession();
        // 0.05 of 1280 is 64, below both minimums, so the columns show at 280 and 300. The ratios
        // are set before the shell is built, so this write does not count among the reports.
        session->setPanelRatios(0.05, 0.05);
        ShellUnderTest under(std::move(session), provider, QSize(1280, 800));
        QVERIFY(under.show());
        QCOMPARE(under.child("projectColumn").width(), 280);
        const QPoint start = under.stripCentre("leftResizeStrip");
        under.press("leftResizeStrip", start);
        QCOMPARE(under.panelLayoutReports, 0);
        // A press and release without a move still commits. The layout then holds the widths as
        // shown: 280 / 1280 = 0.21875 and 300 / 1280 = 0.234375.
        under.release("leftResizeStrip", start);
        QCOMPARE(under.panelLayoutReports, 1);
        QCOMPARE(under.session->panelLayout().leftRatio, 280.0 / 1280);
        QCOMPARE(under.session->panelLayout().rightRatio, 300.0 / 1280);
    }

    void aCollapsedProjectColumnStaysAtWidthZeroWithoutItsStrip() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        // `true` means collapsed here, not open. The widgets follow the session through the
        // bridge, hence settle() before the checks.
        under.session->setPanel(EditorChromePanel::leftSidebar, true);
        under.settle();
        QCOMPARE(under.child("projectColumn").width(), 0);
        QVERIFY(!under.child("projectColumn").isVisible());
        QVERIFY(!under.strip("leftResizeStrip").isVisible());
        QCOMPARE(under.child("centerColumn").x(), 0);
        QVERIFY(qobject_cast<PanelToggleButton*>(&under.child("leftPanelToggle"))->isCollapsed());

        under.session->setPanel(EditorChromePanel::leftSidebar, false);
        under.settle();
        // The collapse leaves the recorded width alone, so the column comes back at 320.
        QCOMPARE(under.child("projectColumn").width(), 320);
        QVERIFY(under.child("projectColumn").isVisible());
        QVERIFY(under.strip("leftResizeStrip").isVisible());
    }

    void aCollapsedInspectorRemovesTheWorkColumnAndItsStrip() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        under.session->setPanel(EditorChromePanel::inspector, true);
        under.settle();
        QVERIFY(!under.child("workColumn").isVisible());
        QVERIFY(!under.strip("rightResizeStrip").isVisible());
        QCOMPARE(under.child("centerColumn").geometry().right() + 1, 1280);
        // With instant motion no effect stays on the column, in contrast to the animated collapse
        // in the next test.
        QVERIFY(under.child("workColumn").graphicsEffect() == nullptr);
    }

    void aCollapseSlidesTheWorkColumnOutButADragNeverAnimates() {
        const RealMotion motion;
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        under.session->setPanel(EditorChromePanel::inspector, true);
        under.settle();
        QWidget& work = under.child("workColumn");
        // Right after the collapse the slide is still running: the column is visible, carries a
        // graphics effect and keeps its full width of 340, so it moves out and does not shrink.
        QVERIFY(work.isVisible());
        QVERIFY(work.graphicsEffect() != nullptr);
        QCOMPARE(work.width(), 340);
        QVERIFY(work.x() < 1280);
        // QTRY_VERIFY keeps the event loop running until the slide has ended and hidden the
        // column, or fails after its time limit.
        QTRY_VERIFY(!work.isVisible());
        QCOMPARE(under.child("centerColumn").geometry().right() + 1, 1280);

        const QPoint start = under.stripCentre("leftResizeStrip");
        // The press alone starts a resize. While it is held, the reopened inspector must stand at
        // its final place at once, without an effect, even though motion is real in this test.
        under.press("leftResizeStrip", start);
        under.session->setPanel(EditorChromePanel::inspector, false);
        under.settle();
        QVERIFY(work.isVisible());
        QVERIFY(work.graphicsEffect() == nullptr);
        QCOMPARE(work.x() + work.width(), 1280);
        under.release("leftResizeStrip", start);
    }

    void hoveringTheStripShowsAThinIndicator() {
        ProbeViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        PanelResizeHitArea& strip = under.strip("rightResizeStrip");
        QCOMPARE(strip.indicator().x(), 0.0);
        // The enter and leave events are sent by hand, so the test does not depend on the real
        // pointer. sendEvent delivers them before it returns, and no settle() is needed.
        QEnterEvent enter(QPointF(6, 6), QPointF(6, 6), strip.mapToGlobal(QPointF(6, 6)));
        QCoreApplication::sendEvent(&strip, &enter);
        QCOMPARE(strip.indicator(), QPointF(0.85, 1));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&strip, &leave);
        QCOMPARE(strip.indicator().x(), 0.0);
        QCOMPARE(strip.toolTip(), QStringLiteral("Resize work panel"));
        QCOMPARE(under.strip("leftResizeStrip").toolTip(), QStringLiteral("Resize project panel"));
        QCOMPARE(strip.cursor().shape(), Qt::SplitHCursor);
    }

    void theRootViewLaysTheShellInItsBaseLayer() {
        // Done before the root view is built, so defaults left by another test cannot shape it.
        test_support::resetUserDefaults();
        const auto rootView = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView));
        EditorSplitShell& shell = rootView->shell();
        QCOMPARE(shell.parentWidget(), &rootView->layer(EditorRootLayer::baseShell));
        QCOMPARE(shell.geometry(), rootView->rect());
        auto* modes = shell.findChild<SegmentedControl*>(QStringLiteral("workspaceSwitch"));
        // Segment 1 is the second one. The mode is read from the root view's own session, which
        // shows that the shell inside it works on that same session.
        QTest::mouseClick(modes->segment(1), Qt::LeftButton);
        QCOMPARE(rootView->session().workspaceMode(), EditorWorkspaceMode::prototype);
    }

    void titleBandFitsAtEveryWindowWidth_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<BandPanels>("panels");
        const struct {
            const char* name;
            BandPanels panels;
        } configurations[] = {{"both open", BandPanels::bothOpen},
                              {"left collapsed", BandPanels::leftCollapsed},
                              {"right collapsed", BandPanels::rightCollapsed},
                              {"left collapsed, widest work column", BandPanels::leftCollapsedWidestWork}};
        // Four widths by four panel states give 16 rows, with names such as "980 both open".
        for (const int width : {980, 1100, 1280, 1600}) {
            for (const auto& configuration : configurations) {
                QTest::addRow("%d %s", width, configuration.name) << width << configuration.panels;
            }
        }
    }

    void titleBandFitsAtEveryWindowWidth() {
        QFETCH(int, windowWidth);
        QFETCH(BandPanels, panels);
        PlainEditorViewProvider provider;
        auto session = surroundings_->makeSession();
        // The panels are set before the shell exists, so it is laid out in this state from the
        // start and needs no pass of the event loop.
        session->setPanel(EditorChromePanel::leftSidebar, panels == BandPanels::leftCollapsed ||
                                                              panels == BandPanels::leftCollapsedWidestWork);
        if (panels == BandPanels::leftCollapsedWidestWork) {
            // The right ratio is the largest that EditorPanelLayout names. The 0.25 is for the
            // project column, which is hidden in this state.
            session->setPanelRatios(0.25, EditorPanelLayout::rightMaxRatio);
        }
        session->setPanel(EditorChromePanel::inspector, panels == BandPanels::rightCollapsed);
        ShellUnderTest under(std::move(session), provider, QSize(windowWidth, 800));
        QVERIFY(under.show());
        const QStringList faults = titleBandFaults(under.shell);
        // The faults are joined, so one failure lists all that is wrong in the band.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        const QString title = QString::fromStdString(under.session->title());
        // From 1280 up the whole title must be readable; at 980 and 1100 its first word is enough.
        const QString fault = titleFault(under.shell, title, windowWidth >= 1280);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Leaves six pictures, the widths 980, 1100 and 1280 with both panels open or the left one
        // collapsed, under names such as "g4-band-980-open".
        if (windowWidth < 1600 && (panels == BandPanels::bothOpen || panels == BandPanels::leftCollapsed)) {
            const QString name = QStringLiteral("g4-band-%1-%2")
                                     .arg(windowWidth)
                                     .arg(panels == BandPanels::bothOpen ? QStringLiteral("open")
                                                                         : QStringLiteral("left-collapsed"));
            QVERIFY(test_support::saveScreenshot(under.shell, name));
        }
    }

    // Drags in the smallest window down to the narrowest centre they leave.
    void titleBandFitsWhileAColumnIsDragged_data() {
        QTest::addColumn<bool>("isLeftCollapsed");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("translation");
        QTest::addColumn<int>("narrowestCentre");
        // The sign of the translation follows the strip: the project column widens to the right,
        // the work column to the left.
        QTest::newRow("project column widened") << false << QStringLiteral("leftResizeStrip") << 300 << 360;
        QTest::newRow("work column widened") << false << QStringLiteral("rightResizeStrip") << -400 << 360;
        // The drag records the hidden project column at its minimum, which keeps the work column narrower.
        QTest::newRow("work column widened, project collapsed")
            << true << QStringLiteral("rightResizeStrip") << -400 << 560;
    }

    void titleBandFitsWhileAColumnIsDragged() {
        QFETCH(bool, isLeftCollapsed);
        QFETCH(QString, strip);
        QFETCH(int, translation);
        QFETCH(int, narrowestCentre);
        PlainEditorViewProvider provider;
        auto session = surroundings_->makeSession();
        session->setPanel(EditorChromePanel::leftSidebar, isLeftCollapsed);
        ShellUnderTest under(std::move(session), provider, QSize(980, 640));
        QVERIFY(under.show());
        // Keeps the Latin-1 bytes alive for the whole test, because the pointers from constData()
        // point into them.
        const QByteArray stripName = strip.toLatin1();
        const QPoint start = under.stripCentre(stripName.constData());
        under.press(stripName.constData(), start);
        for (int step = 1; step <= 10; ++step) {
            // Multiplying before dividing keeps the steps even: 300 goes 30, 60 and so on to 300.
            // With step / 10 first, whole-number division would give 0 until the last step.
            under.move(stripName.constData(), start + QPoint(translation * step / 10, 0));
            // Checked at each step, since the band must also fit at the widths passed on the way,
            // not just at the narrowest centre.
            const QStringList faults = titleBandFaults(under.shell);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            const QString fault =
                titleFault(under.shell, QString::fromStdString(under.session->title()), false);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        // Read while the button is still down, so this is the width the drag shows and not one
        // committed by the release.
        QCOMPARE(rounded(under.shell.shownWidths().centerWidth), narrowestCentre);
        under.release(stripName.constData(), start + QPoint(translation, 0));
    }

    void shellLight() { showShell(ColorScheme::light, false, QStringLiteral("g4-shell-light")); }
    void shellDark() { showShell(ColorScheme::dark, false, QStringLiteral("g4-shell-dark")); }
    void leftCollapsed() { showShell(ColorScheme::light, true, QStringLiteral("g4-left-collapsed")); }

    void resizeStripMidDrag() {
        PlainEditorViewProvider provider;
        ShellUnderTest under(surroundings_->makeSession(), provider, QSize(1280, 800));
        QVERIFY(under.show());
        const QPoint start = under.stripCentre("leftResizeStrip");
        under.press("leftResizeStrip", start);
        under.move("leftResizeStrip", start + QPoint(40, 0));
        QCOMPARE(under.strip("leftResizeStrip").indicator(), QPointF(0.85, 2));
        QVERIFY(test_support::saveScreenshot(under.shell, QStringLiteral("g4-resize-strip")));
        under.release("leftResizeStrip", start + QPoint(40, 0));
        // The second value falls from 2 back to 1 when the drag ends, the same as for a strip that
        // is merely hovered.
        QCOMPARE(under.strip("leftResizeStrip").indicator().y(), 1.0);
    }

  private:
    // Declared outside the slots section, so Qt Test does not run it as a test of its own. The
    // three slots above call it with their scheme, panel state and picture name.
    void showShell(ColorScheme scheme, bool leftCollapsed, const QString& name) {
        PlainEditorViewProvider provider;
        auto session = surroundings_->makeSession();
        session->setPanel(EditorChromePanel::leftSidebar, leftCollapsed);
        ShellUnderTest under(std::move(session), provider, QSize(1280, 800), DesignEditorTheme{scheme});
        QVERIFY(under.show());
        QVERIFY(test_support::saveScreenshot(under.shell, name));
    }

    // Empty until initTestCase fills it, which Qt Test calls before the first test. The tests that
    // call makeSession() depend on that and take a session of their own from it.
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
};

ZENTIK_QT_TEST(SplitShellTests)

} // namespace zentik

#include "SplitShellTests.moc"

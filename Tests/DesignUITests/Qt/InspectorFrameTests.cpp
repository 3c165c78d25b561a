/*
 * Checks how RightInspector turns the session's selection and workspace mode into a column of
 * sections, when it builds each one, and what a section loses when it is hidden. A test changes
 * the selection through the fixture's select(), which also settles the window, and then reads the
 * inspector's slots, widgets and geometry. Visibility checks need the host window shown first,
 * because Qt reports a child of an unshown window as not visible. Two small sections defined here
 * make local state and uncommitted edits observable from outside.
 */
#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"
#include "DesignUI/Inspector/InspectorSection.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace zentik {

namespace {

using Slots = std::vector<InspectorSlot>;

// A section with local state, as the Image section keeps its import error.
class LocalStateSection final : public InspectorPanelSection {
  public:
    LocalStateSection() : InspectorPanelSection(QStringLiteral("Image")) {}

    // Public so that a test can dirty it; it starts from the same function the tests compare
    // against, so a reset and a new section look alike.
    QString state = initialState();
    static QString initialState() { return QStringLiteral("initial"); }

  protected:
    // Protected, so the tests cannot call it themselves and see it only through its effect, when
    // the inspector takes the section off the screen.
    void resetLocalState() override { state = initialState(); }
};

// A section with a number field bound to the primary node's x.
class NumberSection final : public InspectorPanelSection {
  public:
    // Both lambdas keep a reference to the session, which therefore has to outlive the section. In
    // the fixture the panel is declared before the host, so the host and its widgets are destroyed
    // first.
    explicit NumberSection(EditorSession& session)
        : InspectorPanelSection(QStringLiteral("Image")),
          x(new InspectorNumberField(QStringLiteral("X"),
                                     {[&session] {
                                          // With nothing selected, or with no authored x, the
                                          // field reads 0.
                                          const std::optional<DesignNode> node = session.selectedNode();
                                          return node ? node->authored.layout.x.value_or(0) : 0.0;
                                      },
                                      [&session](const double& value) {
                                          // Copies the whole layout and changes x alone, so the
                                          // other layout properties survive. The node is looked up
                                          // when the value is written, not when typing began, so a
                                          // late commit would reach whichever node is selected by
                                          // then.
                                          LayoutProperties layout = session.selectedNode()->authored.layout;
                                          layout.x = value;
                                          session.updateSelectedLayout(layout);
                                      }})) {
        addRow(x);
    }

    InspectorNumberField* x;
};

// Every built section is shown exactly when its slot is, and they stand in slot order above the export.
bool sectionsFollowTheirSlots(const RightInspector& inspector) {
    // Starts above the first pixel row, so a section at y 0 passes; with no section shown, the
    // export only has to start at 0 or lower.
    int lastBottom = -1;
    // The expected order is spelled out here rather than read from shownSlots(), so a wrong order
    // in the inspector cannot confirm itself.
    for (const InspectorSlot slot : {InspectorSlot::arrange, InspectorSlot::node, InspectorSlot::components,
                                     InspectorSlot::layout, InspectorSlot::appearance, InspectorSlot::image,
                                     InspectorSlot::prototype, InspectorSlot::animation}) {
        // Null means the section has not been built, which is normal for a slot that no selection
        // has shown yet.
        const InspectorPanelSection* section = inspector.section(slot);
        if (section == nullptr) {
            continue;
        }
        const bool shown = std::find(inspector.shownSlots().begin(), inspector.shownSlots().end(), slot) !=
                           inspector.shownSlots().end();
        // Fails in both directions: a visible section without its slot, and a shown slot whose
        // section is hidden.
        if (section->isVisible() != shown) {
            return false;
        }
        // Hidden sections are left out of the position check, since a layout passes over hidden
        // widgets and their geometry may be old. A section covering rows 0 to 99 has bottom 99, so
        // one placed directly under it at 100 passes.
        if (shown) {
            if (section->y() < lastBottom) {
                return false;
            }
            lastBottom = section->geometry().bottom();
        }
    }
    return inspector.exportSection().isVisible() && inspector.exportSection().y() > lastBottom;
}

} // namespace

class InspectorFrameTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function, so every one of them begins with reset user
    // defaults.
    void init() { test_support::resetUserDefaults(); }

    void theSectionsFollowTheSelectionAndTheModeInTheirFixedOrder() {
        // The last id of the selection is the primary one, and the name appears in the failure
        // message.
        struct Row {
            const char* name;
            EditorWorkspaceMode mode;
            std::vector<std::string> selection;
            Slots shown;
        };
        // The slots shown for any existing primary node. The order counts, because the vectors are
        // compared element by element.
        const Slots always = {InspectorSlot::node, InspectorSlot::components, InspectorSlot::layout,
                              InspectorSlot::appearance};
        // Takes its first list by value and grows that copy: with({arrange}, {}) gives arrange,
        // node, components, layout, appearance.
        const auto with = [&always](Slots before, Slots after) {
            before.insert(before.end(), always.begin(), always.end());
            before.insert(before.end(), after.begin(), after.end());
            return before;
        };
        // The rows share one fixture, so their order matters: the switch from prototype to animate
        // only happens because the row before it left the same photo in prototype mode. In the
        // missing id row the badge exists, yet nothing shows, because the primary id decides.
        const std::vector<Row> rows = {
            {"nothing", EditorWorkspaceMode::design, {}, {}},
            {"primary id missing", EditorWorkspaceMode::design, {"badge", "gone-node"}, {}},
            {"rectangle", EditorWorkspaceMode::design, {"badge"}, always},
            {"two ids", EditorWorkspaceMode::design, {"title", "badge"}, with({InspectorSlot::arrange}, {})},
            {"image in animate",
             EditorWorkspaceMode::animate,
             {"photo"},
             with({}, {InspectorSlot::image, InspectorSlot::animation})},
            {"image in prototype",
             EditorWorkspaceMode::prototype,
             {"photo"},
             with({}, {InspectorSlot::image, InspectorSlot::prototype})},
            {"prototype switched to animate",
             EditorWorkspaceMode::animate,
             {"photo"},
             with({}, {InspectorSlot::image, InspectorSlot::animation})},
            {"rectangle in prototype",
             EditorWorkspaceMode::prototype,
             {"badge"},
             with({}, {InspectorSlot::prototype})},
            {"page", EditorWorkspaceMode::design, {"home"}, always},
        };
        test_support::InspectorOnPanelWorkspace fixture;
        QVERIFY(fixture.host.showActive());
        for (const Row& row : rows) {
            // The mode changes first, so that the settling inside select() covers both changes.
            fixture.session().switchWorkspace(row.mode);
            fixture.select(row.selection);
            QVERIFY2(fixture.inspector->shownSlots() == row.shown, row.name);
            // The placard and the sections exclude each other: one is visible exactly when there
            // is no slot to show.
            QVERIFY2(fixture.inspector->placard().isVisible() == row.shown.empty(), row.name);
            QVERIFY2(sectionsFollowTheirSlots(*fixture.inspector), row.name);
        }
    }

    void theEmptyPlacardAndTheExportSummary() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({});
        QVERIFY(fixture.host.showActive());
        const ContentUnavailablePlacard& placard = fixture.inspector->placard();
        QCOMPARE(placard.title(), QString("No selection"));
        QCOMPARE(placard.description(), QString("Select a layer on the canvas."));
        QCOMPARE(placard.symbolName(), std::string("cursorarrow"));
        QVERIFY(placard.height() >= RightInspector::placardMinimumHeight);
        // Measured against the viewport, which is the width left for content inside the scroll
        // area.
        QCOMPARE(placard.width(), fixture.inspector->scrollArea().viewport()->width());
        const InspectorSection& exportSection = fixture.inspector->exportSection();
        QCOMPARE(exportSection.title(), QString("Export"));
        QCOMPARE(exportSection.cellCount(), 2);
        QCOMPARE(exportSection.cell(0)->findChild<QLabel*>()->text(), QString("Format SVG"));
        QCOMPARE(exportSection.cell(1)->findChild<QLabel*>()->text(), QString("Scale 1x"));
        QVERIFY(exportSection.y() >= placard.geometry().bottom());
        // Leaves the inspector alone in the picture.
        fixture.host.elsewhere->hide();
        test_support::saveScreenshot(fixture.host, "inspector-empty");
    }

    void contentTallerThanThePanelScrollsOnlyVertically() {
        test_support::InspectorOnPanelWorkspace fixture;
        // Comes after the fixture, whose constructor sets a height of 640; at 200 the sections of
        // three selected nodes no longer fit.
        fixture.host.resize(300, 200);
        fixture.select({"badge", "dot", "title"});
        QVERIFY(fixture.host.showActive());
        const QScrollArea& scroll = fixture.inspector->scrollArea();
        // The bar's maximum is the content height beyond the viewport, so above zero means there
        // is something to scroll.
        QVERIFY(scroll.verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // With the horizontal bar switched off, wider content would be cut off with no way to
        // reach it.
        QCOMPARE(scroll.widget()->width(), scroll.viewport()->width());
    }

    // Most windows open with nothing selected: a slot's section is made when the selection first shows the
    // slot, then kept; a new maker replaces the section made before.
    void aSectionIsMadeWhenItsSlotFirstShowsAndKeptAfter() {
        test_support::InspectorOnPanelWorkspace fixture;
        int made = 0;
        fixture.inspector->setSectionMaker(InspectorSlot::image, [&made] {
            ++made;
            return new LocalStateSection;
        });
        fixture.select({});
        QVERIFY(fixture.host.showActive());
        // Showing the window with an empty selection must not build a section for any slot.
        for (const InspectorSlot slot :
             {InspectorSlot::arrange, InspectorSlot::node, InspectorSlot::components, InspectorSlot::layout,
              InspectorSlot::appearance, InspectorSlot::image, InspectorSlot::prototype,
              InspectorSlot::animation}) {
            QVERIFY(fixture.inspector->section(slot) == nullptr);
        }

        fixture.select({"badge"});
        QCOMPARE(made, 0);
        QVERIFY(fixture.inspector->section(InspectorSlot::node)->isVisible());
        QVERIFY(fixture.inspector->section(InspectorSlot::prototype) == nullptr);

        fixture.select({"photo"});
        QCOMPARE(made, 1);
        // A QPointer turns null when its object is destroyed, so the replacement below can be
        // detected without touching a dead section.
        const QPointer<InspectorPanelSection> image = fixture.inspector->section(InspectorSlot::image);
        QVERIFY(image->isVisible());
        QVERIFY(sectionsFollowTheirSlots(*fixture.inspector));
        fixture.select({"badge"});
        fixture.select({"photo"});
        QCOMPARE(made, 1);
        QCOMPARE(fixture.inspector->section(InspectorSlot::image), image.data());

        int remade = 0;
        // The image slot is on screen at this moment, so the new maker has to run at once: the old
        // section is gone and the new one visible without another select().
        fixture.inspector->setSectionMaker(InspectorSlot::image, [&remade] {
            ++remade;
            return new LocalStateSection;
        });
        QVERIFY(image.isNull());
        QCOMPARE(remade, 1);
        QVERIFY(fixture.inspector->section(InspectorSlot::image)->isVisible());
        QVERIFY(sectionsFollowTheirSlots(*fixture.inspector));
    }

    // A section that stays on screen keeps its state over a selection change; one that leaves it starts over.
    void aSectionLeavingTheScreenForgetsItsLocalState() {
        test_support::InspectorOnPanelWorkspace fixture;
        auto* image = new LocalStateSection;
        fixture.inspector->setSection(InspectorSlot::image, image);
        QVERIFY(fixture.host.showActive());
        fixture.select({"photo"});
        QVERIFY(image->isVisible());
        image->state = "import failed";

        // This node shows the image slot too, so the section never leaves the screen and the error
        // stays.
        fixture.select({"missing-photo"});
        QVERIFY(image->isVisible());
        QCOMPARE(image->state, QString("import failed"));

        fixture.select({"badge"});
        QVERIFY(!image->isVisible());
        fixture.select({"photo"});
        QVERIFY(image->isVisible());
        QCOMPARE(image->state, LocalStateSection::initialState());

        // Leaving through an empty selection resets as well.
        image->state = "picked";
        fixture.select({});
        // Read while the section is still hidden, which shows that the reset happens on leaving
        // and not on the next showing.
        QCOMPARE(image->state, LocalStateSection::initialState());
    }

    // Hiding a section moves the focus out of its field; the half-typed number is not written to the node
    // selected now.
    void aSectionLeavingTheScreenDropsItsUncommittedEdit() {
        test_support::InspectorOnPanelWorkspace fixture;
        auto* section = new NumberSection(fixture.session());
        fixture.inspector->setSection(InspectorSlot::image, section);
        fixture.select({"photo"});
        QVERIFY(fixture.host.showActive());
        // Typed without Return, so the edit is still pending. The window was made active
        // beforehand because the field needs the focus.
        test_support::typeInto(section->x->lineEdit(), "55");
        fixture.select({"badge"});
        QVERIFY(!section->isVisible());
        // Gives the focus a second chance to commit the pending 55 while the badge is selected.
        fixture.host.elsewhere->setFocus(Qt::MouseFocusReason);
        QCOMPARE(fixture.node("badge").authored.layout.x, std::optional<double>(10));
        // An empty undo history also rules out a write to the photo, which the badge's x alone
        // would not show.
        QVERIFY(!fixture.session().canUndo());
    }

    void threeSelectedIdsShowArrangeAndTheTextNode() {
        test_support::InspectorOnPanelWorkspace fixture;
        // The title comes last and is therefore the primary node, the one the node section
        // describes.
        fixture.select({"badge", "dot", "title"});
        QVERIFY(fixture.host.showActive());
        QVERIFY(fixture.inspector->section(InspectorSlot::arrange)->isVisible());
        QVERIFY(fixture.inspector->section(InspectorSlot::node)->isVisible());
        fixture.host.elsewhere->hide();
        test_support::saveScreenshot(fixture.host, "inspector-arrange");
    }
};

ZENTIK_QT_TEST(InspectorFrameTests)

} // namespace zentik

#include "InspectorFrameTests.moc"

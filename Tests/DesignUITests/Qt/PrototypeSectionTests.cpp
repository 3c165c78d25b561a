/*
 * Exercises the inspector's prototype section in a real window over the panel fixture project.
 * Tests select a layer, act through the section's own picker and buttons, then compare the shown
 * rows, the picked page and the link summary read back from the session. A pick is kept apart from
 * the page the picker displays: with no pick, the picker displays a suggested page, so many tests
 * check both. Each test builds its own session, so links and picks do not carry over. Changes may
 * reach the widgets only once events have run, hence the calls to settle before results are read.
 */
#include "DesignUI/Inspector/InspectorPrototypeSection.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/LayoutFitTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

// The inspector on the panel workspace in the prototype workspace, tall enough to show the whole section.
class PrototypeInspector : public test_support::InspectorOnPanelWorkspace {
  public:
    // The base class has already built the session and host when this body runs. The section shows
    // in the prototype workspace and hides in the design one, so the switch has to come before a
    // test looks at it.
    PrototypeInspector() {
        session().switchWorkspace(EditorWorkspaceMode::prototype);
        host.resize(300, 1400);
    }

    // The cast is unchecked: it holds only while the prototype slot is filled, and filled with
    // this section type.
    InspectorPrototypeSection& section() const {
        return static_cast<InspectorPrototypeSection&>(*inspector->section(InspectorSlot::prototype));
    }
    std::optional<EditorPrototypeConnectionSummary> link() {
        return session().selectedPrototypeConnectionSummary();
    }
    // The person's choice of the picker's item at `index`.
    void choose(int index) {
        // Item 0 is "Choose page", so pages start at 1: with the fixture's pages, 1 is Home, 2 is
        // About and 3 is Contact.
        QComboBox& picker = section().targetPicker();
        picker.setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand after the index is in place.
        Q_EMIT picker.activated(index);
        test_support::settle();
    }
    void click(QPushButton& button) {
        // The button may lie outside the visible part of the scroll area. Scrolling and settling
        // first puts it in view at its final position before the click is sent.
        inspector->scrollArea().ensureWidgetVisible(&button, 0, 0);
        test_support::settle();
        QTest::mouseClick(&button, Qt::LeftButton);
        test_support::settle();
    }
};

// The texts of the section's shown rows, top to bottom; buttons by their titles, enabled or not.
QStringList shownTexts(const InspectorPrototypeSection& section) {
    QStringList texts;
    // isVisibleTo asks whether the widget would show if the section did, so the rows can also be
    // read from a section that was never shown, as in the test without pages.
    const auto shows = [&section](const QWidget& widget) { return widget.isVisibleTo(&section); };
    if (shows(section.pageHint())) {
        texts << section.pageHint().text();
    }
    if (shows(section.triggerLine())) {
        texts << section.triggerLabel().text() + " | " + section.linkStateLabel().text();
    }
    if (shows(section.targetPicker())) {
        texts << "[" + section.targetPicker().currentText() + "]";
    }
    if (shows(section.buttonLine())) {
        const auto state = [](const QPushButton& button) { return button.isEnabled() ? "" : " (disabled)"; };
        // The delete button is written as the fixed word "delete", not its own text. A layer
        // without a link gives "Add link | delete (disabled)", a linked one "Update | delete".
        texts << section.linkButton().text() + state(section.linkButton()) + " | delete" +
                     state(section.deleteButton());
    }
    if (shows(section.destinationLabel())) {
        texts << section.destinationLabel().text();
    }
    return texts;
}

// The list includes the "Choose page" item, so it is one longer than the number of pages.
QStringList pickerTitles(const QComboBox& picker) {
    QStringList titles;
    for (int index = 0; index < picker.count(); ++index) {
        titles << picker.itemText(index);
    }
    return titles;
}

// The panel fixture's pages are named after their ids; the pictures show them as a person names them.
void namePages(EditorSession& session) {
    // Only the names change. Tests go on addressing pages by the ids "home", "about" and
    // "contact", and those that compare no page title can leave this call out.
    session.renameNode(NodeID("home"), "Home");
    session.renameNode(NodeID("about"), "About");
    session.renameNode(NodeID("contact"), "Contact");
}

} // namespace

class PrototypeSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before each test function, and so before the fixture in its body is built:
    // stored settings from one test cannot shape the next one's session.
    void init() { test_support::resetUserDefaults(); }

    void aPageShowsOnlyTheHint() {
        PrototypeInspector fixture;
        fixture.select({"home"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        QVERIFY(section.isVisible());
        QCOMPARE(section.title(), QString("Prototype"));
        // The comparison covers the whole list, so it also proves that the trigger, picker, button
        // and destination rows are hidden for a page.
        QCOMPARE(shownTexts(section), QStringList{"Select a layer to create a hotspot."});
    }

    void anUnlinkedLayerOffersThePageAfterTheActiveOne() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        QVERIFY(fixture.host.showActive());
        const struct {
            const char* layer;
            const char* activePage;
            const char* shown;
        } rows[] = {
            {"about-title", "about", "Contact"},     // the middle page: the next one
            {"contact-frame", "contact", "Contact"}, // the last page: itself
            {"badge", "home", "About"},
        };
        // One fixture serves all rows, so the later ones also check that the suggestion is worked
        // out anew when the selection moves to a layer on another page.
        for (const auto& row : rows) {
            fixture.select({row.layer});
            // The suggestion depends on the active page, so this first makes sure that selecting a
            // layer also made its page active.
            QCOMPARE(fixture.session().activePageId(), std::optional<NodeID>(row.activePage));
            InspectorPrototypeSection& section = fixture.section();
            QCOMPARE(pickerTitles(section.targetPicker()),
                     (QStringList{"Choose page", "Home", "About", "Contact"}));
            QCOMPARE(section.targetPicker().itemData(0).toString(), QString());
            QCOMPARE(shownTexts(section), (QStringList{"On tap | No link", QString("[%1]").arg(row.shown),
                                                       "Add link | delete (disabled)"}));
            // The picker displays a suggested page while the pick is still empty: a suggestion
            // must not be stored as if the person had chosen it.
            QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        }
        QCOMPARE(fixture.section().deleteButton().toolTip(), QString("Delete prototype link"));
        QCOMPARE(fixture.section().targetPicker().accessibleName(), QString("Target"));
    }

    // A project without pages has no node to inspect in the window: the section is shown one of its own.
    void withoutPagesOnlyChoosePageShowsAndNothingCanBeLinked() {
        test_support::PanelWorkspace workspace;
        ZentikProject pageless = test_support::fixtures::panelProject();
        pageless.document = DesignDocument::empty("0.1");
        // Animations, prototype links and components are emptied along with the document, so
        // nothing is left that could refer to its former nodes.
        pageless.animations.clear();
        pageless.prototypes = PrototypeStore{};
        pageless.components = ComponentStore{};
        const std::filesystem::path path = workspace.root() / "pageless.zentik";
        // The file has to be on disk before the session below opens the workspace and then the
        // document in it.
        ZentikProjectCodec().write(pageless, path);
        test_support::PanelSession panel;
        panel.session().openWorkspace(workspace.root());
        panel.session().openWorkspaceDocument(path);
        QVERIFY(panel.session().pageItems().empty());
        // Declared after the panel, so it is destroyed first, while the bridge it was given still
        // exists.
        InspectorPrototypeSection section(panel.bridge());
        section.showNode(test_support::makeNode("badge", NodeType::rect, "Badge"));
        QCOMPARE(pickerTitles(section.targetPicker()), QStringList{"Choose page"});
        QCOMPARE(section.targetPageId(), std::nullopt);
        // With no page to suggest, the picker rests on "Choose page" and the target is empty,
        // which disables the link button too.
        QCOMPARE(shownTexts(section), (QStringList{"On tap | No link", "[Choose page]",
                                                   "Add link (disabled) | delete (disabled)"}));
    }

    void addLinkLinksTheLayerToTheTargetInstantly() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"about-title"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // Nothing was chosen in the picker, so the click links to the suggested page: the layer is
        // on About, and the page after it is Contact.
        fixture.click(section.linkButton());
        const std::optional<EditorPrototypeConnectionSummary> link = fixture.link();
        QVERIFY(link.has_value());
        QCOMPARE(link->targetPageId, NodeID("contact"));
        QCOMPARE(link->trigger, PrototypeTrigger::tap);
        QCOMPARE(link->transition, PrototypeTransition::instant);
        // Once linked, the same button reads "Update", delete is enabled and the destination row
        // appears.
        QCOMPARE(shownTexts(section),
                 (QStringList{"On tap | Navigate", "[Contact]", "Update | delete", "Goes to Contact"}));
        // The new link's id reset the pick to its target.
        QCOMPARE(section.selectedTargetPageId(), std::optional<NodeID>("contact"));
    }

    void updateMakesALinkMadeElsewhereInstantAndTakesThePick() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"cta"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // The fixture's own link starts with a dissolve, so the instant transition found after the
        // click can only come from the update.
        QCOMPARE(fixture.link()->transition, PrototypeTransition::dissolve);
        QCOMPARE(shownTexts(section),
                 (QStringList{"On tap | Navigate", "[About]", "Update | delete", "Goes to About"}));
        // Selecting a linked layer sets the pick to the link's target, so an update without a new
        // choice keeps About and changes just the transition.
        fixture.click(section.linkButton());
        // The id is unchanged: the existing link was updated in place, not replaced by a new one.
        QCOMPARE(fixture.link()->id, CanonicalText("cta-to-about"));
        QCOMPARE(fixture.link()->targetPageId, NodeID("about"));
        QCOMPARE(fixture.link()->transition, PrototypeTransition::instant);

        fixture.choose(1);
        QCOMPARE(section.selectedTargetPageId(), std::optional<NodeID>("home"));
        QCOMPARE(fixture.link()->targetPageId, NodeID("about")); // picking alone writes nothing
        fixture.click(section.linkButton());
        QCOMPARE(fixture.link()->targetPageId, NodeID("home"));
        QCOMPARE(shownTexts(section),
                 (QStringList{"On tap | Navigate", "[Home]", "Update | delete", "Goes to Home"}));
    }

    void deleteRemovesTheLinkAndDropsThePick() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"cta"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // Contact is neither the link's target nor the page suggested for a layer on Home, so a
        // pick that survived the delete would show up in the picker.
        fixture.choose(3);
        QCOMPARE(section.selectedTargetPageId(), std::optional<NodeID>("contact"));
        fixture.click(section.deleteButton());
        QCOMPARE(fixture.link(), std::nullopt);
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        // The button's layer is on Home: About is suggested again.
        QCOMPARE(shownTexts(section),
                 (QStringList{"On tap | No link", "[About]", "Add link | delete (disabled)"}));
    }

    // The project file cannot be written (a folder stands in its place): the link goes, the autosave's error
    // is dropped, and the pick is dropped all the same.
    void aFailedDeleteStillDropsThePick() {
        PrototypeInspector fixture;
        fixture.select({"cta"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        fixture.choose(3);
        const std::filesystem::path project = fixture.workspace.documentPath();
        // The file must go before a folder can take its path. Both steps wait until the session
        // has loaded the project and the pick is made, so that just the save after the delete
        // fails.
        std::filesystem::remove(project);
        std::filesystem::create_directory(project);
        fixture.click(section.deleteButton());
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        QCOMPARE(section.linkStateLabel().text(), QString("No link"));
    }

    void thePickStaysAcrossUnlinkedLayersUntilAnotherLinkIsSelected() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // The page suggested for this layer is About, so Home in the picker can only come from the
        // pick.
        fixture.choose(1);
        QCOMPARE(section.targetPicker().currentText(), QString("Home"));
        // Neither layer has a link, so moving between them is no change of link and the pick
        // stays.
        fixture.select({"subtitle"});
        QCOMPARE(section.selectedTargetPageId(), std::optional<NodeID>("home"));
        QCOMPARE(section.targetPicker().currentText(), QString("Home"));

        // This layer has a link, and its target replaces the Home pick.
        fixture.select({"cta"});
        QCOMPARE(section.selectedTargetPageId(), std::optional<NodeID>("about"));
        QCOMPARE(section.targetPicker().currentText(), QString("About"));
        // Back to no link: the pick is reset to none and the suggested page shows.
        fixture.choose(3);
        fixture.select({"about-title"});
        // Contact would show in the picker either way, being both the page just picked and the one
        // suggested after About. The empty pick is what proves the reset.
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        QCOMPARE(section.targetPicker().currentText(), QString("Contact"));
    }

    void choosePageClearsThePick() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        fixture.choose(3);
        QCOMPARE(section.targetPicker().currentText(), QString("Contact"));
        // Item 0 acts as a command to clear the pick: the picker does not stay on "Choose page"
        // but moves on to the suggested page, About for a layer on Home.
        fixture.choose(0);
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        QCOMPARE(section.targetPicker().currentText(), QString("About"));
    }

    void leavingTheScreenResetsThePick() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // Home differs from the suggested About, so the last check would fail if the pick outlived
        // the change of workspace.
        fixture.choose(1);
        fixture.session().switchWorkspace(EditorWorkspaceMode::design);
        test_support::settle();
        QVERIFY(!section.isVisible());
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        fixture.session().switchWorkspace(EditorWorkspaceMode::prototype);
        test_support::settle();
        QVERIFY(section.isVisible());
        QCOMPARE(section.targetPicker().currentText(), QString("About"));
    }

    // A picked page that is deleted can be neither shown nor linked to: the suggested page takes its place.
    void aDeletedPickedPageIsDropped() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        fixture.choose(3);
        // The selected layer is on Home, so it outlives the deleted page and the section keeps
        // showing it.
        fixture.session().deletePage(NodeID("contact"));
        test_support::settle();
        QCOMPARE(section.selectedTargetPageId(), std::nullopt);
        QCOMPARE(pickerTitles(section.targetPicker()), (QStringList{"Choose page", "Home", "About"}));
        QCOMPARE(section.targetPicker().currentText(), QString("About"));
        // About can still be linked to, so losing the picked page must not disable the button.
        QVERIFY(section.linkButton().isEnabled());
    }

    void pictureOfALinkedLayer() {
        PrototypeInspector fixture;
        namePages(fixture.session());
        fixture.select({"cta"});
        QVERIFY(fixture.host.showActive());
        InspectorPrototypeSection& section = fixture.section();
        // std::pair deduces const char* for both names, which gives the two entries one type
        // although the strings differ in length; the loop's list needs that.
        for (const auto& [width, name] :
             {std::pair{300, "prototype-section"}, std::pair{480, "prototype-section-wide"}}) {
            fixture.host.resize(width, fixture.host.height());
            test_support::settle();
            // The linked layer shows every row except the page hint, so the fit is checked with
            // the section nearly full, at a narrow and at a wide size.
            test_support::verifyEverythingFits(section);
            QVERIFY(test_support::saveScreenshot(section, QString::fromUtf8(name)));
        }
    }
};

// Registration happens during static initialization, before main looks classes up by name.
ZENTIK_QT_TEST(PrototypeSectionTests)

} // namespace zentik

#include "PrototypeSectionTests.moc"

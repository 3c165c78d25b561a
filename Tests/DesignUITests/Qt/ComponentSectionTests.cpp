/*
 * Checks the inspector's component section: which rows and buttons it shows for a plain node, an
 * instance, a page or two ids, and what creating, inserting, detaching and undoing do to the
 * session and the insert menu. Each test builds its own inspector fixture, selects nodes by id and
 * shows the host, since visibility can't be checked on a hidden window. Actions go through the
 * real buttons and menu entries, and the helpers then let the inspector settle, because it follows
 * a changed selection afterwards.
 */
#include "DesignUI/Inspector/InspectorComponentSection.hpp"
#include "DesignUI/Inspector/InspectorReadOnlyRow.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zentik {

namespace {

InspectorComponentSection& componentsOf(const RightInspector& inspector) {
    // The cast is unchecked: the components slot has to hold exactly this type of section, and it
    // must not be empty.
    return static_cast<InspectorComponentSection&>(*inspector.section(InspectorSlot::components));
}

// Keeps the menu's own order, so a position in this list is also the index that insertEntry()
// takes.
QStringList menuTitles(const InspectorComponentSection& section) {
    QStringList titles;
    for (const QAction* entry : section.insertMenu().actions()) {
        titles << entry->text();
    }
    return titles;
}

// Chooses the menu's entry at `index` and lets the inspector follow the new selection.
void insertEntry(InspectorComponentSection& section, int index) {
    // Triggers the action without opening the menu, which would need an event loop of its own. The
    // index must be within the menu's entries.
    section.insertMenu().actions().at(index)->trigger();
    test_support::settle();
}

void clickAndSettle(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
    test_support::settle();
}

// The rows of the button's right-most 16 pixels that differ from its background: where the menu's arrow is.
std::pair<int, int> arrowRows(const QImage& image) {
    // The top right corner stands for the background, so it has to be free of border and arrow.
    const QColor background = image.pixelColor(image.width() - 1, 0);
    // These start as an empty range. If nothing stands out, a button 24 rows high gives 24 and -1,
    // and a first row past the last tells the caller that no arrow was drawn.
    int first = image.height();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() - 16; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The threshold of 40 passes over faint shading and the palest smoothed edges, which
            // would otherwise stretch the range.
            if (std::abs(pixel.lightness() - background.lightness()) > 40) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    return {first, last};
}

} // namespace

class ComponentSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function, so that settings stored by one can't change
    // what the next one sees.
    void init() { test_support::resetUserDefaults(); }

    void aPlainNodeOffersCreateAndTheInsertMenu() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        QCOMPARE(components.title(), QString("Components"));
        QVERIFY(!components.definitionRow().isVisible());
        QVERIFY(!components.instanceRow().isVisible());
        QVERIFY(!components.detachButton().isVisible());
        QVERIFY(components.createButton().isVisible());
        QVERIFY(components.createButton().isEnabled());
        QCOMPARE(components.createButton().text(), QString("Create Component"));
        QVERIFY(components.insertButton().isVisible());
        QCOMPARE(components.insertButton().text(), QString("Insert Component"));
        // The fixture comes with one component definition, so the entries that other tests create
        // start at index 1.
        QCOMPARE(menuTitles(components), QStringList{"Primary button"});
    }

    // The pull-down's arrow stands on the button's centre line, as its title and symbol do.
    void theInsertMenuArrowSitsOnTheButtonsCentreLine() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QToolButton& button = componentsOf(*fixture.inspector).insertButton();
        test_support::saveScreenshot(button, QStringLiteral("component-insert-button"));
        const QImage image = button.grab().toImage();
        const auto [first, last] = arrowRows(image);
        // Has to come first, because the empty range could pass for a centred one: 24 and -1 add
        // up to 23, just what a button 24 rows high expects.
        QVERIFY2(first <= last, "no arrow drawn");
        // Compares doubled centres to stay in whole numbers. In 24 rows, an arrow on rows 10 to 13
        // gives 23 against 23 and passes; on rows 12 to 15 it gives 27 and fails. The allowance of
        // 2 is one row off centre.
        QVERIFY2(
            std::abs((first + last) - (image.height() - 1)) <= 2,
            qPrintable(QStringLiteral("arrow rows %1 to %2 in %3").arg(first).arg(last).arg(image.height())));
    }

    void createdComponentsJoinTheMenu() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"card-column"});
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        // A full copy, taken before the click, so that the comparison below covers the whole
        // document and not the selected node alone.
        const DesignDocument before = fixture.session().document();
        clickAndSettle(components.createButton());
        QCOMPARE(menuTitles(components), (QStringList{"Primary button", "Card Component"}));
        // The node itself stays as it was: it does not become an instance.
        QVERIFY(fixture.session().document() == before);
        QVERIFY(components.createButton().isVisible());
    }

    // A component is made from one node. With a page selected the section stays visible and the
    // button is merely disabled, and a single node enables it again, so the state isn't sticky.
    void createIsDisabledForTwoIdsOrAPage() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge", "dot"});
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        QVERIFY(!components.createButton().isEnabled());
        fixture.select({"home"});
        QVERIFY(components.isVisible());
        QVERIFY(!components.createButton().isEnabled());
        fixture.select({"badge"});
        QVERIFY(components.createButton().isEnabled());
    }

    void anInstanceShowsItsRowsAndDetachBringsCreateBack() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        // Inserting also selects the new copy, which is why an instance id can be read right after
        // it.
        insertEntry(components, 0);
        const std::optional<std::string> instanceId = fixture.session().selectedComponentInstanceId();
        // Guards the dereference further down, where the id is compared with the instance row.
        QVERIFY(instanceId.has_value());
        QVERIFY(components.definitionRow().isVisible());
        QCOMPARE(components.definitionRow().value(), QString("Primary button"));
        QVERIFY(components.instanceRow().isVisible());
        QCOMPARE(components.instanceRow().value(), QString::fromStdString(*instanceId));
        QVERIFY(components.detachButton().isVisible());
        QCOMPARE(components.detachButton().text(), QString("Detach Instance"));
        // Create and Detach take turns: one is offered for a plain node, the other for an
        // instance.
        QVERIFY(!components.createButton().isVisible());

        clickAndSettle(components.detachButton());
        QCOMPARE(fixture.session().selectedComponentInstanceId(), std::nullopt);
        QVERIFY(!components.definitionRow().isVisible());
        QVERIFY(!components.instanceRow().isVisible());
        QVERIFY(!components.detachButton().isVisible());
        QVERIFY(components.createButton().isVisible());
    }

    void undoTakesTheInsertedCopyBeforeItsDefinition() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"card-column"});
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        clickAndSettle(components.createButton());
        // Index 1 is the component created just above, after the fixture's own.
        insertEntry(components, 1);
        QCOMPARE(components.definitionRow().value(), QString("Card Component"));
        // Undo follows the order the steps were made in: the inserted copy goes first, the definition stays.
        fixture.session().undo();
        test_support::settle();
        // Had undo removed the definition first, its title would be missing here while the copy
        // still referred to it.
        QCOMPARE(menuTitles(components), (QStringList{"Primary button", "Card Component"}));
    }

    // Two definitions share a title and differ in id, the second one getting a suffix. An entry
    // that looked its definition up by name would insert the first one both times.
    void equalNamesInsertTheirOwnDefinitions() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        fixture.session().createComponentFromSelection("Twin");
        fixture.select({"dot"});
        fixture.session().createComponentFromSelection("Twin");
        QVERIFY(fixture.host.showActive());
        InspectorComponentSection& components = componentsOf(*fixture.inspector);
        QCOMPARE(menuTitles(components), (QStringList{"Primary button", "Twin", "Twin"}));
        insertEntry(components, 1);
        QCOMPARE(fixture.session().selectedComponentDefinitionId(), std::optional<std::string>("twin"));
        // The selection is now the first inserted copy, and the menu still offers the same entries
        // at the same positions.
        insertEntry(components, 2);
        QCOMPARE(fixture.session().selectedComponentDefinitionId(), std::optional<std::string>("twin-2"));
    }
};

ZENTIK_QT_TEST(ComponentSectionTests)

} // namespace zentik

#include "ComponentSectionTests.moc"

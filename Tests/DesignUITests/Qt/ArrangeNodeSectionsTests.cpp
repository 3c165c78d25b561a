/*
 * Exercises two inspector sections, the alignment buttons and the node's name and text fields, on
 * a workspace built anew for each test. A test selects nodes by id, shows the window, then clicks
 * or types, and reads the result from the session as resolved frames, names, texts or whole
 * documents. Several tests count undo steps, so how many steps an action records is part of what
 * is checked.
 */
#include "DesignUI/Inspector/InspectorAlignmentSection.hpp"
#include "DesignUI/Inspector/InspectorIdentitySection.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QPushButton>
#include <QTest>

namespace zentik {

namespace {

// The cast relies on RightInspector placing an InspectorAlignmentSection in the arrange slot; if
// another class takes that slot, this has to change with it.
InspectorAlignmentSection& arrangeOf(const RightInspector& inspector) {
    return static_cast<InspectorAlignmentSection&>(*inspector.section(InspectorSlot::arrange));
}

InspectorIdentitySection& nodeOf(const RightInspector& inspector) {
    return static_cast<InspectorIdentitySection&>(*inspector.section(InspectorSlot::node));
}

// Reads the position after layout has run and not the authored one, so it reflects where the node
// really ends up. An id without a frame makes `at` throw instead of yielding a made-up zero.
double frameX(const EditorSession& session, const char* id) {
    return session.resolvedLayout().nodesById.at(NodeID(id)).frame.x;
}

// Puts the cursor at the end of the field's text, as a click after the text would.
void focusAtEnd(QLineEdit& field) {
    // QLineEdit selects its whole text when focus arrives by the Tab key, and the next key would
    // then replace the name. The mouse reason avoids that, and end(false) moves the cursor without
    // marking text.
    field.setFocus(Qt::MouseFocusReason);
    field.end(false);
}

} // namespace

class ArrangeNodeSectionsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    // Distributing evens out the gaps around inner nodes, and two nodes have none between them, so
    // both distribute buttons stay disabled while aligning works.
    void twoIdsAlignAndCannotDistribute() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge", "dot"});
        QVERIFY(fixture.host.showActive());
        InspectorAlignmentSection& arrange = arrangeOf(*fixture.inspector);
        QCOMPARE(arrange.alignmentButton(1).toolTip(), QString("Center"));
        QCOMPARE(arrange.alignmentButton(4).toolTip(), QString("Middle"));
        QVERIFY(!arrange.distributeButton(DistributeAxis::horizontal).isEnabled());
        QVERIFY(!arrange.distributeButton(DistributeAxis::vertical).isEnabled());

        QTest::mouseClick(&arrange.alignmentButton(0), Qt::LeftButton);
        QCOMPARE(frameX(fixture.session(), "dot"), frameX(fixture.session(), "badge"));
        // Aligning nodes that are already in line is still allowed: after the click all six
        // buttons must remain enabled.
        for (int index = 0; index < 6; ++index) {
            QVERIFY(arrange.alignmentButton(index).isEnabled());
        }
    }

    void threeIdsDistributeInOneUndoStep() {
        test_support::InspectorOnPanelWorkspace fixture;
        // Locked nodes stay where they are; the button is unlocked for this.
        fixture.session().setNodeLocked(NodeID("cta"), false);
        fixture.select({"badge", "dot", "cta"});
        QVERIFY(fixture.host.showActive());
        InspectorAlignmentSection& arrange = arrangeOf(*fixture.inspector);
        QPushButton& distributeX = arrange.distributeButton(DistributeAxis::horizontal);
        QVERIFY(distributeX.isEnabled());
        QCOMPARE(distributeX.text(), QString("Distribute X"));
        QCOMPARE(arrange.distributeButton(DistributeAxis::vertical).text(), QString("Distribute Y"));
        // Taken after the unlock, so the single undo below has to come back to a document in which
        // "cta" is unlocked. If each node moved in a step of its own, one undo would leave the
        // others displaced.
        const DesignDocument before = fixture.session().document();

        QTest::mouseClick(&distributeX, Qt::LeftButton);
        // Proves that the click moved something; otherwise the undo below would take back the
        // unlock and say nothing about distributing.
        QVERIFY(!(fixture.session().document() == before));
        fixture.session().undo();
        QVERIFY(fixture.session().document() == before);
    }

    void eachKeystrokeInNameIsOneRename() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QLineEdit& name = nodeOf(*fixture.inspector).nameField().lineEdit();
        QCOMPARE(name.text(), QString("Badge"));
        focusAtEnd(name);
        QTest::keyClicks(&name, "Hello");
        QCOMPARE(fixture.node("badge").name, std::string("BadgeHello"));
        fixture.session().undo();
        QCOMPARE(fixture.node("badge").name, std::string("BadgeHell"));
        // Five letters make five renames. The undo above took "BadgeHello" back to "BadgeHell",
        // and these four pass "BadgeHel", "BadgeHe" and "BadgeH" to reach "Badge".
        for (int step = 0; step < 4; ++step) {
            fixture.session().undo();
        }
        QCOMPARE(fixture.node("badge").name, std::string("Badge"));
    }

    void anEmptyNameIsRefusedAndTheLastAcceptedStays() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QLineEdit& name = nodeOf(*fixture.inspector).nameField().lineEdit();
        name.setFocus(Qt::MouseFocusReason);
        name.selectAll();
        QTest::keyClick(&name, Qt::Key_Backspace);
        QCOMPARE(fixture.node("badge").name, std::string("Badge"));

        // The refusal leaves the field empty although the node is still called "Badge", so these
        // letters start a new text. Deleting them again passes "Badg", "Bad", "Ba" and "B"; the
        // fifth Backspace empties the field, is refused, and "B" stays as the last accepted name.
        QTest::keyClicks(&name, "Badge");
        for (int letter = 0; letter < 5; ++letter) {
            QTest::keyClick(&name, Qt::Key_Backspace);
        }
        QCOMPARE(fixture.node("badge").name, std::string("B"));
    }

    void theTextRowShowsForTextNodesOnlyAndTakesAnEmptyText() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        InspectorIdentitySection& node = nodeOf(*fixture.inspector);
        QVERIFY(!node.textField().isVisible());

        fixture.select({"title"});
        QVERIFY(node.textField().isVisible());
        QLineEdit& text = node.textField().lineEdit();
        QCOMPARE(text.text(), QString("Spring Launch"));
        QCOMPARE(text.placeholderText(), QString("Text"));
        text.setFocus(Qt::MouseFocusReason);
        text.selectAll();
        QTest::keyClick(&text, Qt::Key_Backspace);
        // Unlike a name, a text may be empty. It is stored as a present, empty string and not as
        // an absent value.
        QCOMPARE(fixture.node("title").authored.text, std::optional<std::string>(""));
    }

    // The name field shows the new primary node even while it has the focus.
    void aFocusedNameFollowsTheNewPrimaryNode() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QLineEdit& name = nodeOf(*fixture.inspector).nameField().lineEdit();
        focusAtEnd(name);
        QTest::keyClicks(&name, "s");
        fixture.select({"title"});
        QCOMPARE(name.text(), QString("Spring Launch"));
        // No new focus or cursor move comes before this key, so it must land at the end of the
        // name just loaded and rename "title", while "badge" keeps the "s" it got earlier.
        QTest::keyClicks(&name, "!");
        QCOMPARE(fixture.node("title").name, std::string("Spring Launch!"));
        QCOMPARE(fixture.node("badge").name, std::string("Badges"));
    }
};

ZENTIK_QT_TEST(ArrangeNodeSectionsTests)

} // namespace zentik

#include "ArrangeNodeSectionsTests.moc"

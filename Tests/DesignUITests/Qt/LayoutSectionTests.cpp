/*
 * Drives the inspector's layout section with simulated clicks and keystrokes, and checks both what
 * its controls show and what the session's document then stores. Each test builds a fresh
 * workspace fixture, selects a node by id and shows the host before it touches a control. Edits
 * run both ways: from a control into the document, read back through the fixture's node, and from
 * the session into the controls, as storeLayout does. Where a test changes the session directly,
 * the fixture has to settle before the controls are read.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace zentik {

namespace {

// Takes a const inspector yet hands out a mutable section, so tests can type and click through it.
// The cast is unchecked: it holds only while the layout slot is filled and its section really is
// an InspectorLayoutSection.
InspectorLayoutSection& layoutOf(const RightInspector& inspector) {
    return static_cast<InspectorLayoutSection&>(*inspector.section(InspectorSlot::layout));
}

// Picks by zero-based position, not by title, so callers depend on the order of the segments:
// index 3 of the justify picker is "Between". A real mouse click makes the edit take the same
// route as a person's.
void pickSegment(InspectorSegmentedPicker& picker, int index) {
    QTest::mouseClick(picker.control().segment(index), Qt::LeftButton);
}

// Changes the primary node's stored layout as an edit made elsewhere would, and lets the inspector follow.
void storeLayout(test_support::InspectorOnPanelWorkspace& fixture, const char* id,
                 const std::function<void(LayoutProperties&)>& change) {
    // The change is made on a copy and stored in one update. That update goes to the selection, so
    // `id` must name the selected node; otherwise one node's layout would be written onto another.
    LayoutProperties layout = fixture.node(id).authored.layout;
    change(layout);
    fixture.session().updateSelectedLayout(layout);
    test_support::settle();
}

} // namespace

// Qt Test runs the private slots as test functions, except init, which it calls before each of
// them. Because this Q_OBJECT class is defined in a .cpp file, the generated .moc has to be
// included at the end.
class LayoutSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Settings saved by one test must not reach the next, whatever order or subset of tests is
    // run.
    void init() { test_support::resetUserDefaults(); }

    void aColumnOnAPageShowsAllEightRows() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"card-column"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        QVERIFY(layout.isVisible());
        QCOMPARE(layout.title(), QString("Layout"));
        // These lists also pin down the indexes that other tests hand to pickSegment: horizontal 1
        // is "Right", justify 3 is "Between", positioning 0 is "Flow" and 1 is "Absolute".
        const std::vector<std::pair<InspectorSegmentedPicker*, QStringList>> pickers = {
            {&layout.alignItemsPicker(), {"Start", "Center", "End"}},
            {&layout.justifyContentPicker(), {"Start", "Center", "End", "Between"}},
            {&layout.horizontalConstraintPicker(), {"Left", "Right", "Center", "Scale"}},
            {&layout.verticalConstraintPicker(), {"Top", "Bottom", "Center", "Scale"}},
            {&layout.positioningPicker(), {"Flow", "Absolute", "Overlay"}},
        };
        for (const auto& [picker, titles] : pickers) {
            QVERIFY(picker->isVisible());
            // Titles are gathered first and compared as one list, so a missing, extra or reordered
            // segment fails as surely as a wrong title.
            QStringList shown;
            for (int index = 0; index < picker->control().count(); ++index) {
                shown << picker->control().title(index);
            }
            QCOMPARE(shown, titles);
        }
        QCOMPARE(layout.gapField().lineEdit().text(), QString("8"));
        QCOMPARE(layout.paddingField().lineEdit().text(), QString("12"));
        // A size need not be a number: a width that hugs its content shows as the word.
        QCOMPARE(layout.widthField().lineEdit().text(), QString("hug"));
        QVERIFY(layout.positioningPicker().control().segment(0)->isChecked());
        test_support::saveScreenshot(layout, QStringLiteral("inspector-layout"));
    }

    // At the work column's usual width, less its scroll bar, no picker cuts a title short.
    void everyPickerShowsItsTitlesWholeInTheNarrowInspector() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"card-column"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        // Guards the premise of the test: in a wider section the titles could fit without proving
        // anything about the narrow inspector.
        QVERIFY(layout.width() <= 286);
        for (InspectorSegmentedPicker* picker :
             {&layout.alignItemsPicker(), &layout.justifyContentPicker(),
              &layout.horizontalConstraintPicker(), &layout.verticalConstraintPicker(),
              &layout.positioningPicker()}) {
            const SegmentedControl& control = picker->control();
            for (int index = 0; index < control.count(); ++index) {
                const QAbstractButton& segment = *control.segment(index);
                // Measured in the segment's own font, then held against the segment's width less
                // the margin reserved for its title.
                const int titleWidth = segment.fontMetrics().horizontalAdvance(control.title(index));
                QVERIFY2(titleWidth <= segment.width() - SegmentedControl::titleMargin,
                         qPrintable(control.title(index)));
            }
        }
    }

    void anAbsentXShowsZeroAndACommitStoresIt() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"hero-row"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        // The stored value is checked before the text, which shows that "0" stands for an absent x
        // and not for a stored zero.
        QCOMPARE(fixture.node("hero-row").authored.layout.x, std::nullopt);
        QCOMPARE(layout.xField().lineEdit().text(), QString("0"));
        test_support::commitTyped(layout.xField().lineEdit(), "15");
        QCOMPARE(fixture.node("hero-row").authored.layout.x, std::optional<double>(15));
        // Committing x must not turn the other absent coordinate into a stored zero.
        QCOMPARE(fixture.node("hero-row").authored.layout.y, std::nullopt);
    }

    // The session refuses a position on an in-flow child of a row; the field shows the stored value again.
    void aPositionOfAnInFlowChildOfARowIsRefused() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        // A copy of the whole layout, so the later comparison also catches a refused commit that
        // altered some other property.
        const LayoutProperties before = fixture.node("title").authored.layout;
        test_support::commitTyped(layout.xField().lineEdit(), "15");
        test_support::settle();
        QVERIFY(fixture.node("title").authored.layout == before);
        QCOMPARE(layout.xField().lineEdit().text(), QString("0"));
        // Constraints show for any node with a parent, also in a row.
        QVERIFY(layout.horizontalConstraintPicker().isVisible());
    }

    void flowClearsThePositionAndAbsoluteKeepsItAbsent() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        // The node needs a stored position first, or finding it absent after the pick would prove
        // nothing.
        storeLayout(fixture, "badge", [](LayoutProperties& changed) {
            changed.x = 40;
            changed.y = 60;
        });
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        QCOMPARE(layout.yField().lineEdit().text(), QString("60"));

        pickSegment(layout.positioningPicker(), 0);
        const LayoutProperties& inFlow = fixture.node("badge").authored.layout;
        QCOMPARE(inFlow.positioning, PositioningMode::inFlow);
        QCOMPARE(inFlow.x, std::nullopt);
        QCOMPARE(inFlow.y, std::nullopt);

        // Returning to absolute does not bring back the 40 and 60 that the pick of flow cleared;
        // both coordinates stay absent.
        pickSegment(layout.positioningPicker(), 1);
        // Looked up again after the second click instead of reading through the earlier reference,
        // since another edit has been stored in between.
        const LayoutProperties& absolute = fixture.node("badge").authored.layout;
        QCOMPARE(absolute.positioning, PositioningMode::absolute);
        QCOMPARE(absolute.x, std::nullopt);
        QCOMPARE(absolute.y, std::nullopt);
        // Everything else of the layout travelled unchanged.
        QCOMPARE(absolute.width, Dimension::fixed(80));
    }

    void padShowsTheTopAndSetsAllFour() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        // The insets differ, so the field has to choose one: it shows 4, the top, and not 8.
        storeLayout(fixture, "badge",
                    [](LayoutProperties& changed) { changed.padding = Insets(4, 8, 4, 8); });
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        QCOMPARE(layout.paddingField().lineEdit().text(), QString("4"));
        test_support::commitTyped(layout.paddingField().lineEdit(), "10");
        // One committed number replaces all four insets, so the 8s are gone as well.
        QVERIFY(fixture.node("badge").authored.layout.padding == Insets(10));
    }

    void aNegativeGapChangesNothing() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"card-column"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        // The whole document is copied, so a refused gap may not leave a trace on any node.
        const DesignDocument before = fixture.session().document();
        test_support::commitTyped(layout.gapField().lineEdit(), "-5");
        test_support::settle();
        QVERIFY(fixture.session().document() == before);
        // The typed -5 gives way to the stored gap.
        QCOMPARE(layout.gapField().lineEdit().text(), QString("8"));
    }

    void aConstraintPickKeepsTheOtherAxis() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        // Bottom is the second vertical segment, not the first, so a horizontal pick that reset
        // the other axis to its first choice would be noticed.
        fixture.session().updateSelectedConstraints(HorizontalConstraint::left, VerticalConstraint::bottom);
        test_support::settle();
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        // Confirms that the inspector has caught up with the session before the other picker is
        // clicked.
        QVERIFY(layout.verticalConstraintPicker().control().segment(1)->isChecked());

        pickSegment(layout.horizontalConstraintPicker(), 1);
        const LayoutConstraints& constraints = fixture.node("badge").authored.layout.constraints;
        QCOMPARE(constraints.horizontal, HorizontalConstraint::right);
        QCOMPARE(constraints.vertical, VerticalConstraint::bottom);
    }

    void alignAndJustifyFollowTheNodesOwnDirection() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"free-frame"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        QVERIFY(!layout.alignItemsPicker().isVisible());
        QVERIFY(!layout.justifyContentPicker().isVisible());

        // The selection stays as it is: the pickers must appear in the section already on screen
        // once the node gets a direction.
        storeLayout(fixture, "free-frame",
                    [](LayoutProperties& changed) { changed.direction = LayoutDirection::row; });
        QVERIFY(layout.alignItemsPicker().isVisible());
        QVERIFY(layout.justifyContentPicker().isVisible());
        // y() is relative to a widget's parent, so the row that holds the padding field is
        // compared, not the field itself. The order means something only while these rows share
        // one parent.
        QVERIFY(layout.alignItemsPicker().y() > layout.paddingField().parentWidget()->y());
        QVERIFY(layout.alignItemsPicker().y() < layout.horizontalConstraintPicker().y());

        pickSegment(layout.justifyContentPicker(), 3);
        QCOMPARE(fixture.node("free-frame").authored.layout.justifyContent, LayoutDistribution::spaceBetween);
    }

    void aPageShowsNoConstraintPickers() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"home"});
        QVERIFY(fixture.host.showActive());
        InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
        QVERIFY(layout.isVisible());
        // A page has no parent to be constrained to, while its positioning can still be picked.
        QVERIFY(!layout.horizontalConstraintPicker().isVisible());
        QVERIFY(!layout.verticalConstraintPicker().isVisible());
        QVERIFY(layout.positioningPicker().isVisible());
    }

    // The width field writes at every keystroke whose text reads as a size: one undo step each.
    void eachReadableKeystrokeInWidthIsOneEdit() {
        // Fixes how numbers are written and read, so the expected texts do not depend on the
        // machine's locale.
        test_support::ScopedDefaultLocale english(test_support::englishLocale);
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QLineEdit& width = layoutOf(*fixture.inspector).widthField().lineEdit();
        QCOMPARE(width.text(), QString("80"));
        const auto storedWidth = [&fixture] { return fixture.node("badge").authored.layout.width; };

        width.setFocus(Qt::MouseFocusReason);
        width.selectAll();
        // Deleting the selected text leaves the field empty, and empty text reads as hug: this is
        // already the first edit.
        QTest::keyClick(&width, Qt::Key_Backspace);
        QCOMPARE(storedWidth(), Dimension::hug());
        QTest::keyClicks(&width, "120");
        QCOMPARE(storedWidth(), Dimension::fixed(120));
        // Typing "120" stores 1, 12 and 120 in turn. With the Backspace that makes four edits, so
        // four undos lead from 120 through 12, 1 and hug back to 80.
        const std::vector<Dimension> undone = {Dimension::fixed(12), Dimension::fixed(1), Dimension::hug(),
                                               Dimension::fixed(80)};
        for (const Dimension& expected : undone) {
            fixture.session().undo();
            QCOMPARE(storedWidth(), expected);
        }

        width.selectAll();
        // "f", "fi" and "fil" do not read as sizes, so only the last letter writes. That is why a
        // single undo returns to 80.
        QTest::keyClicks(&width, "fill");
        QCOMPARE(storedWidth(), Dimension::fill());
        fixture.session().undo();
        QCOMPARE(storedWidth(), Dimension::fixed(80));
    }

    void aGroupedWidthShowsAndAnotherDigitWritesNothing() {
        test_support::ScopedDefaultLocale english(test_support::englishLocale);
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        storeLayout(fixture, "badge",
                    [](LayoutProperties& changed) { changed.width = Dimension::fixed(1234.567); });
        QLineEdit& width = layoutOf(*fixture.inspector).widthField().lineEdit();
        // The text is grouped and rounded to two decimals, while the document keeps 1234.567.
        QCOMPARE(width.text(), QString("1,234.57"));
        width.setFocus(Qt::MouseFocusReason);
        // Moves the cursor to the end without selecting, so the next digit is appended to the text
        // and does not replace it.
        width.end(false);
        QTest::keyClicks(&width, "8");
        // Neither the rounded 1234.57 nor the extended 1234.578 may overwrite the more exact
        // stored value.
        QCOMPARE(fixture.node("badge").authored.layout.width, Dimension::fixed(1234.567));
        // Pasted whole: a number the project file could not hold.
        QGuiApplication::clipboard()->setText(QStringLiteral("1e400"));
        // 1e400 is beyond the range of a double. Typed key by key it would pass through "1", which
        // reads as a size and would be stored; pasting over the selection offers the whole text at
        // once.
        width.selectAll();
        QTest::keyClick(&width, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(width.text(), QString("1e400"));
        QCOMPARE(fixture.node("badge").authored.layout.width, Dimension::fixed(1234.567));
    }

    // Ctrl+Z over text the field does not hold (refused at each keystroke, or typed and not yet committed)
    // puts the stored value back and leaves the document alone; the next Ctrl+Z is the document's undo.
    void undoOverTextNotStoredPutsTheStoredValueBackFirst() {
        // The field is given as a function because every row builds its own inspector, so the line
        // edit does not exist yet when the table is made.
        struct Row {
            const char* name;
            InspectorLineEdit& (*field)(const InspectorLayoutSection&);
            const char* typed;
            // What the field shows once the document's undo has put X back.
            const char* shownOnceUndone;
        };
        // The document's undo reverts X, not W: the W row therefore ends at its unchanged 80, and
        // the X row returns from 30 to 10.
        const std::vector<Row> rows = {
            {"letters in W",
             [](const InspectorLayoutSection& layout) -> InspectorLineEdit& {
                 return layout.widthField().lineEdit();
             },
             "abc", "80"},
            {"a number in X",
             [](const InspectorLayoutSection& layout) -> InspectorLineEdit& {
                 return layout.xField().lineEdit();
             },
             "45", "10"},
        };
        for (const Row& row : rows) {
            test_support::ScopedDefaultLocale english(test_support::englishLocale);
            test_support::InspectorOnPanelWorkspace fixture;
            // Gives the host a document undo on the same shortcut, so the field and the document
            // compete for Ctrl+Z. The host owns the action, which keeps the captured fixture valid
            // for as long as it can fire.
            auto* undo = new QAction(&fixture.host);
            undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
            connect(undo, &QAction::triggered, &fixture.host, [&fixture] { fixture.session().undo(); });
            fixture.host.addAction(undo);
            fixture.select({"badge"});
            QVERIFY(fixture.host.showActive());
            const InspectorLayoutSection& layout = layoutOf(*fixture.inspector);
            // Puts one known edit, x from 10 to 30, on the undo stack, so an undo that reaches the
            // document too early is visible.
            test_support::commitTyped(layout.xField().lineEdit(), "30");
            test_support::settle();
            const LayoutProperties moved = fixture.node("badge").authored.layout;
            QCOMPARE(moved.x, std::optional<double>(30));
            InspectorLineEdit& field = row.field(layout);
            // What the first Ctrl+Z must bring back: "80" in the W row, "30" in the X row.
            const QString stored = field.text();

            test_support::typeOver(field, row.typed);
            QCOMPARE(field.text(), QString(row.typed));
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            test_support::settle();
            // Equality with the moved layout rules out both failures at once: the typed text was
            // not stored, and x did not go back to 10.
            QVERIFY2(fixture.node("badge").authored.layout == moved, row.name);
            QCOMPARE(field.text(), stored);

            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            test_support::settle();
            QCOMPARE(fixture.node("badge").authored.layout.x, std::optional<double>(10));
            QCOMPARE(field.text(), QString(row.shownOnceUndone));
        }
    }
};

ZENTIK_QT_TEST(LayoutSectionTests)

} // namespace zentik

#include "LayoutSectionTests.moc"

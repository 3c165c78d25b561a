/*
 * Drives the inspector's form controls with real keys, clicks and focus changes and compares what
 * they show with what they write through their bindings. Some tests bind a control to a value they
 * hold themselves, which also records each write; others bind it to a live editor session, so
 * undo, redo and selection take part. Number fields write on a commit, text fields on each
 * keystroke, and the undo tests depend on that difference. After a change made outside a control,
 * the test calls refresh itself: false for the same subject, true when another node has become the
 * subject. The last tests measure labels and grid cells.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldLabel.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Inspector/InspectorFormSection.hpp"
#include "DesignUI/Inspector/InspectorIntField.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorOptionalNumberField.hpp"
#include "DesignUI/Inspector/InspectorSection.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zentik {

namespace {

using test_support::commitTyped;
using test_support::englishLocale;
using test_support::germanLocale;
using test_support::InspectorHost;
using test_support::ScopedDefaultLocale;
using test_support::typeInto;
using test_support::typeOver;

// A bound value kept by the test, counting the setter's calls.
template <class Value> struct Stored {
    Value value;
    // Holds one entry per setter call, in order, so a test can tell a refused text from one that
    // wrote the same value again.
    std::vector<Value> writes;

    InspectorBinding<Value> binding() {
        // Both functions capture this, so the object has to stay in place and outlive the control
        // bound to it.
        return {[this] { return value; },
                [this](const Value& written) {
                    value = written;
                    writes.push_back(written);
                }};
    }
};

// The primary node's authored x, bound as the Layout section binds it.
InspectorBinding<double> selectedX(EditorSession& session) {
    // No selection and a node without an authored x both read as 0, so the field always has a
    // number to show.
    return {[&session] {
                const std::optional<DesignNode> node = session.selectedNode();
                return node ? node->authored.layout.x.value_or(0) : 0.0;
            },
            [&session](const double& x) {
                runDroppingError("Moving the node", [&] {
                    // The whole layout is read back and only x replaced, so the node's other
                    // layout values survive the write. A node has to be selected when the setter
                    // runs.
                    LayoutProperties layout = session.selectedNode()->authored.layout;
                    layout.x = x;
                    session.updateSelectedLayout(layout);
                });
            }};
}

// The id has to exist in the document, since the found entry is read without a check. An absent x
// counts as 0.
double authoredX(const EditorSession& session, const char* id) {
    return session.document().nodesById.find(NodeID(id))->authored.layout.x.value_or(0);
}

} // namespace

class InspectorFormControlsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test slot, so no test sees settings stored by the one before it.
    void init() { test_support::resetUserDefaults(); }

    void aNumberFieldShowsTwoDigitsInTheDefaultLocale() {
        struct Row {
            QLocale locale;
            double value;
            QString shown;
        };
        // Trailing zeros are dropped, and -0.001 rounds to a plain 0 without a minus sign. 0.125
        // is exact in binary and lies halfway between two results; the expected text is the even
        // one, 0.12. The German row swaps the grouping and decimal signs.
        const std::vector<Row> rows = {
            {englishLocale, 1234.5, "1,234.5"}, {englishLocale, -0.001, "0"},
            {englishLocale, 0.125, "0.12"},     {englishLocale, 12, "12"},
            {germanLocale, 1234.5, "1.234,5"},
        };
        for (const Row& row : rows) {
            // The default locale has to be set before the field is built, because the text is read
            // right after construction. It lasts for this row only.
            ScopedDefaultLocale locale(row.locale);
            Stored<double> stored{row.value, {}};
            InspectorNumberField field("X", stored.binding());
            QCOMPARE(field.lineEdit().text(), row.shown);
        }
    }

    // Each text committed into a number field: the value written, or none, and the field shows the stored
    // value again either way.
    void aNumberFieldWritesOnlyFiniteNumbersItReads() {
        struct Row {
            QLocale locale;
            QString typed;
            std::optional<double> written;
        };
        // The same characters mean different numbers by locale: the comma groups digits in "1,250"
        // but marks decimals in the German "1,25". "1e400" has the form of a number but is too
        // large for a double, so it is refused along with "inf". The limit itself is accepted with
        // either sign, and 1000000.01 is already too much.
        const std::vector<Row> rows = {
            {englishLocale, "1,250", 1250},
            {germanLocale, "1,25", 1.25},
            {englishLocale, "12.3456", 12.3456},
            {englishLocale, "abc", std::nullopt},
            {englishLocale, "", std::nullopt},
            {englishLocale, "nan", std::nullopt},
            {englishLocale, "NaN", std::nullopt},
            {englishLocale, "inf", std::nullopt},
            {englishLocale, "-inf", std::nullopt},
            {englishLocale, "1e400", std::nullopt},
            {germanLocale, "inf", std::nullopt},
            // Beyond a million the renderers cannot draw a value; it is refused like non-finite text.
            {englishLocale, "1,000,000", 1e6},
            {englishLocale, "-1000000", -1e6},
            {englishLocale, "1000001", std::nullopt},
            {englishLocale, "1000000.01", std::nullopt},
            {germanLocale, "-1.000.001", std::nullopt},
        };
        for (const Row& row : rows) {
            ScopedDefaultLocale locale(row.locale);
            InspectorHost host;
            // Each row starts again from 12 with no writes, so the checks below see the effect of
            // this one text.
            Stored<double> stored{12, {}};
            auto* field = host.add(new InspectorNumberField("X", stored.binding()));
            QVERIFY(host.showActive());
            commitTyped(field->lineEdit(), row.typed);
            const QString context = row.typed;
            if (row.written) {
                // Comparing the whole list also proves that a commit writes once, not once per
                // key.
                QVERIFY2(stored.writes == std::vector<double>{*row.written}, qPrintable(context));
            } else {
                QVERIFY2(stored.writes.empty(), qPrintable(context));
            }
            // After a refused text this is "12" again. After 12.3456 the stored value keeps all
            // its digits while the field shows "12.35".
            QCOMPARE(field->lineEdit().text(), LocaleNumberText::format(stored.value, 2));
        }
    }

    void aNumberFieldCommitsOnReturnAndShowsTheRoundedValue() {
        ScopedDefaultLocale locale(englishLocale);
        InspectorHost host;
        Stored<double> stored{12, {}};
        auto* field = host.add(new InspectorNumberField("X", stored.binding()));
        QVERIFY(host.showActive());
        QCOMPARE(field->lineEdit().text(), QString("12"));
        field->lineEdit().setFocus(Qt::MouseFocusReason);
        field->lineEdit().selectAll();
        QTest::keyClicks(&field->lineEdit(), "12.3456");
        // Typing alone stores nothing in a number field; the value goes out with Return on the
        // next line.
        QVERIFY(stored.writes.empty());
        QTest::keyClick(&field->lineEdit(), Qt::Key_Return);
        // The number is written as typed, not as the two digits shown afterwards. Otherwise a
        // commit would lose precision.
        QVERIFY(stored.writes == std::vector<double>{12.3456});
        QCOMPARE(field->lineEdit().text(), QString("12.35"));

        // Letters, then the focus elsewhere: nothing written, the value shown again.
        field->lineEdit().selectAll();
        QTest::keyClicks(&field->lineEdit(), "abc");
        host.elsewhere->setFocus(Qt::MouseFocusReason);
        // Still the single write made by Return, so the refused letters never reached the setter.
        QCOMPARE(stored.writes.size(), std::size_t{1});
        QCOMPARE(field->lineEdit().text(), QString("12.35"));

        // A focus change without an edit writes nothing either.
        field->lineEdit().setFocus(Qt::MouseFocusReason);
        host.elsewhere->setFocus(Qt::MouseFocusReason);
        QCOMPARE(stored.writes.size(), std::size_t{1});
    }

    // An empty text is a value of its own here: it writes an absent value, where the plain number
    // field refuses it.
    void optionalAndIntFieldsWriteAbsentForAnEmptyText() {
        ScopedDefaultLocale locale(englishLocale);
        InspectorHost host;
        Stored<std::optional<double>> optional{4.5, {}};
        Stored<std::optional<std::int64_t>> whole{std::int64_t{7}, {}};
        auto* optionalField = host.add(new InspectorOptionalNumberField("Gap", optional.binding()));
        auto* intField = host.add(new InspectorIntField("Order", whole.binding()));
        QVERIFY(host.showActive());
        QCOMPARE(optionalField->lineEdit().text(), QString("4.5"));
        QCOMPARE(intField->lineEdit().text(), QString("7"));

        commitTyped(optionalField->lineEdit(), "");
        commitTyped(intField->lineEdit(), "");
        QVERIFY(optional.writes == std::vector<std::optional<double>>{std::nullopt});
        QVERIFY(whole.writes == std::vector<std::optional<std::int64_t>>{std::nullopt});
        QCOMPARE(optionalField->lineEdit().text(), QString());
        // With no value to show, the field falls back on its title as the placeholder.
        QCOMPARE(optionalField->lineEdit().placeholderText(), QString("Gap"));
        QCOMPARE(intField->lineEdit().text(), QString());

        // The whole number field refuses a decimal part even when it is zero, so "12.0" is not
        // read as 12. The count stays at the one write made by the empty text.
        commitTyped(intField->lineEdit(), "12.0");
        commitTyped(intField->lineEdit(), "nan");
        QCOMPARE(whole.writes.size(), std::size_t{1});
        // Group separators are accepted on input and put back on display, so 1000 reads "1,000"
        // both ways.
        commitTyped(intField->lineEdit(), "1,000");
        QCOMPARE(whole.value, std::optional<std::int64_t>(1000));
        QCOMPARE(intField->lineEdit().text(), QString("1,000"));
        commitTyped(optionalField->lineEdit(), "inf");
        QCOMPARE(optional.writes.size(), std::size_t{1});
    }

    // Undo elsewhere reaches a field at rest; a field being edited keeps its text; and a number typed for
    // one node is never written to the node selected before it was committed.
    void aNumberFieldFollowsTheSessionButNeverOverwritesAnEdit() {
        ScopedDefaultLocale locale(englishLocale);
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        EditorSession& session = panel.session();
        session.select(NodeID("badge"));
        InspectorHost host;
        auto* field = host.add(new InspectorNumberField("X", selectedX(session)));
        QVERIFY(host.showActive());
        QCOMPARE(field->lineEdit().text(), QString("10"));

        commitTyped(field->lineEdit(), "30");
        QCOMPARE(authoredX(session, "badge"), 30.0);
        // The focus leaves first, so the undo below meets a field at rest and the refresh may
        // replace its text.
        host.elsewhere->setFocus(Qt::MouseFocusReason);
        session.undo();
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("10"));

        // The key is added to the "10" on show, which gives "105" and leaves it uncommitted. The
        // redo then sets the stored x back to 30, and a refresh for the same subject must leave
        // the typed text alone.
        typeInto(field->lineEdit(), "5");
        session.redo();
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("105"));

        // The section says the subject changed when another node becomes the primary one.
        session.select(NodeID("dot"));
        // A changed subject ends the edit: the pending "105" is dropped and the x of the new node,
        // 120, is shown. Without that, leaving the field would write 105 to the node now selected.
        field->refresh(true);
        QCOMPARE(field->lineEdit().text(), QString("120"));
        host.elsewhere->setFocus(Qt::MouseFocusReason);
        QCOMPARE(authoredX(session, "dot"), 120.0);
        // The first node keeps the 30 brought back by the redo, so the dropped text reached
        // neither node.
        QCOMPARE(authoredX(session, "badge"), 30.0);
    }

    void optionalAndIntFieldsRefuseMagnitudesAboveAMillion() {
        ScopedDefaultLocale locale(englishLocale);
        InspectorHost host;
        Stored<std::optional<double>> optional{4.5, {}};
        Stored<std::optional<std::int64_t>> whole{std::int64_t{7}, {}};
        auto* optionalField = host.add(new InspectorOptionalNumberField("Size", optional.binding()));
        auto* intField = host.add(new InspectorIntField("Weight", whole.binding()));
        QVERIFY(host.showActive());
        // The last text is the largest 64-bit signed integer. It fits the type of the whole number
        // field, so only the limit of a million can refuse it.
        for (const QString& typed : {"1000001", "-1,000,001", "9223372036854775807"}) {
            commitTyped(optionalField->lineEdit(), typed);
            commitTyped(intField->lineEdit(), typed);
        }
        QVERIFY(optional.writes.empty());
        QVERIFY(whole.writes.empty());
        QCOMPARE(intField->lineEdit().text(), QString("7"));
        // The limit is inclusive: exactly a million is written, here with a minus sign in one
        // field and without in the other.
        commitTyped(optionalField->lineEdit(), "-1000000");
        commitTyped(intField->lineEdit(), "1000000");
        QCOMPARE(optional.value, std::optional<double>(-1e6));
        QCOMPARE(whole.value, std::optional<std::int64_t>(1'000'000));
    }

    // A field that keeps the focus after Return, while an undo elsewhere changes the value, shows the stored
    // value at once and again when the focus leaves; nothing is written back.
    void aFieldShowsTheStoredValueOnceNotBeingEdited() {
        ScopedDefaultLocale locale(englishLocale);
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        EditorSession& session = panel.session();
        session.select(NodeID("badge"));
        InspectorHost host;
        auto* field = host.add(new InspectorNumberField("X", selectedX(session)));
        QVERIFY(host.showActive());
        commitTyped(field->lineEdit(), "300");
        QCOMPARE(authoredX(session, "badge"), 300.0);
        // The commit leaves the focus in the field. Focus alone therefore does not count as
        // editing, and the refresh below may show the undone value.
        QVERIFY(field->lineEdit().hasFocus());
        session.undo();
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("10"));
        host.elsewhere->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->lineEdit().text(), QString("10"));
        QCOMPARE(authoredX(session, "badge"), 10.0);
        // A write on leaving would have been a new edit and cleared the redo, so a redo still on
        // offer proves that none happened.
        QVERIFY(session.canRedo());

        // A text field whose binding takes only numbers, as the width does: "250px" stores the keystroke
        // "250", and leaving the field shows that.
        Stored<QString> width{"80", {}};
        // The setter drops what does not parse as a number. Typing "250px" stores "2", "25" and
        // "250", then refuses "250p" and "250px", so the text and the stored value differ until
        // the focus leaves.
        auto* text = host.add(new InspectorDimensionField("W", {[&width] { return width.value; },
                                                                [&width](const QString& typed) {
                                                                    bool number = false;
                                                                    typed.toDouble(&number);
                                                                    if (number) {
                                                                        width.value = typed;
                                                                    }
                                                                }}));
        typeOver(text->lineEdit(), "250px");
        QCOMPARE(width.value, QString("250"));
        QCOMPARE(text->lineEdit().text(), QString("250px"));
        host.elsewhere->setFocus(Qt::TabFocusReason);
        QCOMPARE(text->lineEdit().text(), QString("250"));
    }

    // Ctrl+Z and Ctrl+Shift+Z in a field with nothing typed are the document's undo and redo, not the
    // field's own, which would write an old value as a new edit and drop the redo.
    void undoInAFieldWithNothingTypedIsTheDocumentsUndo() {
        ScopedDefaultLocale locale(englishLocale);
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        EditorSession& session = panel.session();
        session.select(NodeID("badge"));
        InspectorHost host;
        // The host owns both actions and carries their shortcuts as a window would. A line edit
        // normally claims these keys for its own history, so the actions fire only if the field
        // lets them through.
        auto* undo = new QAction(&host);
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        connect(undo, &QAction::triggered, &host, [&session] { session.undo(); });
        auto* redo = new QAction(&host);
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        connect(redo, &QAction::triggered, &host, [&session] { session.redo(); });
        host.addActions({undo, redo});
        auto* field = host.add(new InspectorNumberField("X", selectedX(session)));
        QVERIFY(host.showActive());

        commitTyped(field->lineEdit(), "300");
        // The commit ended the edit, so the key reaches the session and takes x from 300 back to
        // 10.
        QTest::keyClick(&field->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(authoredX(session, "badge"), 10.0);
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("10"));
        QTest::keyClick(&field->lineEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(authoredX(session, "badge"), 300.0);
        field->refresh(false);
        host.elsewhere->setFocus(Qt::TabFocusReason);
        QCOMPARE(authoredX(session, "badge"), 300.0);
        // One undo and one redo cancel out, so nothing is left to redo and x is 300 after the
        // focus has left.
        QVERIFY(!session.canRedo());

        // While the person types, Ctrl+Z undoes the typing in the field.
        typeOver(field->lineEdit(), "45");
        QTest::keyClick(&field->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
        // The uncommitted "45" belongs to the field, so the key changes its text and the document
        // keeps 300.
        QCOMPARE(authoredX(session, "badge"), 300.0);
        QVERIFY(field->lineEdit().text() != QString("45"));
    }

    void aTextFieldWritesTheWholeTextOnEveryEditAndNeverOnRefresh() {
        InspectorHost host;
        Stored<QString> stored{QString(), {}};
        auto* field = host.add(new InspectorTextField("Name", stored.binding()));
        QVERIFY(host.showActive());
        QCOMPARE(field->lineEdit().placeholderText(), QString("Name"));
        typeInto(field->lineEdit(), "Hello");
        // Five keys give five writes, each holding the whole text so far and not just the new
        // letter.
        QVERIFY(stored.writes == (std::vector<QString>{"H", "He", "Hel", "Hell", "Hello"}));

        // Each keystroke is stored, so a value changed elsewhere shows at once, also in the focused field,
        // and typing goes on from it; showing it writes nothing.
        stored.value = "Elsewhere";
        field->refresh(false);
        QVERIFY(field->lineEdit().hasFocus());
        QCOMPARE(field->lineEdit().text(), QString("Elsewhere"));
        // The count is still the five keystrokes: a refresh that wrote its text back would turn
        // each outside change into a new edit.
        QCOMPARE(stored.writes.size(), std::size_t{5});
        // The cursor has to stand at the end of the refreshed text, or the mark would land inside
        // the word.
        QTest::keyClick(&field->lineEdit(), Qt::Key_Exclam);
        QCOMPARE(stored.writes.back(), QString("Elsewhere!"));
    }

    // In a field whose keystrokes are stored, Ctrl+Z and Ctrl+Shift+Z are the document's undo and redo even
    // with text typed: the field's own history would write an earlier text as a new edit and drop the redo.
    void undoInAFieldThatStoresEveryKeystrokeIsTheDocumentsUndo() {
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        EditorSession& session = panel.session();
        session.select(NodeID("badge"));
        InspectorHost host;
        auto* undo = new QAction(&host);
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        connect(undo, &QAction::triggered, &host, [&session] { session.undo(); });
        auto* redo = new QAction(&host);
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        connect(redo, &QAction::triggered, &host, [&session] { session.redo(); });
        host.addActions({undo, redo});
        // Read from the session each time, so the checks compare the document's name and not the
        // text on show. A node has to stay selected.
        const auto storedName = [&session] { return QString::fromStdString(session.selectedNode()->name); };
        const auto rename = [&session](const QString& typed) {
            runDroppingError("Renaming", [&] { session.renameSelectedNode(typed.toStdString()); });
        };
        auto* field = host.add(new InspectorTextField("Name", {storedName, rename}));
        QVERIFY(host.showActive());

        // Each keystroke is a separate step in the document's history: "G", then "Go". One undo
        // therefore gives "G", not the name the node had before.
        typeOver(field->lineEdit(), "Go");
        QCOMPARE(storedName(), QString("Go"));
        QTest::keyClick(&field->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(storedName(), QString("G"));
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("G"));
        QTest::keyClick(&field->lineEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(storedName(), QString("Go"));
        field->refresh(false);
        QCOMPARE(field->lineEdit().text(), QString("Go"));

        // An undo from elsewhere (the toolbar) shows in the focused field, and typing goes on from there.
        session.undo();
        field->refresh(false);
        QVERIFY(field->lineEdit().hasFocus());
        QCOMPARE(field->lineEdit().text(), QString("G"));
        // The mark is added to the undone "G". A field still holding "Go" would store "Go!" and
        // bring the undone letter back.
        QTest::keyClick(&field->lineEdit(), Qt::Key_Exclam);
        QCOMPARE(storedName(), QString("G!"));
    }

    void aPickerShowsTheMatchingSegmentAndWritesAClickedTag() {
        // The fourth mode has no segment below, which lets the test bind a value that the picker
        // cannot show.
        enum class Mode { fit, fill, stretch, tile };
        InspectorHost host;
        Stored<Mode> stored{Mode::tile, {}};
        auto* picker = host.add(new InspectorSegmentedPicker(
            "Mode", stored.binding(),
            std::vector<InspectorSegment<Mode>>{
                {"Fit", Mode::fit}, {"Fill", Mode::fill}, {"Stretch", Mode::stretch}}));
        QVERIFY(host.showActive());
        // A value without a segment selects nothing, shown as index -1, instead of falling back on
        // the first one.
        QCOMPARE(picker->control().selectedIndex(), -1);

        // Segments count from 0, so this clicks "Fill". The click writes its tag once and moves
        // the selection without a call to refresh.
        QTest::mouseClick(picker->control().segment(1), Qt::LeftButton);
        QVERIFY(stored.writes == std::vector<Mode>{Mode::fill});
        QCOMPARE(picker->control().selectedIndex(), 1);

        stored.value = Mode::stretch;
        picker->refresh(false);
        QCOMPARE(picker->control().selectedIndex(), 2);
        stored.value = Mode::tile;
        picker->refresh(false);
        QCOMPARE(picker->control().selectedIndex(), -1);
        // Only the click has written: refreshing to "Stretch" and then to no segment leaves the
        // stored value to its owner.
        QCOMPARE(stored.writes.size(), std::size_t{1});
        QCOMPARE(picker->label().width(), InspectorSegmentedPicker::labelWidth);
    }

    void aLongLabelShrinksThenEndsInAnEllipsisInsideItsColumn() {
        InspectorHost host;
        Stored<QString> stored{QString(), {}};
        auto* shortField = host.add(new InspectorTextField("Name", stored.binding()));
        auto* longField = host.add(new InspectorTextField("Horizontal alignment", stored.binding()));
        QVERIFY(host.showActive());
        // The label and the box belong to a shell inside the field, so it is looked up among the
        // field's children.
        const auto shell = [](InspectorTextField* field) { return field->findChild<InspectorFieldShell*>(); };
        const FittedLabel fitted = shell(longField)->label().fitted();
        const int fullSize = EditorDesignSystem::Typography::control().pixelSize();
        QVERIFY(fitted.font.pixelSize() < fullSize);
        // The label shrinks first, but not below the minimum scale. Only what still does not fit
        // at that size is cut, so a smaller font and an ellipsis are both expected.
        QVERIFY(fitted.font.pixelSize() >= fullSize * InspectorFieldShell::labelMinimumScale);
        QVERIFY(fitted.text.endsWith(QChar(0x2026)));
        // The cut text is measured in its shrunken font, since the full size would give a width
        // that is never drawn.
        QVERIFY(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text) <= InspectorFieldShell::labelWidth);
        QCOMPARE(shell(longField)->label().width(), InspectorFieldShell::labelWidth);
        QCOMPARE(shell(shortField)->label().fitted().text, QString("Name"));
        // The box keeps its place whatever the label.
        QCOMPARE(shell(longField)->box().x(), shell(shortField)->box().x());
        QCOMPARE(shell(longField)->box().height(), 34);
    }

    void aReadOnlyGridPutsAThirdRowOnTheSecondLineLeft() {
        InspectorHost host;
        auto* section = host.add(new InspectorSection("Export", {"Format SVG", "Scale 1x", "Third"}));
        QVERIFY(host.showActive());
        QCOMPARE(section->cellCount(), 3);
        // Two cells share a line, in equal columns with the first on the left, and the third
        // starts a new line.
        QCOMPARE(section->cell(0)->y(), section->cell(1)->y());
        QVERIFY(section->cell(0)->x() < section->cell(1)->x());
        QCOMPARE(section->cell(2)->x(), section->cell(0)->x());
        // The second line starts one cell height of 34 plus the row spacing below the first.
        QCOMPARE(section->cell(2)->y(), section->cell(0)->y() + 34 + InspectorFormSection::rowSpacing);
        QCOMPARE(section->cell(0)->width(), section->cell(1)->width());
        // A cell alone on its line keeps the width of its column and does not stretch over the
        // free half.
        QCOMPARE(section->cell(2)->width(), section->cell(0)->width());
    }
};

ZENTIK_QT_TEST(InspectorFormControlsTests)

} // namespace zentik

#include "InspectorFormControlsTests.moc"

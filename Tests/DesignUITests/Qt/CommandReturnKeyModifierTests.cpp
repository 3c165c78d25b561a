/*
 * Checks when Ctrl with Return or keypad Enter runs an action attached to one widget while the
 * focus is in another widget of the same window. A small window holds a text field for the focus
 * and a carrier for the modifier, and counts how often the action ran. Keys are sent to the field,
 * so each test can tell whether a key was claimed by the modifier or went on to the field or to a
 * window shortcut.
 */
#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zentik {

namespace {

// A window with a text field that keeps the focus and a second widget carrying the modifier.
struct ReturnKeyTestWindow {
    QWidget window;
    QTextEdit* field = nullptr;
    QWidget* carrier = nullptr;
    // Read by the modifier's condition through a lambda, so a test can flip it after the window is
    // built.
    bool isEnabled = true;
    int triggers = 0;

    ReturnKeyTestWindow() {
        auto* column = new QVBoxLayout(&window);
        field = new QTextEdit(&window);
        carrier = new QWidget(&window);
        carrier->setMinimumSize(100, 40);
        column->addWidget(field);
        column->addWidget(carrier);
        // The lambdas capture this, so the struct has to stay where it was constructed.
        new CommandReturnKeyModifier(
            *carrier, [this] { return isEnabled; }, [this] { ++triggers; });
        window.resize(320, 240);
    }

    // Reports failure as a bool because QVERIFY returns without a value and cannot be used here;
    // callers wrap the call in QVERIFY.
    bool showFocused() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        field->setFocus();
        return true;
    }
};

} // namespace

class CommandReturnKeyModifierTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void ctrlWithReturnOrKeypadEnterTriggers() {
        struct Row {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool triggers;
        };
        const Row rows[] = {
            {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true},
            {"Ctrl+Shift+Return", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, true},
            {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true},
            {"Return", Qt::Key_Return, Qt::NoModifier, false},
            {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false},
        };
        // A fresh window for each row makes the count start at 0 and the field start empty.
        for (const Row& row : rows) {
            ReturnKeyTestWindow window;
            QVERIFY(window.showFocused());
            QTest::keyClick(window.field, row.key, row.modifiers);
            QVERIFY2(window.triggers == (row.triggers ? 1 : 0), row.name);
            // A claimed key is swallowed; any other reaches the focused field.
            const bool fieldGotKey = !window.field->toPlainText().isEmpty();
            // Only Return and Shift+Return put a line break into the field. Ctrl+A also reaches it
            // but selects and inserts nothing, so the field stays empty for that row too.
            QVERIFY2(fieldGotKey == (row.key == Qt::Key_Return && !row.triggers), row.name);
        }
    }

    void disabledLetsTheKeyThrough() {
        ReturnKeyTestWindow window;
        QVERIFY(window.showFocused());
        window.isEnabled = false;
        int windowShortcutHits = 0;
        // A plain window shortcut on the same keys shows that a disabled modifier leaves the key
        // to others instead of swallowing it.
        auto* shortcut = new QAction(&window.window);
        shortcut->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Return));
        QObject::connect(shortcut, &QAction::triggered, [&windowShortcutHits] { ++windowShortcutHits; });
        window.window.addAction(shortcut);
        QTest::keyClick(window.field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.triggers, 0);
        QCOMPARE(windowShortcutHits, 1);

        window.isEnabled = true;
        QTest::keyClick(window.field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.triggers, 1);
        // Still 1: once enabled, the modifier takes the key ahead of the window shortcut, so the
        // two never both fire.
        QCOMPARE(windowShortcutHits, 1);
    }

    void hiddenCarrierDoesNotTrigger() {
        ReturnKeyTestWindow window;
        QVERIFY(window.showFocused());
        // Hiding the carrier alone turns the modifier off, with its condition still true; showing
        // it again is enough to bring it back.
        window.carrier->hide();
        QTest::keyClick(window.field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.triggers, 0);
        window.carrier->show();
        QTest::keyClick(window.field, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.triggers, 1);
    }
};

ZENTIK_QT_TEST(CommandReturnKeyModifierTests)

} // namespace zentik

#include "CommandReturnKeyModifierTests.moc"

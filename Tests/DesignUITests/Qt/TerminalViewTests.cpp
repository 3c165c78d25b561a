/*
 * Runs real shell scripts inside a TerminalView and checks what the view shows, sends, paints and
 * signals. A typical test writes a script to a temporary folder, starts it as the view's child,
 * and waits until a known line is on the screen. That line proves the child has reached the wanted
 * state, and the test then sends made-up Qt events. Results are read back from the visible lines,
 * where a hex-echoing child prints the bytes it received, or from the clipboard, a signal spy or
 * grabbed pixels. The order matters: input sent before the awaited line could arrive before the
 * script has set its terminal modes.
 */
#include "DesignUI/Panels/Terminal/TerminalView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/TerminalViewTesting.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <csignal>
#include <memory>
#include <utility>

namespace zentik {

namespace {

// Milliseconds. This is a ceiling for polling waits, not a delay: a wait ends as soon as its
// condition holds, so a large value costs time only when a test fails.
constexpr int screenWait = 10000;

// Sets its terminal raw and prints every read of its input as hex bytes, one read a line, after `setup`.
QByteArray hexEchoScript(const QByteArray& setup = {}) {
    // Raw mode hands over control bytes such as 03 as input instead of turning them into signals,
    // and it stops output translation, hence the explicit \r\n. `setup` prints before "ready", so
    // once "ready" is visible the view has already taken in the mode change. `dd count=1` does a
    // single read of up to 64 bytes, and the unquoted `$bytes` folds od's padding and line breaks
    // into single spaces: Alt+x prints as "1b 78".
    return "stty raw -echo\n" + setup +
           "printf 'ready\\r\\n'\n"
           "while :; do\n"
           "  bytes=$(dd bs=64 count=1 2>/dev/null | od -An -tx1)\n"
           "  printf '%s\\r\\n' \"$(echo $bytes)\"\n"
           "done\n";
}

// Records the rectangles the view is asked to paint.
class PaintRecorder final : public QObject {
  public:
    // Grows with each paint event and is never reset, so a recorder must be installed only once
    // the view has settled.
    QRegion painted;

  protected:
    // Adds the event's region rather than its bounding rectangle, so separate dirty areas don't
    // swallow the space between them. The base result lets the event go on to the view, which
    // still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Delivers straight to the widget and returns after its handlers have run, so effects inside the
// view can be checked at once, while the child's answer must be waited for. Window shortcuts are
// not consulted on this path. `text` is passed separately because a platform may give a chord its
// control byte as text.
void sendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// `button` is the one that changed and `buttons` those held after the event: a move during a drag
// has NoButton and LeftButton, the release has LeftButton and NoButton.
void sendMouse(QWidget& widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// `angle` is in eighths of a degree, so 120 is one notch of a common wheel, and a positive value
// turns it away from the user, towards older lines.
void sendWheel(QWidget& widget, QPoint position, int angle,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(position, widget.mapToGlobal(position), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// Grabbing renders the widget afresh, so no pending repaint has to be awaited. The position
// indexes image pixels, which match widget coordinates at a device pixel ratio of one.
QColor pixelAt(QWidget& widget, QPoint position) {
    return widget.grab().toImage().pixelColor(position);
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// `_data`. Helpers therefore stay in the plain private section; among the slots they could be
// taken for tests.
class TerminalViewTests final : public QObject {
    Q_OBJECT

  private:
    // Declared before the view, so it is destroyed after it: the scripts and the child's working
    // folder outlast the view.
    QTemporaryDir folder_;
    std::unique_ptr<TerminalView> view_;

    // A shown, focused view of `columns` x `rows` cells running `body`.
    TerminalView& startView(const QByteArray& body, int columns = 40, int rows = 10) {
        view_ = std::make_unique<TerminalView>();
        // The size is an exact multiple of the cell, so the terminal gets just `columns` x `rows`.
        // It is set before the child starts, so the script doesn't see a resize midway.
        const QSize cell = view_->cellSize();
        view_->resize(cell.width() * columns, cell.height() * rows);
        view_->show();
        view_->activateWindow();
        view_->setFocus();
        // A missing activation only warns, since many tests work without focus. Tests that depend
        // on focus have to check it themselves.
        if (!QTest::qWaitForWindowActive(view_.get())) {
            qWarning("the terminal view's window did not become active");
        }
        // Static, so the number keeps rising across tests and data rows and each call writes its
        // own file: script1, script2 and so on.
        static int scripts = 0;
        const QString script = test_support::writeTerminalScript(
            folder_.filePath(QStringLiteral("script%1").arg(++scripts)), body);
        view_->startChild(test_support::scriptEnvironment(script), folder_.path().toStdString());
        return *view_;
    }

    // Matches a whole line, not a part: waiting for "ok" is not satisfied by "$ echo ok". The wait
    // keeps the event loop running, which lets the view go on taking in the child's output.
    static bool waitForLine(const TerminalView& view, const QString& line) {
        return QTest::qWaitFor([&] { return test_support::visibleLines(view).contains(line); }, screenWait);
    }

    // Cells start at the view's top left corner without a margin. With cells of 8 x 16 pixels, row
    // 1, column 2 gives (20, 24). The centre stays clear of borders and neighbouring cells.
    QPoint cellCenter(int row, int column) const {
        const QSize cell = view_->cellSize();
        return {column * cell.width() + cell.width() / 2, row * cell.height() + cell.height() / 2};
    }

  private Q_SLOTS:
    // QTest calls this after each test and each data row, so no child or selection carries over to
    // the next. It does nothing when a test never set `view_`.
    void cleanup() { view_.reset(); }

    void theChildsOutputIsShown() {
        TerminalView& view = startView("printf 'hello\\r\\nworld'\nsleep 30\n");
        QTRY_COMPARE_WITH_TIMEOUT(test_support::visibleLines(view).mid(0, 2), QStringList({"hello", "world"}),
                                  screenWait);
    }

    void aSecondStartWhileTheChildRunsDoesNothing() {
        TerminalView& view = startView("printf 'first'\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("first")));
        const QString second = test_support::writeTerminalScript(folder_.filePath(QStringLiteral("second")),
                                                                 "printf 'second'\nsleep 30\n");
        view.startChild(test_support::scriptEnvironment(second), folder_.path().toStdString());
        // That something does not happen can't be waited for, so this gives a wrongly started
        // second script time to print before the screen is checked.
        QTest::qWait(300);
        QCOMPARE(test_support::lastShownLine(view), QStringLiteral("first"));
    }

    void theEndOfTheChildIsSignalledWithItsExitCode() {
        view_ = std::make_unique<TerminalView>();
        // The spy is attached before the child starts, because this script ends almost at once.
        QSignalSpy terminated(view_.get(), &TerminalView::terminated);
        const QString script = test_support::writeTerminalScript(folder_.filePath(QStringLiteral("exit")),
                                                                 "printf 'bye'\nexit 3\n");
        view_->startChild(test_support::scriptEnvironment(script), folder_.path().toStdString());
        QTRY_COMPARE_WITH_TIMEOUT(terminated.size(), 1, screenWait);
        QCOMPARE(terminated.at(0).at(0).toInt(), 3);
        // Output printed just before the exit must still be on the screen when the end is
        // signalled; it may not be dropped with the child.
        QCOMPARE(test_support::lastShownLine(*view_), QStringLiteral("bye"));
    }

    void terminateEndsTheChildAndSignalsItsEnd() {
        TerminalView& view = startView("printf 'running'\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("running")));
        QSignalSpy terminated(&view, &TerminalView::terminated);
        view.terminate();
        QTRY_COMPARE_WITH_TIMEOUT(terminated.size(), 1, screenWait);
        // Closing the terminal hangs the shell up; the terminate signal may come first.
        const int code = terminated.at(0).at(0).toInt();
        // An end by signal is reported the way shells do, as 128 plus the signal's number: 129 for
        // SIGHUP or 143 for SIGTERM.
        QVERIFY2(code == 128 + SIGHUP || code == 128 + SIGTERM, qPrintable(QString::number(code)));
    }

    void theTerminalTakesTheWholeCellsThatFitTheView() {
        view_ = std::make_unique<TerminalView>();
        // Before the view is laid out, the terminal has the default 80 columns by 24 rows.
        QCOMPARE(view_->terminalSize(), (TerminalSize{80, 24}));
        QSignalSpy sizeChanged(view_.get(), &TerminalView::sizeChanged);
        const QSize cell = view_->cellSize();
        // Ten and a half by five and a half cells must round down to 10 x 5, as a partly visible
        // cell is not offered to the program.
        view_->resize(cell.width() * 10 + cell.width() / 2, cell.height() * 5 + cell.height() / 2);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        QCOMPARE(sizeChanged.size(), 1);
        QCOMPARE(sizeChanged.at(0), (QVariantList{10, 5}));
        const QString script = test_support::writeTerminalScript(folder_.filePath(QStringLiteral("size")),
                                                                 "stty size\nsleep 30\n");
        view_->startChild(test_support::scriptEnvironment(script), folder_.path().toStdString());
        // `stty size` prints rows first, while the signal carries columns first, so "5 10" and
        // {10, 5} are the same size. Starting the child must not signal the size again.
        QVERIFY(waitForLine(*view_, QStringLiteral("5 10")));
        QCOMPARE(sizeChanged.size(), 1);
    }

    // `text` is what the key event carries and `bytes` what the child must read, in hex. They
    // often differ: Backspace carries 08 but sends 7f, and Delete carries 7f but sends ESC [ 3 ~.
    // Forwarding the text alone would fail these rows.
    void keysReachTheChildAsTerminalBytes_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("Return") << QByteArray() << int(Qt::Key_Return) << 0 << "\r"
                                << "0d";
        QTest::newRow("Backspace") << QByteArray() << int(Qt::Key_Backspace) << 0 << "\b"
                                   << "7f";
        QTest::newRow("Ctrl+C") << QByteArray() << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03"
                                << "03";
        QTest::newRow("Ctrl+D") << QByteArray() << int(Qt::Key_D) << int(Qt::ControlModifier) << "\x04"
                                << "04";
        QTest::newRow("Alt+x") << QByteArray() << int(Qt::Key_X) << int(Qt::AltModifier) << "x"
                               << "1b 78";
        QTest::newRow("Shift+Tab") << QByteArray() << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << ""
                                   << "1b 5b 5a";
        QTest::newRow("Up") << QByteArray() << int(Qt::Key_Up) << 0 << ""
                            << "1b 5b 41";
        // Application cursor mode changes the arrows' prefix from ESC [ (1b 5b) to ESC O (1b 4f),
        // so the encoding depends on what the program printed earlier.
        QTest::newRow("Up in application cursor mode")
            << QByteArray("printf '\\033[?1h'\n") << int(Qt::Key_Up) << 0 << ""
            << "1b 4f 41";
        QTest::newRow("Delete") << QByteArray() << int(Qt::Key_Delete) << 0 << "\x7f"
                                << "1b 5b 33 7e";
        QTest::newRow("é") << QByteArray() << int(Qt::Key_Eacute) << 0 << "é"
                           << "c3 a9";
        QTest::newRow("F5") << QByteArray() << int(Qt::Key_F5) << 0 << ""
                            << "1b 5b 31 35 7e";
        // Ctrl chords as a terminal sends them when the program asked for no keyboard mode: the control
        // byte where there is one, else the character alone.
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+0") << QByteArray() << int(Qt::Key_0) << ctrl << "0"
                                << "30";
        QTest::newRow("Ctrl+1") << QByteArray() << int(Qt::Key_1) << ctrl << "1"
                                << "31";
        QTest::newRow("Ctrl+-") << QByteArray() << int(Qt::Key_Minus) << ctrl << "-"
                                << "2d";
        QTest::newRow("Ctrl+=") << QByteArray() << int(Qt::Key_Equal) << ctrl << "="
                                << "3d";
        // The digits 2 to 8 with Ctrl have control bytes by terminal tradition, here 2 to 00, 3 to
        // 1b and 8 to 7f, though the event's text is the plain digit. 0 and 1 have none and go out
        // as themselves.
        QTest::newRow("Ctrl+2") << QByteArray() << int(Qt::Key_2) << ctrl << "2"
                                << "00";
        QTest::newRow("Ctrl+3") << QByteArray() << int(Qt::Key_3) << ctrl << "3"
                                << "1b";
        QTest::newRow("Ctrl+8") << QByteArray() << int(Qt::Key_8) << ctrl << "8"
                                << "7f";
        QTest::newRow("Ctrl+Space") << QByteArray() << int(Qt::Key_Space) << ctrl << " "
                                    << "00";
        QTest::newRow("Ctrl+[") << QByteArray() << int(Qt::Key_BracketLeft) << ctrl << "\x1b"
                                << "1b";
        QTest::newRow("Ctrl+?") << QByteArray() << int(Qt::Key_Question) << (ctrl | int(Qt::ShiftModifier))
                                << "?"
                                << "7f";
        // As an X server delivers them: Ctrl+/ (Shift+7 on some layouts) and Ctrl+_ (Shift+-) with their
        // control byte as the text.
        QTest::newRow("Ctrl+/") << QByteArray() << int(Qt::Key_Slash) << ctrl << "\x1f"
                                << "1f";
        QTest::newRow("Ctrl+/ through Shift")
            << QByteArray() << int(Qt::Key_Slash) << (ctrl | int(Qt::ShiftModifier)) << "\x1f"
            << "1f";
        QTest::newRow("Ctrl+_") << QByteArray() << int(Qt::Key_Underscore) << (ctrl | int(Qt::ShiftModifier))
                                << "\x1f"
                                << "1f";
        QTest::newRow("Ctrl+Return") << QByteArray() << int(Qt::Key_Return) << ctrl << "\r"
                                     << "0d";
        // With this mode on, the chord is spelled out as ESC [ 49 ; 5 u: 49 is the code of "1",
        // and 5 is one plus 4 for Ctrl. Without the mode the same key sends a bare 31.
        QTest::newRow("Ctrl+1, the program asked for modifyOtherKeys")
            << QByteArray("printf '\\033[>4;2m'\n") << int(Qt::Key_1) << ctrl << "1"
            << "1b 5b 34 39 3b 35 75";
    }

    void keysReachTheChildAsTerminalBytes() {
        QFETCH(QByteArray, setup);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, bytes);
        TerminalView& view = startView(hexEchoScript(setup));
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        sendKey(view, key, Qt::KeyboardModifiers(modifiers), text);
        QTRY_COMPARE_WITH_TIMEOUT(test_support::linesShownAfter(view, QStringLiteral("ready")), bytes,
                                  screenWait);
    }

    void windowShortcutsCannotTakeTheTerminalsControlKeys() {
        QMainWindow window;
        auto* view = new TerminalView;
        // Gives Tab another widget to move to; without it the focus check after Tab would pass
        // even if the view let the key go.
        auto* other = new QLineEdit;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(view);
        layout->addWidget(other);
        window.setCentralWidget(content);
        int fired[3] = {0, 0, 0};
        const QKeySequence shortcuts[3] = {QKeySequence(Qt::CTRL | Qt::Key_C),
                                           QKeySequence(Qt::CTRL | Qt::Key_Z),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        for (int index = 0; index < 3; ++index) {
            auto* action = new QAction(&window);
            action->setShortcut(shortcuts[index]);
            connect(action, &QAction::triggered, [&fired, index] { ++fired[index]; });
            window.addAction(action);
        }
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        const QString script =
            test_support::writeTerminalScript(folder_.filePath(QStringLiteral("keys")), hexEchoScript());
        view->startChild(test_support::scriptEnvironment(script), folder_.path().toStdString());
        QVERIFY(waitForLine(*view, QStringLiteral("ready")));

        // keyClick, unlike sendKey, goes through Qt's shortcut handling, so the window's actions
        // really compete for the chord. Waiting for the byte first makes the later zero counts
        // conclusive.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(test_support::lastShownLine(*view), QStringLiteral("03"), screenWait);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(test_support::lastShownLine(*view), QStringLiteral("1a"), screenWait);
        QCOMPARE(fired[0], 0);
        QCOMPARE(fired[1], 0);
        // The view claims Ctrl+Z but must leave Ctrl+Shift+Z to the window, whose action fires
        // before keyClick returns.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fired[2], 1);
        QTest::keyClick(view, Qt::Key_Tab);
        QVERIFY(view->hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(test_support::lastShownLine(*view), QStringLiteral("09"), screenWait);
    }

    void theClipboardIsPastedBracketedOnlyWhenTheProgramAskedForIt_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("plain") << QByteArray() << "68 69";
        // The markers are ESC [ 200 ~ and ESC [ 201 ~ around "hi" (68 69), which let a program
        // tell pasted text from typed text.
        QTest::newRow("bracketed") << QByteArray("printf '\\033[?2004h'\n")
                                   << "1b 5b 32 30 30 7e 68 69 1b 5b 32 30 31 7e";
    }

    void theClipboardIsPastedBracketedOnlyWhenTheProgramAskedForIt() {
        QFETCH(QByteArray, setup);
        QFETCH(QString, bytes);
        // Fourteen bytes print as 41 characters (14 pairs and 13 spaces), which would wrap in the
        // default 40 columns.
        TerminalView& view = startView(hexEchoScript(setup), 60);
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        QApplication::clipboard()->setText(QStringLiteral("hi"));
        sendKey(view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x16"));
        // The markers and the text may reach the child in separate reads.
        QTRY_COMPARE_WITH_TIMEOUT(test_support::linesShownAfter(view, QStringLiteral("ready")), bytes,
                                  screenWait);
    }

    void aDragSelectsCellsThatCopyPutsOnTheClipboard() {
        TerminalView& view = startView("printf 'hello world'\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("hello world")));
        // Emptied first, so text left by an earlier test can't pass for a successful copy.
        QApplication::clipboard()->clear();
        // The drag runs from the centre of column 0 to the centre of column 4, and both end cells
        // count, giving the five letters of "hello".
        sendMouse(view, QEvent::MouseButtonPress, cellCenter(0, 0), Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, cellCenter(0, 2), Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, cellCenter(0, 4), Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, cellCenter(0, 4), Qt::LeftButton, Qt::NoButton);
        sendKey(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x03"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
    }

    void aSelectionClearsWhenTheLinesItCoversChange_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("copied");
        QTest::newRow("its line is written over") << 0 << "untouched";
        QTest::newRow("another line is written over") << 1 << "world";
    }

    void aSelectionClearsWhenTheLinesItCoversChange() {
        QFETCH(int, row);
        QFETCH(QString, copied);
        // The child blocks in `dd` until it gets one byte, which holds back the overwrite until
        // the selection exists. "bye" over "hello" then leaves "byelo".
        TerminalView& view = startView("stty raw -echo\nprintf 'hello\\r\\nworld\\r\\n'\n"
                                       "dd bs=1 count=1 >/dev/null 2>&1\nprintf '\\033[1;1Hbye'\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("world")));
        sendMouse(view, QEvent::MouseButtonPress, cellCenter(row, 0), Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, cellCenter(row, 4), Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseButtonRelease, cellCenter(row, 4), Qt::LeftButton, Qt::NoButton);
        // Any byte would release the child. The second data row also relies on typing a key not
        // clearing the selection by itself.
        sendKey(view, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QVERIFY(waitForLine(view, QStringLiteral("byelo")));
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        sendKey(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x03"));
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void anInputMethodIsToldTheCaretsCell() {
        TerminalView& view = startView("printf 'ab\\r\\ncd'\nsleep 30\n");
        // The engine counts rows and columns from zero: after "ab", a new line and "cd", the caret
        // is at row 1, column 2.
        QTRY_VERIFY_WITH_TIMEOUT(view.engine().cursor().row == 1 && view.engine().cursor().column == 2,
                                 screenWait);
        QInputMethodQueryEvent query(Qt::ImCursorRectangle);
        QApplication::sendEvent(&view, &query);
        const QSize cell = view.cellSize();
        QCOMPARE(query.value(Qt::ImCursorRectangle).toRect(),
                 QRect(2 * cell.width(), cell.height(), cell.width(), cell.height()));
    }

    void anInputMethodsCommittedTextReachesTheChild() {
        TerminalView& view = startView(hexEchoScript());
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        QInputMethodEvent commit;
        // Committed text comes without a key event, so it takes its own way to the child, as
        // UTF-8: c3 a9.
        commit.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(&view, &commit);
        QTRY_COMPARE_WITH_TIMEOUT(test_support::linesShownAfter(view, QStringLiteral("ready")),
                                  QStringLiteral("c3 a9"), screenWait);
    }

    void cellsArePaintedInTheirColours() {
        // The octal bytes are a full block, which fills its cell with the text colour. Then come a
        // blank on palette colour 196, the cube's pure red, a blank on a direct colour, and one
        // default cell to compare.
        TerminalView& view = startView("printf '\\342\\226\\210\\033[48;5;196m \\033[48;2;1;2;3m \\033[0m'\n"
                                       "printf '\\r\\n'\nsleep 30\n");
        // The caret reaching row 1 shows that row 0 has been taken in, and it also keeps the
        // caret's own colour out of the sampled cells.
        QTRY_VERIFY_WITH_TIMEOUT(view.engine().cursor().row == 1, screenWait);
        QCOMPARE(pixelAt(view, cellCenter(0, 0)), QColor(219, 219, 219));
        QCOMPARE(pixelAt(view, cellCenter(0, 1)), QColor(255, 0, 0));
        QCOMPARE(pixelAt(view, cellCenter(0, 2)), QColor(1, 2, 3));
        QCOMPARE(pixelAt(view, cellCenter(0, 3)), QColor(28, 28, 28));
    }

    void underlinesAndStrikesCrossEvenBlankCells_data() {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<bool>("lined");
        QTest::newRow("plain") << QByteArray("0") << false;
        QTest::newRow("underline") << QByteArray("4") << true;
        QTest::newRow("strike") << QByteArray("9") << true;
    }

    void underlinesAndStrikesCrossEvenBlankCells() {
        QFETCH(QByteArray, attribute);
        QFETCH(bool, lined);
        TerminalView& view = startView("printf '\\033[" + attribute + "m \\033[0m\\r\\n'\nsleep 30\n");
        QTRY_VERIFY_WITH_TIMEOUT(view.engine().cursor().row == 1, screenWait);
        const QImage image = view.grab().toImage();
        const int x = cellCenter(0, 0).x();
        bool foundLine = false;
        // Scans one pixel column through the middle of the cell, so the test doesn't depend on the
        // height at which the font puts its line. The cell holds a space, so the text colour can
        // only come from the underline or strike.
        for (int y = 0; y < view.cellSize().height(); ++y) {
            foundLine = foundLine || image.pixelColor(x, y) == QColor(219, 219, 219);
        }
        QCOMPARE(foundLine, lined);
    }

    void theCaretIsABlockWhenFocusedAndOutlinedWhenNot() {
        TerminalView& view = startView("printf 'ab'\nsleep 30\n");
        QTRY_VERIFY_WITH_TIMEOUT(view.engine().cursor().column == 2, screenWait);
        QVERIFY(view.hasFocus());
        QCOMPARE(pixelAt(view, cellCenter(0, 2)), QColor(255, 149, 0));
        view.clearFocus();
        const QSize cell = view.cellSize();
        // Without focus the cell's centre shows the background again, and the caret colour remains
        // on its left edge, sampled at half height.
        QCOMPARE(pixelAt(view, cellCenter(0, 2)), QColor(28, 28, 28));
        QCOMPARE(pixelAt(view, QPoint(2 * cell.width(), cell.height() / 2)), QColor(255, 149, 0));
    }

    void aWideCharacterTakesTwoCells() {
        // The first character is a wide one and covers columns 0 and 1, so the full block after it
        // must land in column 2. Counted as one cell, it would land in column 1.
        TerminalView& view = startView("printf '\\344\\270\\255\\342\\226\\210\\r\\n'\nsleep 30\n");
        QTRY_VERIFY_WITH_TIMEOUT(view.engine().cursor().row == 1, screenWait);
        QCOMPARE(pixelAt(view, cellCenter(0, 2)), QColor(219, 219, 219));
        QCOMPARE(pixelAt(view, cellCenter(0, 3)), QColor(28, 28, 28));
    }

    void printingOneCharacterRepaintsOnlyItsLine() {
        TerminalView& view = startView("stty raw -echo\nprintf 'ready\\r\\n'\ndd bs=1 count=1 >/dev/null "
                                       "2>&1\nprintf 'x'\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        // Lets the repaints caused by starting up finish, so they are not recorded as part of the
        // one-character change.
        QTest::qWait(100);
        PaintRecorder recorder;
        view.installEventFilter(&recorder);
        sendKey(view, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QVERIFY(waitForLine(view, QStringLiteral("x")));
        // The line can be in the terminal's contents before the paint event arrives, so the
        // repaint has its own wait.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), screenWait);
        const QSize cell = view.cellSize();
        const QRect line(0, cell.height(), view.width(), cell.height());
        // The union equals the line only if nothing was painted outside it. "ready" takes row 0,
        // so "x" belongs to row 1.
        QVERIFY(QRegion(line).united(recorder.painted) == QRegion(line));
        view.removeEventFilter(&recorder);
    }

    void theWheelScrollsBackAndAKeyReturnsToTheBottom() {
        TerminalView& view = startView("seq 1 200\nstty raw -echo\nsleep 30\n");
        QVERIFY(waitForLine(view, QStringLiteral("200")));
        // At the bottom, ten rows show 192 to 200 and the empty caret line. Two lines further back
        // they show 190 to 199, so one notch must move at least two lines, and at most eleven, for
        // 200 to be gone and 190 visible.
        sendWheel(view, cellCenter(2, 2), 120);
        QVERIFY(view.scrollbackOffset() > 0);
        QVERIFY(!test_support::visibleLines(view).contains(QStringLiteral("200")));
        QVERIFY(test_support::visibleLines(view).contains(QStringLiteral("190")));
        sendKey(view, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCOMPARE(view.scrollbackOffset(), 0);
        QVERIFY(test_support::visibleLines(view).contains(QStringLiteral("200")));
    }

    void withMouseReportingTheWheelReachesTheProgram() {
        TerminalView& view = startView(hexEchoScript("printf '\\033[?1000h'\n"));
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        sendWheel(view, cellCenter(0, 0), 120);
        // The report is ESC [ M, then the button byte: 60 is 32 plus 64 for wheel up. The match
        // stops before the position bytes. The view's own scrollback must stay put, or one turn
        // would act twice.
        QTRY_VERIFY_WITH_TIMEOUT(test_support::lastShownLine(view).startsWith(QStringLiteral("1b 5b 4d 60")),
                                 screenWait);
        QCOMPARE(view.scrollbackOffset(), 0);
    }

    void focusReachesOnlyAProgramThatAskedForIt_data() {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("not asked") << QByteArray() << QStringList{"ready", "61"};
        QTest::newRow("asked") << QByteArray("printf '\\033[?1004h'\n")
                               << QStringList{"ready", "1b 5b 4f", "1b 5b 49", "61"};
    }

    void focusReachesOnlyAProgramThatAskedForIt() {
        QFETCH(QByteArray, setup);
        QFETCH(QStringList, lines);
        TerminalView& view = startView(hexEchoScript(setup));
        QVERIFY(waitForLine(view, QStringLiteral("ready")));
        view.clearFocus();
        // The pauses let each report arrive in a read of its own, and so on a line of its own. The
        // final "a" (61) marks the end: anything sent earlier must stand above it.
        QTest::qWait(200);
        view.setFocus();
        QTest::qWait(200);
        sendKey(view, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QTRY_COMPARE_WITH_TIMEOUT(test_support::lastShownLine(view), QStringLiteral("61"), screenWait);
        QStringList shown = test_support::visibleLines(view);
        shown.removeAll(QString());
        QCOMPARE(shown, lines);
    }

    // The chords that zoom elsewhere reach a shell that asked for no keyboard mode as plain characters: the
    // line holds them and nothing else, and the next command runs.
    void aShellGetsControlDigitsAndSignsAsPlainCharacters() {
        // Without startup files bash shows just the given prompt, whatever the user's settings.
        TerminalView& view = startView("PS1='$ ' exec bash --norc --noprofile -i\n", 60, 8);
        QVERIFY(waitForLine(view, QStringLiteral("$")));
        for (const auto& [key, text] : {std::pair{Qt::Key_1, "1"}, std::pair{Qt::Key_Minus, "-"},
                                        std::pair{Qt::Key_Equal, "="}, std::pair{Qt::Key_0, "0"}}) {
            sendKey(view, key, Qt::ControlModifier, QString::fromLatin1(text));
        }
        QVERIFY(waitForLine(view, QStringLiteral("$ 1-=0")));
        // "$ 1-=0" could appear for a moment before stray characters follow, so the line is
        // checked again after a pause.
        QTest::qWait(200);
        QCOMPARE(test_support::lastShownLine(view), QStringLiteral("$ 1-=0"));
        // Ctrl+U makes bash erase the typed line; otherwise the command would run as "1-=0echo
        // ok".
        sendKey(view, Qt::Key_U, Qt::ControlModifier, QStringLiteral("\x15"));
        for (const QChar character : QStringLiteral("echo ok")) {
            // Qt's letter keys have the codes of the capitals, so "e" is sent as Key_E with "e" as
            // its text.
            sendKey(view,
                    character == QLatin1Char(' ') ? int(Qt::Key_Space) : int(character.toUpper().unicode()),
                    Qt::NoModifier, QString(character));
        }
        sendKey(view, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QVERIFY(waitForLine(view, QStringLiteral("ok")));
        QVERIFY(test_support::saveScreenshot(view, QStringLiteral("terminal-control-chords")));
    }

    void screenshot() {
        // No pixels are compared here; the test makes a picture to look at. The 240 colours after
        // the first 16 break after 108 and 216 cells, and the gradient fills the 120 columns
        // exactly, from (0, 255, 128) to (238, 17, 128).
        TerminalView& view = startView(
            "i=0; while [ $i -lt 16 ]; do printf '\\033[48;5;%dm  ' $i; i=$((i+1)); done; printf "
            "'\\033[0m\\r\\n'\n"
            "i=16; while [ $i -lt 256 ]; do printf '\\033[48;5;%dm ' $i; i=$((i+1)); "
            "[ $(( (i-16) % 108 )) -eq 0 ] && printf '\\033[0m\\r\\n'; done; printf '\\033[0m\\r\\n'\n"
            "i=0; while [ $i -lt 120 ]; do printf '\\033[48;2;%d;%d;%dm ' $((i*2)) $((255-i*2)) 128; "
            "i=$((i+1)); done; printf '\\033[0m\\r\\n'\n"
            "printf '\\033[1mbold\\033[0m \\033[3mitalic\\033[0m \\033[4munderline\\033[0m "
            "\\033[9mstrike\\033[0m "
            "\\033[7mreverse\\033[0m \\033[31mred\\033[0m \\033[38;2;120;200;255mtrue colour\\033[0m\\r\\n'\n"
            "printf '\\344\\270\\255\\346\\226\\207 wide | \\360\\237\\231\\202 emoji | ascii "
            "aligned\\r\\n'\n"
            "printf '0123456789012345678901234567890123456789\\r\\n'\n"
            "printf 'user@zentik:~/design$ '\nsleep 30\n",
            120, 30);
        // The prompt is printed last, so once it shows, everything above it has arrived and the
        // picture is complete.
        QVERIFY(waitForLine(view, QStringLiteral("user@zentik:~/design$")));
        QVERIFY(test_support::saveScreenshot(view, QStringLiteral("terminal-view")));
    }
};

ZENTIK_QT_TEST(TerminalViewTests)

} // namespace zentik

#include "TerminalViewTests.moc"

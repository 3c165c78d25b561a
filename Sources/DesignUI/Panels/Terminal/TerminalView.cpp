#include "DesignUI/Panels/Terminal/TerminalView.hpp"

#include "DesignUI/Panels/Terminal/TerminalKeyMap.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// How often the child's end is polled where the system has no process file descriptors.
constexpr int exitPollMilliseconds = 100;

// How long one turn of the event loop feeds the child's output to the screen before paints, typing and
// other timers get their turn: well within a frame, so that a flood of output leaves the editor fluid.
constexpr std::chrono::milliseconds pumpTime(4);
// While output streams, a turn takes only what the terminal holds: waiting for the system to pass on more
// would stall the loop for as long as the system takes.
constexpr PtyReadBudget streamingBudget{.time = pumpTime, .waitForTransfer = false};
// Woken by the terminal's descriptor: one read, which finds the output or the terminal's closing.
constexpr PtyReadBudget wokenBudget{.time = pumpTime, .bytes = 1};
// Once the child has ended, what it wrote last is waited for, so that it shows before the end is reported.
constexpr PtyReadBudget finalBudget{.time = pumpTime};
// While output streams, the next turn comes this long after the last. The rest leaves other programs a
// share of the processor: an editor that takes all of it is stopped by the system for tens of milliseconds
// at a time to give them theirs.
constexpr std::chrono::milliseconds streamingRest(1);
// After this many looks in a row at an empty terminal the descriptor is watched again; its poll, too,
// waits for output under way, so it waits for the output to go quiet.
constexpr int quietLooksBeforeWatching = 100;

QColor qColorOf(TerminalColor color) {
    return {color.red, color.green, color.blue};
}

bool holdsControlOrAlt(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier);
}

bool isControlShift(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::ShiftModifier);
}

// Keys a shell needs that window shortcuts would otherwise take.
bool isTerminalOwnKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
           key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether the key types a character rather than a control code.
bool typesPrintableText(const QString& text) {
    return !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7F;
}

} // namespace

TerminalView::TerminalView(QWidget* parent)
    : QWidget(parent), foreground_(qColorOf(terminalDefaultForeground)),
      background_(qColorOf(terminalDefaultBackground)), caret_(255, 149, 0),
      font_(QFontDatabase::systemFont(QFontDatabase::FixedFont)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
    applyMetrics();
    pumpAgain_ = new QTimer(this);
    pumpAgain_->setSingleShot(true);
    pumpAgain_->setTimerType(Qt::PreciseTimer);
    pumpAgain_->setInterval(streamingRest);
    connect(pumpAgain_, &QTimer::timeout, this, [this] { pumpOutput(streamingBudget); });
    emulator_.setNotifications({
        .sizeChanged = [this](TerminalSize size) { Q_EMIT sizeChanged(size.columns, size.rows); },
        .titleSet = [this](const std::string& title) { Q_EMIT titleChanged(QString::fromStdString(title)); },
        .directoryReported =
            [this](const std::string& path) { Q_EMIT directoryReported(QString::fromStdString(path)); },
        .childExited = [this](int exitCode) { Q_EMIT terminated(exitCode); },
    });
}

TerminalView::~TerminalView() {
    stopWatchingOutput();
}

void TerminalView::setForegroundColor(const QColor& color) {
    foreground_ = color;
    update();
}

void TerminalView::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void TerminalView::setCaretColor(const QColor& color) {
    caret_ = color;
    updateCaret();
}

void TerminalView::setTerminalFont(const QFont& font) {
    font_ = font;
    applyMetrics();
    if (laidOut_) {
        emulator_.resize(
            {std::max(2, width() / cellSize_.width()), std::max(1, height() / cellSize_.height())});
    }
    update();
}

void TerminalView::setCursorShape(TerminalCursorShape shape) {
    cursorShape_ = shape;
    updateCaret();
}

void TerminalView::applyMetrics() {
    const QFontMetricsF metrics(font_);
    cellSize_ = QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(QLatin1Char('M')))),
                      static_cast<int>(std::ceil(metrics.lineSpacing())));
    cellSize_ = cellSize_.expandedTo(QSize(1, 1));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    linePainter_.setFont(font_, cellSize_, ascent_);
}

void TerminalView::startChild(const TerminalChildEnvironment& environment,
                              const std::filesystem::path& workingFolder) {
    if (emulator_.isChildRunning()) {
        return;
    }
    stopWatchingOutput();
    emulator_.start(environment, workingFolder);
    watchChild();
    updateDamage();
}

void TerminalView::watchChild() {
    const PtyChild* child = emulator_.child();
    if (child == nullptr) {
        return;
    }
    readNotifier_ = new QSocketNotifier(child->master().get(), QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, [this] { pumpOutput(wokenBudget); });
    writeNotifier_ = new QSocketNotifier(child->master().get(), QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(emulator_.hasPendingInput());
    connect(writeNotifier_, &QSocketNotifier::activated, this, &TerminalView::flushInput);
    if (child->exitDescriptor().isOpen()) {
        exitNotifier_ = new QSocketNotifier(child->exitDescriptor().get(), QSocketNotifier::Read, this);
        connect(exitNotifier_, &QSocketNotifier::activated, this, &TerminalView::checkExit);
    } else {
        exitPoll_ = new QTimer(this);
        connect(exitPoll_, &QTimer::timeout, this, &TerminalView::checkExit);
        exitPoll_->start(exitPollMilliseconds);
    }
}

namespace {

// Stops watching at once; deleted later, since this may run inside the notifier's own signal.
template <typename Watcher> void retire(Watcher*& watcher) {
    if (watcher != nullptr) {
        watcher->setEnabled(false);
        watcher->deleteLater();
        watcher = nullptr;
    }
}

} // namespace

// The notifiers stop before the descriptors they watch close.
void TerminalView::stopWatchingOutput() {
    retire(readNotifier_);
    retire(writeNotifier_);
}

void TerminalView::stopWatchingExit() {
    retire(exitNotifier_);
    if (exitPoll_ != nullptr) {
        exitPoll_->stop();
        exitPoll_->deleteLater();
        exitPoll_ = nullptr;
    }
}

void TerminalView::pumpOutput(PtyReadBudget budget) {
    if (readNotifier_ == nullptr) {
        return;
    }
    const PtyReadOutcome outcome = emulator_.readOutput(budget);
    updateDamage();
    if (outcome == PtyReadOutcome::childSideClosed) {
        stopWatchingOutput();
        return;
    }
    scheduleReading(outcome);
    if (writeNotifier_ != nullptr) {
        writeNotifier_->setEnabled(emulator_.hasPendingInput());
    }
}

// More may come: read again after the queued paint and input events, not in a loop here, and watch the
// descriptor only once the output has gone quiet.
void TerminalView::scheduleReading(PtyReadOutcome outcome) {
    const bool empty = outcome == PtyReadOutcome::bufferEmpty;
    quietLooks_ = empty ? quietLooks_ + 1 : 0;
    const bool streaming = outcome != PtyReadOutcome::drained && quietLooks_ < quietLooksBeforeWatching;
    readNotifier_->setEnabled(!streaming);
    if (streaming) {
        pumpAgain_->start();
    } else {
        quietLooks_ = 0;
        pumpAgain_->stop();
    }
}

void TerminalView::flushInput() {
    emulator_.flushInput();
    if (writeNotifier_ != nullptr) {
        writeNotifier_->setEnabled(emulator_.hasPendingInput());
    }
}

void TerminalView::checkExit() {
    const PtyChild* child = emulator_.child();
    if (child == nullptr || !child->exitCode().has_value()) {
        // What the child wrote last is shown before its end is reported.
        if (readNotifier_ != nullptr && !pumpAgain_->isActive()) {
            pumpOutput(finalBudget);
        }
    }
    emulator_.checkExit();
    if (child != nullptr && child->exitCode().has_value()) {
        stopWatchingExit();
    }
}

void TerminalView::sendText(std::string_view text) {
    emulator_.paste(text);
    afterInput();
}

void TerminalView::terminate() {
    stopWatchingOutput();
    emulator_.terminate();
}

std::unique_ptr<PtyChild> TerminalView::takeChild() {
    stopWatchingOutput();
    pumpAgain_->stop();
    stopWatchingExit();
    return emulator_.takeChild();
}

// Typed input shows the bottom of the screen, where it lands.
void TerminalView::afterInput() {
    if (writeNotifier_ != nullptr) {
        writeNotifier_->setEnabled(emulator_.hasPendingInput());
    }
    if (scrollbackOffset_ != 0) {
        scrollbackOffset_ = 0;
        update();
    }
}

QRect TerminalView::cellRect(int row, int column) const {
    return {column * cellSize_.width(), row * cellSize_.height(), cellSize_.width(), cellSize_.height()};
}

QRect TerminalView::lineRect(int row) const {
    return {0, row * cellSize_.height(), width(), cellSize_.height()};
}

void TerminalView::updateDamage() {
    const std::vector<TerminalRect> damage = emulator_.engine().takeDamage();
    if (!damage.empty()) {
        clearSelectionUnder(damage);
        if (scrollbackOffset_ != 0) {
            update();
        } else {
            updateLines(damage);
        }
    }
    updateCaret();
}

// Lines are painted whole, so the damage of a read, which may be hundreds of areas, becomes one update per
// run of damaged lines.
void TerminalView::updateLines(const std::vector<TerminalRect>& damage) {
    const int rows = emulator_.engine().size().rows;
    std::vector<bool> damaged(static_cast<std::size_t>(rows), false);
    for (const TerminalRect& rect : damage) {
        for (int row = std::max(0, rect.firstRow); row < std::min(rows, rect.endRow); ++row) {
            damaged[static_cast<std::size_t>(row)] = true;
        }
    }
    for (int row = 0; row < rows;) {
        if (!damaged[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && damaged[static_cast<std::size_t>(row)]) {
            ++row;
        }
        update(QRect(0, first * cellSize_.height(), width(), (row - first) * cellSize_.height()));
    }
}

void TerminalView::clearSelectionUnder(const std::vector<TerminalRect>& damage) {
    if (!selectionAnchor_ || !selectionEnd_) {
        return;
    }
    const int scrollback = static_cast<int>(emulator_.engine().scrollbackLineCount());
    const int firstSelected = std::min(selectionAnchor_->y(), selectionEnd_->y());
    const int lastSelected = std::max(selectionAnchor_->y(), selectionEnd_->y());
    for (const TerminalRect& rect : damage) {
        if (scrollback + rect.firstRow <= lastSelected && scrollback + rect.endRow - 1 >= firstSelected) {
            clearSelection();
            return;
        }
    }
}

void TerminalView::updateCaret() {
    const TerminalCursor cursor = emulator_.engine().cursor();
    if (cursor == paintedCursor_) {
        return;
    }
    // A wide character under the caret takes two cells.
    update(cellRect(paintedCursor_.row + scrollbackOffset_, paintedCursor_.column)
               .adjusted(0, 0, cellSize_.width(), 0));
    update(cellRect(cursor.row + scrollbackOffset_, cursor.column).adjusted(0, 0, cellSize_.width(), 0));
    paintedCursor_ = cursor;
}

void TerminalView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    laidOut_ = true;
    emulator_.resize({std::max(2, width() / cellSize_.width()), std::max(1, height() / cellSize_.height())});
    updateDamage();
}

TerminalView::CaretPlacement TerminalView::caretPlacement() const {
    const TerminalEngine& engine = emulator_.engine();
    const TerminalCursor cursor = engine.cursor();
    CaretPlacement caret;
    caret.row = cursor.row + scrollbackOffset_;
    caret.firstColumn = cursor.column;
    // A wide character under the caret takes two cells.
    caret.endColumn = cursor.column + std::max(1, engine.cell(cursor.row, cursor.column).width);
    caret.shape = cursor.shape == TerminalCursorShape::block ? cursorShape_ : cursor.shape;
    caret.shown = cursor.visible && caret.row < engine.size().rows;
    caret.filledBlock = caret.shown && hasFocus() && caret.shape == TerminalCursorShape::block;
    return caret;
}

void TerminalView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    const TerminalEngine& engine = emulator_.engine();
    const int firstRow = std::max(0, event->rect().top() / cellSize_.height());
    const int endRow = std::min(engine.size().rows, event->rect().bottom() / cellSize_.height() + 1);
    const CaretPlacement caret = caretPlacement();
    const int absoluteBase = static_cast<int>(engine.scrollbackLineCount()) - scrollbackOffset_;
    for (int row = firstRow; row < endRow; ++row) {
        if (!event->region().intersects(lineRect(row))) {
            continue;
        }
        const auto [selectedFrom, selectedEnd] = selectedColumns(absoluteBase + row);
        const bool caretHere = caret.filledBlock && row == caret.row;
        const TerminalLineColours colours{.foreground = foreground_.rgb(),
                                          .background = background_.rgb(),
                                          .reverseScreen = engine.reverseScreen(),
                                          .selectedFrom = selectedFrom,
                                          .selectedEnd = selectedEnd,
                                          .caretFrom = caretHere ? caret.firstColumn : 0,
                                          .caretEnd = caretHere ? caret.endColumn : 0,
                                          .caret = caret_.rgb()};
        linePainter_.paintLine(painter, row * cellSize_.height(), engine.line(row - scrollbackOffset_),
                               colours);
    }
    if (caret.shown && !caret.filledBlock) {
        paintCaretOutline(painter, caret);
    }
}

// The caret drawn over its cell rather than behind the glyph: hollow without focus, or a line.
void TerminalView::paintCaretOutline(QPainter& painter, const CaretPlacement& caret) const {
    QRect rect = cellRect(caret.row, caret.firstColumn);
    rect.setWidth(cellSize_.width() * (caret.endColumn - caret.firstColumn));
    if (!hasFocus()) {
        painter.setPen(caret_);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    } else if (caret.shape == TerminalCursorShape::underline) {
        painter.fillRect(rect.left(), rect.bottom() - 1, rect.width(), 2, caret_);
    } else {
        painter.fillRect(rect.left(), rect.top(), 2, rect.height(), caret_);
    }
}

bool TerminalView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        const bool ownCopyOrPaste = key->key() == Qt::Key_C || key->key() == Qt::Key_V;
        bool keep = false;
        if (isControlShift(modifiers)) {
            keep = ownCopyOrPaste;
        } else if (holdsControlOrAlt(modifiers)) {
            keep = terminalKeyOf(key->key(), modifiers).has_value() ||
                   modifiedCharacterOf(key->key()).has_value();
        } else {
            // Typed text belongs to the shell too: the editor's one-letter shortcuts must not take it.
            keep = isTerminalOwnKey(key->key()) || typesPrintableText(key->text());
        }
        if (keep) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TerminalView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (isControlShift(modifiers) && event->key() == Qt::Key_C) {
        copySelection();
        return;
    }
    if (isControlShift(modifiers) && event->key() == Qt::Key_V) {
        pasteClipboard();
        return;
    }
    TerminalEngine& engine = emulator_.engine();
    const TerminalModifiers terminalModifiers = terminalModifiersOf(modifiers);
    if (const std::optional<TerminalKey> key = terminalKeyOf(event->key(), modifiers)) {
        const bool backtab = event->key() == Qt::Key_Backtab;
        engine.sendKey(*key, backtab ? terminalModifiers | TerminalModifiers::shift : terminalModifiers);
        afterInput();
        return;
    }
    const QString text = event->text();
    const bool printableText = typesPrintableText(text);
    if (holdsControlOrAlt(modifiers)) {
        if (const std::optional<char32_t> character = modifiedCharacterOf(event->key())) {
            // Shift already chose the character; the terminal encodes only Ctrl and Alt with it.
            const bool shifted = modifiers.testFlag(Qt::ShiftModifier) && printableText;
            const char32_t sent = shifted ? text.toUcs4().front() : *character;
            engine.sendCharacter(sent, terminalModifiersOf(modifiers & ~Qt::ShiftModifier));
            afterInput();
            return;
        }
    }
    if (printableText) {
        for (const char32_t character : text.toUcs4()) {
            engine.sendCharacter(character);
        }
        afterInput();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TerminalView::inputMethodEvent(QInputMethodEvent* event) {
    for (const char32_t character : event->commitString().toUcs4()) {
        emulator_.engine().sendCharacter(character);
    }
    if (!event->commitString().isEmpty()) {
        afterInput();
    }
    event->accept();
}

QVariant TerminalView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        const TerminalCursor cursor = emulator_.engine().cursor();
        return cellRect(cursor.row + scrollbackOffset_, cursor.column);
    }
    if (query == Qt::ImFont) {
        return font_;
    }
    return QWidget::inputMethodQuery(query);
}

void TerminalView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emulator_.engine().focusIn();
    flushInput();
    paintedCursor_ = {.row = -1};
    updateCaret();
}

void TerminalView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emulator_.engine().focusOut();
    flushInput();
    paintedCursor_ = {.row = -1};
    updateCaret();
}

// Tab and Shift+Tab belong to the shell (completion), not to moving the focus.
bool TerminalView::focusNextPrevChild(bool /*next*/) {
    return false;
}

} // namespace zentik

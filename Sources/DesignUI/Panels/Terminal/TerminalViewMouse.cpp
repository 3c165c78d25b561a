// The terminal view's mouse: reporting to the program, scrolling back, selecting, copying and pasting.
#include "DesignUI/Panels/Terminal/TerminalKeyMap.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace zentik {

namespace {

// Wheel steps of 15 degrees, as most mice click.
constexpr int wheelStepAngle = 120;
constexpr int linesPerWheelStep = 3;

// Buttons outside these three, such as back and forward, give nullopt. Press and release then send
// the engine nothing, yet still return as handled while the mouse is reported.
std::optional<TerminalMouseButton> terminalButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TerminalMouseButton::left;
    case Qt::MiddleButton:
        return TerminalMouseButton::middle;
    case Qt::RightButton:
        return TerminalMouseButton::right;
    default:
        return std::nullopt;
    }
}

} // namespace

// Clamps the position to the grid, so a drag past an edge gives the edge cell: with cells 8 pixels
// wide and 80 columns, x = 700 divides to 87 and becomes column 79, and a negative x becomes
// column 0. A value is returned on every path, which is why callers dereference it unchecked. Both
// sides of cellSize_ must be nonzero, and the engine's size at least one by one, or the division
// and the clamp are undefined.
std::optional<QPoint> TerminalView::cellAt(QPointF position) const {
    const TerminalSize size = emulator_.engine().size();
    const int column = std::clamp(static_cast<int>(position.x()) / cellSize_.width(), 0, size.columns - 1);
    const int row = std::clamp(static_cast<int>(position.y()) / cellSize_.height(), 0, size.rows - 1);
    return QPoint(column, row);
}

// Shift held keeps the mouse for selecting even when the program asked for it.
bool TerminalView::reportsMouse(const QMouseEvent& event) const {
    return emulator_.engine().mouseReporting() != TerminalMouseReporting::none &&
           !event.modifiers().testFlag(Qt::ShiftModifier);
}

void TerminalView::wheelEvent(QWheelEvent* event) {
    // Whole steps, positive away from the user: a delta of 240 gives 2, one of -120 gives -1.
    const int steps = event->angleDelta().y() / wheelStepAngle;
    if (steps == 0) {
        event->accept();
        return;
    }
    TerminalEngine& engine = emulator_.engine();
    if (engine.mouseReporting() != TerminalMouseReporting::none &&
        !event->modifiers().testFlag(Qt::ShiftModifier)) {
        const QPoint cell = *cellAt(event->position());
        // mouseButton takes no position, so the pointer has to be moved to the cell first; the
        // press and release handlers keep the same order.
        engine.mouseMove(cell.y(), cell.x(), terminalModifiersOf(event->modifiers()));
        const TerminalMouseButton button =
            steps > 0 ? TerminalMouseButton::wheelUp : TerminalMouseButton::wheelDown;
        // Each step is sent as a press of a wheel button, with no release after it.
        for (int step = 0; step < std::abs(steps); ++step) {
            engine.mouseButton(button, true, terminalModifiersOf(event->modifiers()));
        }
        afterInput();
    } else {
        // Wheel up gives a positive count and goes further back: 2 steps scroll 6 lines.
        scrollBack(steps * linesPerWheelStep);
    }
    event->accept();
}

// scrollbackOffset_ counts lines back from the live screen, where it is 0. The clamp holds it
// between there and the oldest line: with 100 lines of scrollback, 98 plus 6 stops at 100. At
// either end nothing changes and no repaint is asked for.
void TerminalView::scrollBack(int lines) {
    const int limit = static_cast<int>(emulator_.engine().scrollbackLineCount());
    const int offset = std::clamp(scrollbackOffset_ + lines, 0, limit);
    if (offset != scrollbackOffset_) {
        scrollbackOffset_ = offset;
        update();
    }
}

void TerminalView::mousePressEvent(QMouseEvent* event) {
    const QPoint cell = *cellAt(event->position());
    if (reportsMouse(*event)) {
        if (const std::optional<TerminalMouseButton> button = terminalButtonOf(event->button())) {
            TerminalEngine& engine = emulator_.engine();
            engine.mouseMove(cell.y(), cell.x(), terminalModifiersOf(event->modifiers()));
            engine.mouseButton(*button, true, terminalModifiersOf(event->modifiers()));
            afterInput();
        }
        // Returns even when the button has no counterpart, so a press the program's mouse mode
        // covers cannot start a selection.
        return;
    }
    if (event->button() == Qt::LeftButton) {
        clearSelection();
        const int line =
            static_cast<int>(emulator_.engine().scrollbackLineCount()) - scrollbackOffset_ + cell.y();
        // Just the anchor is set here. selectionEnd_ stays empty until the mouse moves, which is
        // how the release tells a click from a drag.
        selectionAnchor_ = QPoint(cell.x(), line);
    }
}

void TerminalView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint cell = *cellAt(event->position());
    if (reportsMouse(*event)) {
        emulator_.engine().mouseMove(cell.y(), cell.x(), terminalModifiersOf(event->modifiers()));
        afterInput();
        return;
    }
    // Needs an anchor from a press that was kept for selecting; a drag whose press went to the
    // program has none, since clearSelection or the release has emptied it or it was never set.
    if (selectionAnchor_ && event->buttons().testFlag(Qt::LeftButton)) {
        const int line =
            static_cast<int>(emulator_.engine().scrollbackLineCount()) - scrollbackOffset_ + cell.y();
        selectionEnd_ = QPoint(cell.x(), line);
        update();
    }
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event) {
    if (reportsMouse(*event)) {
        if (const std::optional<TerminalMouseButton> button = terminalButtonOf(event->button())) {
            const QPoint cell = *cellAt(event->position());
            TerminalEngine& engine = emulator_.engine();
            engine.mouseMove(cell.y(), cell.x(), terminalModifiersOf(event->modifiers()));
            engine.mouseButton(*button, false, terminalModifiersOf(event->modifiers()));
            afterInput();
        }
        return;
    }
    if (selectionAnchor_ && !selectionEnd_) {
        // A click without a drag selects nothing.
        selectionAnchor_.reset();
    }
}

void TerminalView::clearSelection() {
    if (selectionAnchor_ || selectionEnd_) {
        selectionAnchor_.reset();
        selectionEnd_.reset();
        update();
    }
}

// Cells from the earlier end to the later one in reading order, every cell of the lines between.
std::pair<int, int> TerminalView::selectedColumns(int line) const {
    if (!selectionAnchor_ || !selectionEnd_) {
        return {0, 0};
    }
    QPoint first = *selectionAnchor_;
    QPoint last = *selectionEnd_;
    // Pairs compare the line first and the column second, so a drag upwards, or leftwards within a
    // line, is put in reading order. The members keep the drag's own order.
    if (std::pair(last.y(), last.x()) < std::pair(first.y(), first.x())) {
        std::swap(first, last);
    }
    if (line < first.y() || line > last.y()) {
        return {0, 0};
    }
    return {line == first.y() ? first.x() : 0,
            line == last.y() ? last.x() + 1 : emulator_.engine().size().columns};
}

// Lines outside the selection get {0, 0}, an empty range that no column falls in.
bool TerminalView::isSelected(int line, int column) const {
    const auto [first, end] = selectedColumns(line);
    return column >= first && column < end;
}

QString TerminalView::selectedText() const {
    if (!selectionAnchor_ || !selectionEnd_) {
        return {};
    }
    const TerminalEngine& engine = emulator_.engine();
    const int scrollback = static_cast<int>(engine.scrollbackLineCount());
    const int firstLine = std::min(selectionAnchor_->y(), selectionEnd_->y());
    const int lastLine = std::max(selectionAnchor_->y(), selectionEnd_->y());
    QStringList lines;
    for (int line = firstLine; line <= lastLine; ++line) {
        QString text;
        const std::vector<TerminalCell> cells = engine.line(line - scrollback);
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            const TerminalCell& cell = cells[static_cast<std::size_t>(column)];
            // A wide character is taken whole when either of its cells is selected.
            const bool selected =
                isSelected(line, column) || (cell.width == 2 && isSelected(line, column + 1));
            // Cells of width 0 add nothing, so a wide character, taken at its cell of width 2,
            // comes out once even when both of its cells are selected.
            if (selected && cell.width != 0) {
                // An empty cell becomes a space to keep the text after it in its column.
                text += cell.text.empty() ? QStringLiteral(" ") : QString::fromStdString(cell.text);
            }
        }
        // Blanks after a line's end are no text.
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        // A blank line is kept as an empty string, so the copied text has as many lines as the
        // selection.
        lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

// With no selection, or with just blanks selected on one line, the text is empty and the clipboard
// keeps what it held.
void TerminalView::copySelection() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
    }
}

void TerminalView::pasteClipboard() {
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) {
        sendText(text.toStdString());
    }
}

} // namespace zentik

/*
 * Adapts a plain text edit for editing in place on the canvas: it shows text and caret alone,
 * reports its text and the room that text needs, and turns Escape into onCancel. The owner sets
 * the font, colour and wrapping before it asks for the extent, since the measure follows all but
 * the colour. Focus is taken later, from the event loop, so text replaced in the meantime is
 * already there.
 */
#include "DesignUI/Canvas/InlineNativeTextView.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

bool isEscape(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape;
}

} // namespace

InlineNativeTextView::InlineNativeTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A document has a margin of its own by default, which would shift the text off the node's and
    // add to its height.
    document()->setDocumentMargin(0);
    setBackgroundVisible(false);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
}

void InlineNativeTextView::setTextColor(const QColor& color) {
    QPalette shown = palette();
    // Every colour group is set, so the text keeps its colour when the window is inactive or the
    // view disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        shown.setColor(group, QPalette::Text, color);
        shown.setColor(group, QPalette::Base, Qt::transparent);
        shown.setColor(group, QPalette::Window, Qt::transparent);
    }
    setPalette(shown);
    viewport()->setPalette(shown);
}

std::string InlineNativeTextView::typedText() const {
    // toPlainText() would also turn non-breaking spaces into plain ones, changing text nobody typed.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

void InlineNativeTextView::replaceText(const std::string& text) {
    // setPlainText also clears the undo history, so undo cannot bring back the text of an earlier
    // edit.
    setPlainText(QString::fromStdString(text));
    moveCursor(QTextCursor::End);
}

QSizeF InlineNativeTextView::textExtent() const {
    const QFontMetricsF metrics(font());
    double width = 0;
    double height = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        width = std::max(width, metrics.horizontalAdvance(block.text()));
        // The width ignores wrapping but the height counts wrapped lines, so the view must have
        // its final width before this is asked.
        height += blockBoundingRect(block).height();
    }
    return {std::ceil(width) + cursorWidth(), std::ceil(height)};
}

void InlineNativeTextView::requestFocus() {
    // The QPointer reads as null if the view is deleted before the timer fires.
    QTimer::singleShot(0, this, [view = QPointer<InlineNativeTextView>(this)] {
        if (view == nullptr || view->hasFocus()) {
            return;
        }
        view->setFocus(Qt::OtherFocusReason);
        const QTextCursor cursor = view->textCursor();
        // characterCount includes the closing paragraph separator: "abc" counts 4, and selecting
        // all of it ends at 3. A partial selection is left alone.
        const bool coversAll =
            cursor.selectionStart() == 0 && cursor.selectionEnd() == view->document()->characterCount() - 1;
        if (!cursor.hasSelection() || coversAll) {
            view->moveCursor(QTextCursor::End);
        }
    });
}

bool InlineNativeTextView::event(QEvent* event) {
    // Escape belongs to the editor while it has the focus, before any window shortcut on the same key.
    if (event->type() == QEvent::ShortcutOverride && isEscape(static_cast<QKeyEvent&>(*event))) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then handles.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void InlineNativeTextView::keyPressEvent(QKeyEvent* event) {
    if (isEscape(*event)) {
        event->accept();
        if (onCancel) {
            onCancel();
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace zentik

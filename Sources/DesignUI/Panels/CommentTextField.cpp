#include "DesignUI/Panels/CommentTextField.hpp"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

bool isReturnKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

CommentTextField::CommentTextField(const QString& placeholder, const QFont& font, QWidget* parent)
    : QPlainTextEdit(parent) {
    setFont(font);
    setPlaceholderText(placeholder);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(documentMargin);
    // The field shows the panel's surface, not a text box of its own.
    viewport()->setAutoFillBackground(false);
    setBackgroundVisible(false);
    setAutoFillBackground(false);
    // The lines wrap at the field's width, so it never scrolls sideways: Qt counts the room a line's end
    // takes past that width as something to scroll to, and the caret at the end would shift every line left.
    QScrollBar& sideways = *horizontalScrollBar();
    connect(&sideways, &QScrollBar::rangeChanged, this, [&sideways] { sideways.setRange(0, 0); });
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CommentTextField::fitHeightToLines);
    connect(document(), &QTextDocument::contentsChanged, this, &CommentTextField::fitHeightToLines);
    fitHeightToLines();
}

void CommentTextField::setText(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void CommentTextField::setTextColors(const QColor& text, const QColor& placeholder) {
    QPalette colors = palette();
    colors.setColor(QPalette::Text, text);
    colors.setColor(QPalette::PlaceholderText, placeholder);
    colors.setColor(QPalette::Base, Qt::transparent);
    setPalette(colors);
}

int CommentTextField::heightForLines(int laidOutLines, qreal lineSpacing, int frameMargins) {
    const qreal margins = 2 * documentMargin + frameMargins;
    return static_cast<int>(std::ceil(std::clamp(laidOutLines, 1, maximumLines) * lineSpacing + margins));
}

int CommentTextField::shownLineCount() const {
    return std::clamp(laidOutLineCount(), 1, maximumLines);
}

int CommentTextField::laidOutLineCount() const {
    int lines = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && lines <= maximumLines;
         block = block.next()) {
        const QTextLayout* layout = block.layout();
        lines += layout != nullptr ? std::max(1, layout->lineCount()) : 1;
    }
    return lines;
}

bool CommentTextField::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Typed text and editing keys stay with the field; Ctrl+Return is left to the row's key helpers.
        if (!(isReturnKey(key) && key.modifiers().testFlag(Qt::ControlModifier))) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CommentTextField::keyPressEvent(QKeyEvent* event) {
    if (isReturnKey(*event) && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        event->accept();
        Q_EMIT submitted();
        return;
    }
    if (isReturnKey(*event)) {
        // Shift+Return: a plain line break, whatever the modifiers ask of the text edit otherwise.
        textCursor().insertBlock();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CommentTextField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        wrappedWidth_ = viewport()->width();
    }
    fitHeightToLines();
}

void CommentTextField::fitHeightToLines() {
    // Only a text taller than three lines scrolls; shorter ones show no scroll bar at all.
    setVerticalScrollBarPolicy(laidOutLineCount() > maximumLines ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    wrapAtViewportWidth();
    const int height = heightForLines(laidOutLineCount(), fontMetrics().lineSpacing(),
                                      contentsMargins().top() + contentsMargins().bottom());
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

void CommentTextField::wrapAtViewportWidth() {
    if (wrappedWidth_ < 0 || wrappedWidth_ == viewport()->width()) {
        return;
    }
    wrappedWidth_ = viewport()->width();
    // Setting the wrap mode anew is the text edit's one public way to lay its document out again; it also
    // scrolls to the caret, which the field leaves where it was.
    const int firstLine = verticalScrollBar()->value();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    verticalScrollBar()->setValue(firstLine);
}

} // namespace zentik

#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <string>

namespace zentik {

// The text view of the canvas's inline text editor: plain text with undo, no frame, margin or scroll bars,
// a transparent background, wrapping at its width. Escape, with any modifiers, cancels the edit and goes no
// further; Return inserts a line break.
class InlineNativeTextView final : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit InlineNativeTextView(QWidget* parent = nullptr);

    std::function<void()> onCancel;

    // Text and caret in `color`, over nothing.
    void setTextColor(const QColor& color);
    // The text as typed, line breaks as "\n" and every other character as it is.
    std::string typedText() const;
    // Replaces the text and puts the caret at its end.
    void replaceText(const std::string& text);
    // What its text takes at its current width and wrapping: the widest line unwrapped, the caret included,
    // and the height of all its lines.
    QSizeF textExtent() const;
    // On the next turn of the event loop: takes the keyboard focus unless it has it, and then puts the caret
    // at the end when nothing or everything is selected.
    void requestFocus();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zentik

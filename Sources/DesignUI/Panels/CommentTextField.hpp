#pragma once

#include <QPlainTextEdit>

namespace zentik {

// A borderless text field of the comments list that grows with its text from one to three lines and scrolls
// after that. Return and keypad Enter submit; Shift+Return breaks the line, so a body of several lines stays
// editable. It keeps window shortcuts from taking the keys it types.
class CommentTextField final : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int maximumLines = 3;
    static constexpr int documentMargin = 1;

    // The height of a field whose text lays out in `laidOutLines` lines (shown between one and three).
    static int heightForLines(int laidOutLines, qreal lineSpacing, int frameMargins);

    CommentTextField(const QString& placeholder, const QFont& font, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Replaces the text with the caret at its end; the field's undo history starts again.
    void setText(const QString& text);
    // The typed text's colour and the placeholder's, whatever palette the field inherits.
    void setTextColors(const QColor& text, const QColor& placeholder);
    // The number of lines the field is tall for: its laid-out lines, between one and three.
    int shownLineCount() const;

  Q_SIGNALS:
    void submitted();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Lines of the text as laid out, counted up to one past the maximum.
    int laidOutLineCount() const;
    void fitHeightToLines();
    // Breaks the lines again at the viewport's width when it changed since they were broken: the scroll bar
    // shown past three lines narrows the viewport, and Qt keeps the lines of the wider one.
    void wrapAtViewportWidth();

    int wrappedWidth_ = -1;
};

} // namespace zentik

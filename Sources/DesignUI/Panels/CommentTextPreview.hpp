#pragma once

#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace zentik {

class CommentTextField;

// Draws a comment field's text, at the field's height, until the person reaches for it: a text field per row
// costs too much for a list of a thousand comments. Hovering, clicking or tabbing in asks `realize` for the
// real field, which takes this one's place; a click is passed on so the caret lands where it was clicked.
class CommentTextPreview final : public QWidget {
    Q_OBJECT

  public:
    CommentTextPreview(const QString& placeholder, const QFont& font,
                       std::function<CommentTextField&()> realize, QWidget* parent = nullptr);
    ~CommentTextPreview() override;

    const QString& text() const noexcept { return text_; }
    const QString& placeholder() const noexcept { return placeholder_; }
    void setText(const QString& text);
    void setTextColors(const QColor& text, const QColor& placeholder);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void shapeParagraphs();
    // Lays the text out at the current width, as the field's document would.
    void layOutLines();
    int laidOutLineCount() const;
    void fitHeightToLines();

    QString text_;
    QString placeholder_;
    QColor textColor_;
    QColor placeholderColor_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    int laidOutWidth_ = -1;
    std::function<CommentTextField&()> realize_;
};

} // namespace zentik

#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;

namespace zentik {

// One reply of a comment's thread: its author when it has one, then its body wrapping onto as many lines as
// it needs, on a rounded tint of the secondary colour. The reply's id and time are not shown.
class CommentReplyBubble final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int cornerRadius = 6;
    static constexpr double fillOpacity = 0.08;

    CommentReplyBubble(const CommentReply& reply, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    const CommentReply& reply() const noexcept { return reply_; }
    void setReply(const CommentReply& reply);
    void setTheme(const DesignEditorTheme& theme);

    QString authorText() const;
    QString bodyText() const;
    bool showsAuthor() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CommentReply reply_;
    QLabel* author_;
    QLabel* body_;
    DesignEditorTheme theme_;
};

} // namespace zentik

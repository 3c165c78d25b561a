#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zentik {

class CommandReturnKeyModifier;
class CommentReplyBubble;
class CommentTextField;
class CommentTextPreview;

// What a comment's row asks of its list. `onAddReply` says whether the reply was added, so the reply field
// keeps its text when it was not.
struct CommentRowActions {
    std::function<void()> onSelect;
    std::function<void()> onCopyContext;
    std::function<void(const std::string&)> onUpdateBody;
    std::function<bool(const std::string&)> onAddReply;
    std::function<void()> onToggleAddressed;
    std::function<void()> onResolve;
    std::function<void()> onDelete;
};

// One comment of the review list: its status dot, editable body, anchor, review actions, replies and reply
// field. The texts being typed and the pending delete belong to the row and follow its comment; a new stored
// body replaces the body being typed and ends the pending delete, and so does the row leaving the screen.
class CommentRow final : public QWidget {
    Q_OBJECT

  public:
    CommentRow(const DesignComment& comment, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setActions(CommentRowActions actions);
    // The comment as the list read it now; unchanged values redraw nothing.
    void setComment(const DesignComment& comment, bool isSelected);
    void setTheme(const DesignEditorTheme& theme);

    const DesignComment& comment() const noexcept { return comment_; }
    bool isSelected() const noexcept { return isSelected_; }
    std::string draftBody() const;
    std::string replyBody() const;
    bool isConfirmingDelete() const noexcept { return isConfirmingDelete_; }
    bool canSave() const;
    bool canReply() const;

    // Runs when its condition holds, as the buttons, Return and Ctrl+Return do.
    void save();
    void postReply();
    void clickDelete();

    // The editable fields, made on first need: until then the row draws their text.
    CommentTextField& bodyField();
    CommentTextField& replyField();
    QAbstractButton& statusDot() const noexcept { return *statusDot_; }
    QToolButton& copyButton() const noexcept { return *copyButton_; }
    QToolButton& saveButton() const noexcept { return *saveButton_; }
    QToolButton& statusButton() const noexcept { return *statusButton_; }
    QToolButton& resolveButton() const noexcept { return *resolveButton_; }
    QToolButton& deleteButton() const noexcept { return *deleteButton_; }
    QToolButton& replyButton() const noexcept { return *replyButton_; }
    QString anchorText() const;
    // "trash", or "trash.fill" while the delete waits for its second click.
    std::string_view deleteSymbolName() const noexcept;
    std::vector<CommentReplyBubble*> replyBubbles() const { return bubbles_; }
    // Whether the actions stand on a line of their own under the anchor, as they do where the row is too
    // narrow to keep them beside the text.
    bool showsActionsBelowText() const noexcept { return areActionsBelowText_; }

  protected:
    // Fits the anchor label to its width as it shows and as that changes.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLayout* makeHeader();
    QLayout* makeActionGroup();
    QLayout* makeReplyLine();
    CommentTextField& realizeField(CommentTextPreview*& preview, CommentTextField*& field,
                                   const QString& objectName);
    void applyFieldColors(CommentTextField& field) const;
    void watchCommandReturn(CommentTextField& field);
    void stopWatchingCommandReturn();
    void showAnchor();
    void fitAnchorOn(const QEvent& event);
    void fitAnchor();
    void showStatus();
    void showReplies();
    void showDeleteState();
    void setConfirmingDelete(bool confirming);
    void showSaveAndReplyState();
    void placeActionsForWidth(int width);

    DesignComment comment_;
    bool isSelected_ = false;
    bool isConfirmingDelete_ = false;
    bool isPressed_ = false;
    CommentRowActions actions_;
    DesignEditorTheme theme_;

    QAbstractButton* statusDot_;
    CommentTextPreview* bodyPreview_;
    CommentTextField* bodyField_ = nullptr;
    QLabel* anchorLabel_;
    QString anchorText_;
    // The anchor's full width in its font, and the label width its shown text was fitted to.
    std::optional<qreal> anchorTextAdvance_;
    std::optional<int> anchorFittedWidth_;
    QToolButton* copyButton_;
    QToolButton* saveButton_;
    QToolButton* statusButton_;
    QToolButton* resolveButton_;
    QToolButton* deleteButton_;
    QWidget* repliesBox_;
    QVBoxLayout* bodyColumn_ = nullptr;
    QVBoxLayout* actionsBeside_ = nullptr;
    QHBoxLayout* actionGroup_ = nullptr;
    bool areActionsBelowText_ = false;
    QVBoxLayout* repliesLayout_;
    std::vector<CommentReplyBubble*> bubbles_;
    CommentTextPreview* replyPreview_;
    CommentTextField* replyField_ = nullptr;
    QToolButton* replyButton_;
    // The Ctrl+Return helper of the field that has the focus, if one has.
    CommandReturnKeyModifier* commandReturn_ = nullptr;
    CommentTextField* commandReturnField_ = nullptr;
};

} // namespace zentik

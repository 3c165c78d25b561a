#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zentik {

class CommentStatusDot;

// A comment's thread panel: its status, its editable body, where it is pinned, its replies, a reply field,
// and Delete (two clicks), Done or Reopen, Resolve and Save. It changes nothing itself: each action calls one
// of its callbacks. Ctrl+Return saves from the body editor and replies from the reply field.
class CommentPinPopover final : public QWidget {
    Q_OBJECT

  public:
    struct Callbacks {
        // The body exactly as typed.
        std::function<void(const std::string&)> onSave;
        // The reply trimmed.
        std::function<void(const std::string&)> onAddReply;
        std::function<void(CommentStatus)> onSetStatus;
        std::function<void()> onDelete;
    };

    CommentPinPopover(const DesignEditorTheme& theme, Callbacks callbacks, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);
    // Opens the thread afresh: the stored body in the editor, an empty reply, no delete confirmation.
    void openComment(const DesignComment& comment);
    // The comment as the document holds it now: a changed body replaces the editor's text and ends a delete
    // confirmation; another id empties the reply field.
    void updateComment(const DesignComment& comment);
    void focusBody();

    const std::optional<DesignComment>& comment() const noexcept { return comment_; }
    bool isConfirmingDelete() const noexcept { return isConfirmingDelete_; }
    QPlainTextEdit& bodyEditor() const noexcept { return *bodyEditor_; }
    QPlainTextEdit& replyField() const noexcept { return *replyField_; }
    QPushButton& replyButton() const noexcept { return *replyButton_; }
    QPushButton& deleteButton() const noexcept { return *deleteButton_; }
    QPushButton& statusButton() const noexcept { return *statusButton_; }
    QPushButton& resolveButton() const noexcept { return *resolveButton_; }
    QPushButton& saveButton() const noexcept { return *saveButton_; }
    QWidget* replyList() const noexcept { return replyList_; }

  private:
    void showStatus();
    void showReplies();
    void showDeleteButton();
    void refreshButtons();
    void fitReplyField();
    bool canSaveNow() const;
    bool canReplyNow() const;
    void save();
    void postReply();
    void pressDelete();
    void setStatus(CommentStatus status);

    DesignEditorTheme theme_;
    Callbacks callbacks_;
    std::optional<DesignComment> comment_;
    bool isConfirmingDelete_ = false;
    QVBoxLayout* column_;
    CommentStatusDot* statusDot_;
    QLabel* statusTitle_;
    QPlainTextEdit* bodyEditor_;
    QLabel* anchorLabel_;
    QWidget* replyList_ = nullptr;
    QPlainTextEdit* replyField_;
    QPushButton* replyButton_;
    QPushButton* deleteButton_;
    QPushButton* statusButton_;
    QPushButton* resolveButton_;
    QPushButton* saveButton_;
};

} // namespace zentik

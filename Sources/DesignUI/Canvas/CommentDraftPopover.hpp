#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentik {

// The draft's panel: "Draft", the text editor, where the comment will be pinned, "Cancel" and "Post". Every
// change of the text is reported at once; Post (or Ctrl+Return in the editor) asks to post while the text is
// not blank.
class CommentDraftPopover final : public QWidget {
    Q_OBJECT

  public:
    struct Callbacks {
        std::function<void(const std::string&)> onBodyChanged;
        std::function<void()> onPost;
        std::function<void()> onCancel;
    };

    CommentDraftPopover(const DesignEditorTheme& theme, Callbacks callbacks, QWidget* parent = nullptr);
    ~CommentDraftPopover() override;

    void setTheme(const DesignEditorTheme& theme);
    // Shows a draft: its anchor's label and its text, which replaces the editor's.
    void showDraft(const CommentAnchor& anchor, const std::string& body);
    void focusEditor();

    QPlainTextEdit& editor() const noexcept { return *editor_; }
    QPushButton& postButton() const noexcept { return *postButton_; }
    QPushButton& cancelButton() const noexcept { return *cancelButton_; }
    QLabel& anchorLabel() const noexcept { return *anchorLabel_; }

  private:
    void post();
    bool canPostNow() const;

    Callbacks callbacks_;
    QLabel* title_;
    QPlainTextEdit* editor_;
    QLabel* anchorLabel_;
    QPushButton* cancelButton_;
    QPushButton* postButton_;
};

} // namespace zentik

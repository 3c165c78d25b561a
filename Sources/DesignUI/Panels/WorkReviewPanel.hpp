#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QFrame;
class QLabel;

namespace zentik {

class CommentListSection;
class SessionBridge;

// The review tab: the header "Review" with the number of comments still open (open and addressed ones),
// a divider, then the document's comment list.
class WorkReviewPanel final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int headerPadding = 16;

    WorkReviewPanel(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    QString openCountText() const;
    CommentListSection& comments() const noexcept { return *comments_; }

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;

  private:
    void showOpenCount();

    SessionBridge& bridge_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* openCount_;
    QFrame* divider_;
    CommentListSection* comments_ = nullptr;
    DesignEditorTheme theme_;
};

} // namespace zentik

#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "Platform/Text.hpp"

#include <QWidget>

#include <vector>

class QLabel;

namespace zentik {

class CommentRow;
class CommentRowsView;
struct DesignComment;
class SectionHeader;
class SessionBridge;

// The review list of the document's comments that are not resolved, one editable row each in id text
// order, under the "Comments" header; a placeholder when there are none. It reads the session on every
// change of the document or the selected comment and sends every edit through the session. Rows are kept
// by comment id, so what is typed in a row follows its comment, and a change elsewhere in the document
// makes no row again. A row is made when it first scrolls into view. Each placement of the list has rows of
// its own. A list that is not shown (the review tab behind another) reads the session when it shows again.
class CommentListSection final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int headerExtraTopPadding = 10;
    static constexpr int rowSpacing = 2;
    static constexpr int listVerticalPadding = 6;

    CommentListSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    // The rows made so far (every row that has been in view), top to bottom.
    std::vector<CommentRow*> rows() const;
    // The row of a listed comment, or null while it has not been in view.
    CommentRow* row(const CanonicalText& commentId) const;
    CommentRowsView& rowsView() const noexcept { return *rowsView_; }
    // "No comments" or "No active comments" while no row is shown, else empty.
    QString placeholderText() const;
    // How many row widgets this list has made since it was built.
    int rowsMade() const noexcept { return rowsMade_; }
    SectionHeader& header() const noexcept { return *header_; }

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void refresh();
    void showComments();
    CommentRow* makeRow(const DesignComment& comment);

    SessionBridge& bridge_;
    SectionHeader* header_;
    QLabel* placeholder_;
    CommentRowsView* rowsView_;
    int rowsMade_ = 0;
    // Changes came while the list was not shown.
    bool isStale_ = false;
    DesignEditorTheme theme_;
};

} // namespace zentik

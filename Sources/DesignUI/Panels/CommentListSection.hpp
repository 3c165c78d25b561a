#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "Platform/Text.hpp"

#include <QWidget>

#include <unordered_map>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zentik {

class CommentRow;
struct DesignComment;
class SectionHeader;
class SessionBridge;

// The review list of the document's comments that are not resolved, one editable row each in id text
// order, under the "Comments" header; a placeholder when there are none. It reads the session on every
// change of the document or the selected comment and sends every edit through the session. Rows are kept
// by comment id, so what is typed in a row follows its comment, and a change elsewhere in the document
// makes no row again. Each placement of the list has rows of its own.
class CommentListSection final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int headerExtraTopPadding = 10;
    static constexpr int rowSpacing = 2;
    static constexpr int listVerticalPadding = 6;

    CommentListSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    // The rows on screen, top to bottom.
    std::vector<CommentRow*> rows() const;
    CommentRow* row(const CanonicalText& commentId) const;
    // "No comments" or "No active comments" while no row is shown, else empty.
    QString placeholderText() const;
    // How many row widgets this list has made since it was built.
    int rowsMade() const noexcept { return rowsMade_; }
    SectionHeader& header() const noexcept { return *header_; }

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    CommentRow* makeRow(const DesignComment& comment);
    void removeRowsNotIn(const std::vector<DesignComment>& open);
    void placeRowsInOrder(const std::vector<CanonicalText>& order);
    void dropAllRows();

    SessionBridge& bridge_;
    SectionHeader* header_;
    QLabel* placeholder_;
    QScrollArea* scroll_;
    QVBoxLayout* rowsLayout_;
    std::unordered_map<CanonicalText, CommentRow*> rowsById_;
    std::vector<CanonicalText> order_;
    int rowsMade_ = 0;
    DesignEditorTheme theme_;
};

} // namespace zentik

#pragma once

#include "DesignDocument/Comments.hpp"
#include "Platform/Text.hpp"

#include <QScrollArea>

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zentik {

class CommentRow;

// The scrolling column of the review list's rows, one per comment in the given order, spaced and padded as
// the list asks. A row is made only when it first scrolls into view (a thousand rows cost too much to make
// at once) and is kept from then on, so what is typed in it follows its comment; rows not made yet take the
// height that made rows of the same kind have, until they are made.
class CommentRowsView final : public QScrollArea {
    Q_OBJECT

  public:
    // Makes the row of a comment, with its actions; the view places and keeps it.
    using RowMaker = std::function<CommentRow*(const DesignComment&)>;

    CommentRowsView(int verticalPadding, int spacing, RowMaker makeRow, QWidget* parent = nullptr);

    // The comments to list, top to bottom: rows already made are updated, rows of comments no longer listed
    // are removed, and the rows now in view are made.
    void setComments(std::vector<DesignComment> comments, const std::optional<CommentID>& selected);
    // Every row made, top to bottom.
    std::vector<CommentRow*> rows() const;
    CommentRow* row(const CanonicalText& commentId) const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Tab and Shift+Tab make the row beyond the focused one first, so the keys walk the whole list.
    bool focusNextPrevChild(bool next) override;

  private:
    struct Slot {
        DesignComment comment;
        CommentRow* row = nullptr;
        int top = 0;
        int height = 0;
    };

    bool isSelected(const DesignComment& comment) const;
    bool listsSameIds(const std::vector<DesignComment>& comments) const;
    void relistSlots(const std::vector<DesignComment>& comments);
    void placeRows();
    void layOutSlots(int viewTop, int viewBottom);
    // The rows' total height with their padding and spacing, rows not made at their estimate.
    int contentHeight() const;
    void sizeHost(int contentHeight);
    void makeSlotRow(std::size_t index);
    int fittedHeight(CommentRow& row, int width);
    int estimatedHeight(const DesignComment& comment) const;
    std::optional<std::size_t> slotOfFocus() const;

    int verticalPadding_;
    int spacing_;
    RowMaker makeRow_;
    QWidget* host_;
    std::vector<Slot> slots_;
    std::unordered_map<CanonicalText, std::size_t> indexById_;
    std::optional<CommentID> selected_;
    // The height last measured for a made row, by its number of replies: the estimate for rows not made yet.
    std::map<std::size_t, int> measuredHeights_;
    bool isPlacing_ = false;
};

} // namespace zentik

#include "DesignUI/Panels/CommentRowsView.hpp"

#include "DesignUI/Panels/CommentRow.hpp"
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

// The height of a row not made yet while no row has been measured: about a one-line comment's.
constexpr int unmeasuredRowHeight = 90;
// Passes of fitting a row to its width: a text field's height follows its width, which the row's layout
// gives it, so the row's height may change once after it was laid out.
constexpr int rowFittingPasses = 4;
// Placing the rows can move the scroll bar (the list got shorter), which asks for another placement.
constexpr int placementPasses = 4;

} // namespace

CommentRowsView::CommentRowsView(int verticalPadding, int spacing, RowMaker makeRow, QWidget* parent)
    : QScrollArea(parent), verticalPadding_(verticalPadding), spacing_(spacing), makeRow_(std::move(makeRow)),
      host_(new QWidget) {
    host_->setObjectName(QStringLiteral("commentRows"));
    host_->setAutoFillBackground(false);
    setWidget(host_);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*this);
    viewport()->setAutoFillBackground(false);
    host_->installEventFilter(this);
}

void CommentRowsView::setComments(std::vector<DesignComment> comments,
                                  const std::optional<CommentID>& selected) {
    selected_ = selected;
    if (!listsSameIds(comments)) {
        relistSlots(comments);
    }
    for (std::size_t index = 0; index < comments.size(); ++index) {
        Slot& slot = slots_[index];
        if (slot.row != nullptr) {
            slot.row->setComment(comments[index], isSelected(comments[index]));
        } else if (slot.comment.replies.size() != comments[index].replies.size()) {
            slot.height = estimatedHeight(comments[index]);
        }
        slot.comment = std::move(comments[index]);
    }
    placeRows();
}

bool CommentRowsView::listsSameIds(const std::vector<DesignComment>& comments) const {
    return comments.size() == slots_.size() && std::equal(comments.begin(), comments.end(), slots_.begin(),
                                                          [](const DesignComment& comment, const Slot& slot) {
                                                              return comment.id == slot.comment.id;
                                                          });
}

// Carries each made row over to the new place of its comment and removes the rows of comments no longer
// listed; the comments themselves are taken over afterwards.
void CommentRowsView::relistSlots(const std::vector<DesignComment>& comments) {
    std::vector<Slot> listed(comments.size());
    std::unordered_map<CanonicalText, std::size_t> listedIndex;
    listedIndex.reserve(comments.size());
    for (std::size_t index = 0; index < comments.size(); ++index) {
        Slot& slot = listed[index];
        const auto found = indexById_.find(comments[index].id.text());
        if (found != indexById_.end()) {
            slot = std::move(slots_[found->second]);
            slots_[found->second].row = nullptr;
        } else {
            slot.comment = comments[index];
            slot.height = estimatedHeight(comments[index]);
        }
        listedIndex.emplace(comments[index].id.text(), index);
    }
    for (const Slot& gone : slots_) {
        delete gone.row;
    }
    slots_ = std::move(listed);
    indexById_ = std::move(listedIndex);
}

std::vector<CommentRow*> CommentRowsView::rows() const {
    std::vector<CommentRow*> made;
    for (const Slot& slot : slots_) {
        if (slot.row != nullptr) {
            made.push_back(slot.row);
        }
    }
    return made;
}

CommentRow* CommentRowsView::row(const CanonicalText& commentId) const {
    const auto found = indexById_.find(commentId);
    return found == indexById_.end() ? nullptr : slots_[found->second].row;
}

bool CommentRowsView::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Show) {
        placeRows();
    }
    return handled;
}

bool CommentRowsView::eventFilter(QObject* watched, QEvent* event) {
    // A row that changed its height (a field grew, a reply came) asks its parent to lay out again.
    if (watched == host_ && event->type() == QEvent::LayoutRequest) {
        placeRows();
    }
    return QScrollArea::eventFilter(watched, event);
}

void CommentRowsView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeRows();
}

void CommentRowsView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    placeRows();
}

bool CommentRowsView::focusNextPrevChild(bool next) {
    if (const std::optional<std::size_t> focused = slotOfFocus()) {
        const bool hasNeighbour = next ? *focused + 1 < slots_.size() : *focused > 0;
        const std::size_t neighbour = next ? *focused + 1 : *focused - 1;
        if (hasNeighbour && slots_[neighbour].row == nullptr) {
            makeSlotRow(neighbour);
            placeRows();
        }
    }
    return QScrollArea::focusNextPrevChild(next);
}

bool CommentRowsView::isSelected(const DesignComment& comment) const {
    return selected_.has_value() && *selected_ == comment.id;
}

void CommentRowsView::placeRows() {
    if (isPlacing_) {
        return;
    }
    const QScopedValueRollback placing(isPlacing_, true);
    // Whether the scroll bar shows decides the rows' width, so it is settled from the heights known so far
    // before any row is made or fitted: each row is then fitted once, at the width it keeps.
    sizeHost(contentHeight());
    for (int pass = 0; pass < placementPasses; ++pass) {
        const int viewTop = verticalScrollBar()->value();
        const int width = viewport()->width();
        layOutSlots(viewTop, viewTop + viewport()->height());
        if (verticalScrollBar()->value() == viewTop && viewport()->width() == width) {
            return;
        }
    }
}

int CommentRowsView::contentHeight() const {
    if (slots_.empty()) {
        return 2 * verticalPadding_;
    }
    int height = 2 * verticalPadding_ - spacing_;
    for (const Slot& slot : slots_) {
        height += slot.height + spacing_;
    }
    return height;
}

// Qt shows or hides an as-needed scroll bar in a queued call after the content's size changed; the view
// lays its scroll bar out at once instead, so the rows see their final width now.
void CommentRowsView::sizeHost(int contentHeight) {
    const QSize hostSize(viewport()->width(), std::max(contentHeight, viewport()->height()));
    if (host_->size() == hostSize) {
        return;
    }
    host_->resize(hostSize);
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layoutRequest);
}

// Walks the rows top to bottom, making those that reach into the view. Rows above the view keep the height
// they had, so nothing in view moves; rows below it take the latest estimate.
void CommentRowsView::layOutSlots(int viewTop, int viewBottom) {
    const int width = viewport()->width();
    int top = verticalPadding_;
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        slot.top = top;
        if (slot.row == nullptr && top < viewBottom && top + slot.height > viewTop) {
            makeSlotRow(index);
        }
        if (slot.row != nullptr) {
            slot.height = fittedHeight(*slot.row, width);
            const QRect placed(0, top, width, slot.height);
            if (slot.row->geometry() != placed) {
                slot.row->setGeometry(placed);
            }
        } else if (top >= viewBottom) {
            slot.height = estimatedHeight(slot.comment);
        }
        top += slot.height + spacing_;
    }
    sizeHost(contentHeight());
}

void CommentRowsView::makeSlotRow(std::size_t index) {
    Slot& slot = slots_[index];
    slot.row = makeRow_(slot.comment);
    slot.row->setParent(host_);
    slot.row->setComment(slot.comment, isSelected(slot.comment));
    slot.row->show();
    // Keys walk the rows in list order, whatever order they were made in.
    const auto before = std::find_if(std::make_reverse_iterator(slots_.begin() + static_cast<long>(index)),
                                     slots_.rend(), [](const Slot& other) { return other.row != nullptr; });
    if (before != slots_.rend()) {
        QWidget::setTabOrder(before->row, slot.row);
    }
}

int CommentRowsView::fittedHeight(CommentRow& row, int width) {
    int height = 0;
    for (int pass = 0; pass < rowFittingPasses; ++pass) {
        height = row.hasHeightForWidth() ? row.heightForWidth(width) : row.sizeHint().height();
        if (row.size() == QSize(width, height)) {
            break;
        }
        row.resize(width, height);
        row.layout()->activate();
    }
    measuredHeights_[row.comment().replies.size()] = height;
    return height;
}

int CommentRowsView::estimatedHeight(const DesignComment& comment) const {
    if (measuredHeights_.empty()) {
        return unmeasuredRowHeight;
    }
    // The nearest kind measured: the same number of replies, else the closest number.
    const auto atLeast = measuredHeights_.lower_bound(comment.replies.size());
    if (atLeast == measuredHeights_.end()) {
        return std::prev(atLeast)->second;
    }
    return atLeast->second;
}

std::optional<std::size_t> CommentRowsView::slotOfFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    for (std::size_t index = 0; focused != nullptr && index < slots_.size(); ++index) {
        if (slots_[index].row != nullptr && slots_[index].row->isAncestorOf(focused)) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace zentik

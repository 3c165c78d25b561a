/*
 * Shows either a scrolling column of rows or a placeholder, and rebuilds it whole at each
 * showItems call. The rows are not kept in a list: rows() reads them from the direct children of
 * rowsHost_, so a discarded row has to leave that parent at once, even though it is deleted later.
 */
#include "DesignUI/Welcome/RecentProjectList.hpp"

#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUI/Welcome/RecentProjectRow.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

// The rows' host starts without a parent; setWidget hands it to the scroll area, which then owns
// it. `onOpen` is called without a check, so it must be callable.
RecentProjectList::RecentProjectList(OpenItem onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)), layout_(new QVBoxLayout(this)),
      scrollArea_(new QScrollArea(this)), rowsHost_(new QWidget), rowsLayout_(new QVBoxLayout(rowsHost_)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    rowsLayout_->setContentsMargins(12, 0, 12, 0);
    rowsLayout_->setSpacing(2);
    // Takes the height the rows leave over, so a short list stays at the top.
    rowsLayout_->addStretch(1);
    scrollArea_->setWidget(rowsHost_);
    // After setWidget, which turns it on: the rows lie on the column's own surface.
    rowsHost_->setAutoFillBackground(false);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*scrollArea_);
    scrollArea_->viewport()->setAutoFillBackground(false);
    layout_->addWidget(scrollArea_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void RecentProjectList::clear() {
    // Later, not now: the row whose click led here may still be in its signal.
    for (RecentProjectRow* row : rows()) {
        row->hide();
        // Takes the row out of what rows() finds right away; deleteLater frees it only once
        // control is back in the event loop.
        row->setParent(nullptr);
        row->deleteLater();
    }
    if (placeholder_) {
        placeholder_->hide();
        placeholder_->deleteLater();
        placeholder_ = nullptr;
    }
}

void RecentProjectList::showItems(const std::vector<ZentikRecentItem>& items,
                                  RecentItemsPlaceholder::Reason emptyReason) {
    clear();
    scrollArea_->setVisible(!items.empty());
    if (items.empty()) {
        placeholder_ = new RecentItemsPlaceholder(emptyReason, this);
        layout_->addWidget(placeholder_);
        return;
    }
    int index = 0;
    for (const ZentikRecentItem& item : items) {
        // The item is copied into the callback, as the caller's vector may be gone by the time of
        // a click.
        auto* row = new RecentProjectRow(
            item, [this, item] { onOpen_(item); }, rowsHost_);
        // Inserts ahead of the closing stretch: two items take positions 0 and 1 and push the
        // stretch to 2.
        rowsLayout_->insertWidget(index++, row);
    }
}

std::vector<RecentProjectRow*> RecentProjectList::rows() const {
    const QList<RecentProjectRow*> found =
        rowsHost_->findChildren<RecentProjectRow*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

RecentItemsPlaceholder* RecentProjectList::placeholder() const {
    return placeholder_;
}

} // namespace zentik

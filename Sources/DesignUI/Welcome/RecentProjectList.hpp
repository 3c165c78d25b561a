#pragma once

#include "DesignUI/Welcome/RecentItemsPlaceholder.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace zentik {

class RecentProjectRow;

// The recent list of the welcome views: one row per item, in order, in a scroll view with its indicators
// shown; with no item, the "clock" placeholder filling the room instead.
class RecentProjectList final : public QWidget {
    Q_OBJECT

  public:
    using OpenItem = std::function<void(const ZentikRecentItem& item)>;

    explicit RecentProjectList(OpenItem onOpen, QWidget* parent = nullptr);

    // Shows the items, or the placeholder for `emptyReason` when there are none.
    void showItems(const std::vector<ZentikRecentItem>& items, RecentItemsPlaceholder::Reason emptyReason);

    // The rows and the placeholder shown now (none while hidden).
    std::vector<RecentProjectRow*> rows() const;
    RecentItemsPlaceholder* placeholder() const;

  private:
    void clear();

    OpenItem onOpen_;
    QVBoxLayout* layout_;
    QScrollArea* scrollArea_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsLayout_;
    RecentItemsPlaceholder* placeholder_ = nullptr;
};

} // namespace zentik

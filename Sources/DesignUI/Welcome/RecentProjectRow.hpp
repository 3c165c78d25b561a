#pragma once

#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <QAbstractButton>

#include <functional>

namespace zentik {

// One recent folder or project file: its symbol, its title and the folder holding it, each on one line, 48
// high; the whole row runs `onOpen` when clicked.
class RecentProjectRow final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 48;

    RecentProjectRow(ZentikRecentItem item, std::function<void()> onOpen, QWidget* parent = nullptr);

    const ZentikRecentItem& item() const noexcept { return item_; }
    // "folder" for a workspace, "doc" for a project file.
    const char* symbolName() const noexcept;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ZentikRecentItem item_;
    std::function<void()> onOpen_;
};

} // namespace zentik

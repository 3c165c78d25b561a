#pragma once

#include <QWidget>

class QLabel;

namespace zentik {

// What the recent list shows when it has no row: the "clock" symbol over a title and a description.
class RecentItemsPlaceholder final : public QWidget {
    Q_OBJECT

  public:
    // "No Recent Projects" for an empty store, "No Matching Projects" when a search finds nothing.
    enum class Reason { emptyStore, noMatch };

    explicit RecentItemsPlaceholder(Reason reason, QWidget* parent = nullptr);

    Reason reason() const noexcept { return reason_; }
    QString title() const;
    QString description() const;

  private:
    Reason reason_;
    QLabel* title_;
    QLabel* description_;
};

} // namespace zentik

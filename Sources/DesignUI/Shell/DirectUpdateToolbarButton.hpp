#pragma once

#include "DesignUI/Services/DirectUpdateStatus.hpp"

#include <QToolButton>

namespace zentik {

class BusyIndicator;
class DirectUpdateNotifications;

// A small toolbar button that shows the broadcast update state and asks for an install when pressed. It is
// hidden while nothing happens.
class DirectUpdateToolbarButton final : public QToolButton {
    Q_OBJECT

  public:
    explicit DirectUpdateToolbarButton(QWidget* parent = nullptr);
    explicit DirectUpdateToolbarButton(DirectUpdateNotifications& notifications, QWidget* parent = nullptr);

    const DirectUpdateStatus& status() const noexcept { return status_; }
    // The spinner shown while checking and installing.
    const BusyIndicator& progressIndicator() const noexcept { return *progressIndicator_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyStatus(const QVariantMap& userInfo);
    void refresh();
    QString helpText() const;

    DirectUpdateStatus status_;
    BusyIndicator* progressIndicator_;
};

} // namespace zentik

#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace zentik {

// Ticks sixty times a second on the main thread from the moment it is made until it is destroyed, also
// inside modal dialogs and menus. Each tick stands for frameTickSeconds.
class FrameTicker final : public QObject {
    Q_OBJECT

  public:
    explicit FrameTicker(QObject* parent = nullptr);

  Q_SIGNALS:
    void ticked();

  private:
    void tick();

    QTimer timer_;
    std::uint64_t tickIndex_ = 0;
};

} // namespace zentik

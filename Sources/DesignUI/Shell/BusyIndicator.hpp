#pragma once

#include <QWidget>

class QVariantAnimation;

namespace zentik {

// The small spinner of work whose length is unknown: a ring of ticks in the text colour whose brightest
// tick goes round once a second. It turns only while shown and stands still when motion is off.
class BusyIndicator final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int tickCount = 12;

    explicit BusyIndicator(int diameter, QWidget* parent = nullptr);

    // Whether the ticks are turning.
    bool isSpinning() const;
    // The brightest tick, counted clockwise from twelve o'clock.
    int leadingTick() const noexcept { return leadingTick_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QVariantAnimation* turning_;
    int leadingTick_ = 0;
};

} // namespace zentik

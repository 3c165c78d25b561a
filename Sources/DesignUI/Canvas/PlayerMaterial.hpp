#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace zentik {

// The translucent plate the players' chrome lies on, in a capsule or with rounded corners, outlined by a
// hairline: widgets cannot blur what lies behind them, so the fill is translucent and flat. Its children are
// laid out by whoever fills it.
class PlayerMaterial final : public QWidget {
    Q_OBJECT

  public:
    // Without a corner radius, a capsule.
    PlayerMaterial(QColor fill, QColor hairline, std::optional<double> cornerRadius,
                   QWidget* parent = nullptr);

    void setColors(QColor fill, QColor hairline);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor hairline_;
    std::optional<double> cornerRadius_;
};

} // namespace zentik

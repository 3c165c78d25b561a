#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QAbstractButton>

namespace zentik {

// The handle of one gradient stop on the ramp: a small triangle over a 16 × 16 box of the stop's colour, both
// in the accent when selected. Clicked only, never dragged; its tooltip gives the location in percent.
class GradientStopHandle final : public QAbstractButton {
  public:
    explicit GradientStopHandle(QWidget* parent = nullptr);

    void setStop(const GradientStop& stop, bool isSelected);
    const GradientStop& stop() const noexcept { return stop_; }
    bool isSelected() const noexcept { return selected_; }

    static constexpr int width = 16;
    static constexpr int height = 24;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    GradientStop stop_;
    bool selected_ = false;
};

} // namespace zentik

#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <vector>

namespace zentik {

class GradientStopHandle;
class PaintPreviewSwatch;

// The gradient's ramp, 54 high: the paint's swatch across the whole width, 26 high and 6 down, with one
// handle per stop centred at its location (8 from either end at most) 40 down. A click on a handle reports
// its position; the ramp writes nothing itself.
class GradientRampEditor final : public QWidget {
  public:
    explicit GradientRampEditor(std::function<void(std::size_t)> onSelectStop, QWidget* parent = nullptr);

    // Shows the paint as given and handles for `stops`, the one at the selected position marked (an index
    // past the end marks the last).
    void setGradient(const Paint& paint, const std::vector<GradientStop>& stops, std::size_t selectedIndex);

    const std::vector<GradientStopHandle*>& handles() const noexcept { return handles_; }
    PaintPreviewSwatch& swatch() const noexcept { return *swatch_; }

    static constexpr int rampHeight = 54;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeChildren();

    std::function<void(std::size_t)> onSelectStop_;
    PaintPreviewSwatch* swatch_;
    std::vector<GradientStopHandle*> handles_;
};

} // namespace zentik

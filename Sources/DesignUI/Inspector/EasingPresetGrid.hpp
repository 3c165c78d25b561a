#pragma once

#include "DesignUI/Inspector/AnimationEasingPreset.hpp"

#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace zentik {

class EasingPresetCell;

// The seven easing presets as cells in as many columns of at least 70 as the width holds, 6 apart; a click
// on a cell reports its preset. The cell of the selected preset is highlighted.
class EasingPresetGrid final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int minimumColumnWidth = 70;
    static constexpr int spacing = 6;

    explicit EasingPresetGrid(std::function<void(AnimationEasingPreset)> onSelect, QWidget* parent = nullptr);

    void setSelected(AnimationEasingPreset preset);
    EasingPresetCell& cell(AnimationEasingPreset preset) const;
    int columnCount() const noexcept { return columns_; }

    // The columns a width holds: floor((width + 6) / 76), at least one.
    static int columnsFor(int width);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeCells(int columns);

    QGridLayout* grid_;
    std::vector<EasingPresetCell*> cells_;
    int columns_ = 0;
};

} // namespace zentik

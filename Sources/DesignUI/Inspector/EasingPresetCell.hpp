#pragma once

#include "DesignUI/Inspector/AnimationEasingPreset.hpp"

#include <QAbstractButton>

namespace zentik {

// One cell of the easing preset grid: the preset's title over its subtitle on a rounded tile, tinted with
// the accent while it is the selected preset.
class EasingPresetCell final : public QAbstractButton {
    Q_OBJECT

  public:
    explicit EasingPresetCell(AnimationEasingPreset preset, QWidget* parent = nullptr);

    AnimationEasingPreset preset() const noexcept { return preset_; }
    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AnimationEasingPreset preset_;
    bool selected_ = false;
};

} // namespace zentik

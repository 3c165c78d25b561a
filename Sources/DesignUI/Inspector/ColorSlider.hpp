#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;
class QSlider;

namespace zentik {

// A labelled slider over 0...1 in steps of 1/10000, its track tinted. Only the person's moves write the
// binding (a click on the track, a drag, a key); showing a value writes nothing.
class ColorSlider final : public QWidget {
  public:
    ColorSlider(const QString& label, InspectorBinding<double> value, SRGBColor tint,
                QWidget* parent = nullptr);

    // Shows the binding's value.
    void refresh();
    void setTint(SRGBColor tint);
    void setLabelColor(SRGBColor color);

    QSlider& slider() noexcept { return *slider_; }

    static constexpr int steps = 10000;

  private:
    InspectorBinding<double> value_;
    QLabel* label_;
    QSlider* slider_;
};

} // namespace zentik

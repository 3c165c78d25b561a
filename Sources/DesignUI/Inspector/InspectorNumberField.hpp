#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorCommittedField.hpp"

namespace zentik {

// A labelled decimal field: shows the value with up to two fraction digits in the default locale
// ("1,234.5"), writes the finite number typed when committed, unless its magnitude is above the field's
// largest.
class InspectorNumberField final : public InspectorCommittedField {
    Q_OBJECT

  public:
    InspectorNumberField(const QString& label, InspectorBinding<double> value, QWidget* parent = nullptr);

    // Refuses typed numbers of a magnitude above `largest` (at most `largestMagnitude` applies anyway).
    void setLargestMagnitude(double largest) noexcept { largest_ = largest; }

  protected:
    QString boundText() const override;
    void write(const QString& text) override;

  private:
    InspectorBinding<double> value_;
    double largest_ = largestMagnitude;
};

} // namespace zentik

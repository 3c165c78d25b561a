#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorCommittedField.hpp"

#include <optional>

namespace zentik {

// As `InspectorNumberField` for a value that may be absent: an absent value shows an empty field (the label
// as placeholder), and committing an empty or blank text writes an absent value.
class InspectorOptionalNumberField final : public InspectorCommittedField {
    Q_OBJECT

  public:
    InspectorOptionalNumberField(const QString& label, InspectorBinding<std::optional<double>> value,
                                 QWidget* parent = nullptr);

  protected:
    QString boundText() const override;
    void write(const QString& text) override;

  private:
    InspectorBinding<std::optional<double>> value_;
};

} // namespace zentik

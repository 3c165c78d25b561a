#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorCommittedField.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// As `InspectorOptionalNumberField` for whole numbers: shown with the default locale's grouping ("1,000"),
// read as a 64-bit whole number ("12.0" and texts beyond the range write nothing), empty for absent.
class InspectorIntField final : public InspectorCommittedField {
    Q_OBJECT

  public:
    InspectorIntField(const QString& label, InspectorBinding<std::optional<std::int64_t>> value,
                      QWidget* parent = nullptr);

  protected:
    QString boundText() const override;
    void write(const QString& text) override;

  private:
    InspectorBinding<std::optional<std::int64_t>> value_;
};

} // namespace zentik

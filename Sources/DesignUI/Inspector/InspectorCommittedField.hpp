#pragma once

#include "DesignUI/Inspector/InspectorBoundControl.hpp"

namespace zentik {

class InspectorLineEdit;

// The labelled number fields' shared behaviour: the text the person typed is written only when the edit is
// committed (Return, or the field losing the keyboard focus) and only when it was edited; text that does not
// read as a value writes nothing. Either way the field then shows the stored value again. Numbers show and
// read in the default locale at each refresh, and refresh when the locale changes.
class InspectorCommittedField : public InspectorBoundControl {
    Q_OBJECT

  public:
    // Typed numbers beyond this magnitude are refused, as non-finite ones are: no design needs them and the
    // renderers cannot draw them.
    static constexpr double largestMagnitude = 1'000'000;

    explicit InspectorCommittedField(const QString& label, QWidget* parent = nullptr);
    ~InspectorCommittedField() override;
    InspectorCommittedField(const InspectorCommittedField&) = delete;
    InspectorCommittedField& operator=(const InspectorCommittedField&) = delete;

    InspectorLineEdit& lineEdit() const noexcept { return *edit_; }

    void refresh(bool subjectChanged) override;

  protected:
    // The bound value as the field shows it.
    virtual QString boundText() const = 0;
    // Writes the value `text` reads as; nothing when it reads as none.
    virtual void write(const QString& text) = 0;

    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commit();

    InspectorLineEdit* edit_;
};

} // namespace zentik

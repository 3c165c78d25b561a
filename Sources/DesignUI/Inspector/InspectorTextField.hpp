#pragma once

#include "DesignUI/Inspector/InspectorBinding.hpp"
#include "DesignUI/Inspector/InspectorBoundControl.hpp"

namespace zentik {

class InspectorLineEdit;

// A labelled text field that writes on every edit of the person (each keystroke, paste or deletion) with
// the whole current text; there is no commit, and a refresh never writes. Leaving the field shows the stored
// text again. Every keystroke being a document edit, undo and redo keys here are the document's.
class InspectorTextField : public InspectorBoundControl {
    Q_OBJECT

  public:
    InspectorTextField(const QString& label, InspectorBinding<QString> value, QWidget* parent = nullptr);
    ~InspectorTextField() override;
    InspectorTextField(const InspectorTextField&) = delete;
    InspectorTextField& operator=(const InspectorTextField&) = delete;

    InspectorLineEdit& lineEdit() const noexcept { return *edit_; }

    void refresh(bool subjectChanged) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    InspectorBinding<QString> value_;
    InspectorLineEdit* edit_;
};

// The width and height texts of the Layout section: the same field under its own name.
class InspectorDimensionField final : public InspectorTextField {
    Q_OBJECT

  public:
    using InspectorTextField::InspectorTextField;
};

} // namespace zentik

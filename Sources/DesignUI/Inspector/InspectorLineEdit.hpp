#pragma once

#include <QLineEdit>

namespace zentik {

// The text field inside an inspector field box: borderless and without a background of its own (the box is
// its background), one line in the `control` font, with the row's label as its placeholder while empty.
class InspectorLineEdit final : public QLineEdit {
    Q_OBJECT

  public:
    explicit InspectorLineEdit(const QString& label, QWidget* parent = nullptr);

    // Shows `text` without counting it as the person's edit; the cursor stays put when nothing changes.
    void showValue(const QString& text);

    // The person has the keyboard here and has typed since the value was last shown: a refresh then keeps
    // the text.
    bool isBeingEdited() const { return hasFocus() && isModified(); }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zentik

#pragma once

#include <QLineEdit>

class QFocusEvent;

namespace zentik {

// A one-line field that shows a stored value and lets the person type over it. Showing a value never counts
// as the person's edit; with nothing typed, undo and redo keys are left to the window (the document's
// history), since the field's own history holds only values shown before.
class BoundLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

    // Shows `text` without counting it as the person's edit; the cursor stays put when nothing changes, and
    // goes to the start when the field does not have the focus.
    void showValue(const QString& text);

    // The person has the keyboard here and has typed since the value was last shown: a refresh then keeps
    // the text.
    bool isBeingEdited() const { return hasFocus() && isModified(); }

    // The focus went to another control of the window: the edit is over, and the field shows the stored
    // value again. A context menu, the window losing the keys (or closing) or a focus the program clears
    // leaves the text as it is.
    static bool leavesForAnotherControl(const QFocusEvent& event);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Taking the focus, the cursor goes to the end of the value; leaving for another control, the field
    // shows its value's start again.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace zentik

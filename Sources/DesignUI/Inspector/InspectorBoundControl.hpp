#pragma once

#include <QWidget>

namespace zentik {

// A form control that shows a binding's value. Its section calls `refresh` whenever what the inspector shows
// may have changed; controls nested anywhere inside an `InspectorFormSection` are found by it.
class InspectorBoundControl : public QWidget {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // Shows the binding's current value, except in a field the person is editing (it has the keyboard
    // focus and text typed since the value was shown), whose text is kept; a field that stores every
    // keystroke still shows a value changed elsewhere (an undo, a reload). `subjectChanged` says
    // the inspector now shows another node: then an edit not yet committed is dropped, never written to the
    // new node, and the value shows even in a focused field.
    virtual void refresh(bool subjectChanged) = 0;
};

} // namespace zentik

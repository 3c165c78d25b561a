#include "DesignUI/Inspector/FocusedWheelGuard.hpp"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QScrollBar>
#include <QWidget>

namespace zentik {

namespace {

// Scroll bars are how the panel scrolls: they keep the wheel.
bool stepsAValueOnTheWheel(const QObject& object) {
    return (qobject_cast<const QAbstractSlider*>(&object) != nullptr &&
            qobject_cast<const QScrollBar*>(&object) == nullptr) ||
           qobject_cast<const QAbstractSpinBox*>(&object) != nullptr ||
           qobject_cast<const QComboBox*>(&object) != nullptr;
}

// Pop-ups and spin boxes would take the focus from the wheel itself, before any filter sees the turn; a
// click or the Tab key still gives it to them.
void keepFocusFromTheWheel(QObject& object) {
    auto* widget = qobject_cast<QWidget*>(&object);
    if (widget != nullptr && stepsAValueOnTheWheel(*widget) && widget->focusPolicy() == Qt::WheelFocus) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
}

} // namespace

void FocusedWheelGuard::install(QWidget& panel) {
    new FocusedWheelGuard(panel);
}

FocusedWheelGuard::FocusedWheelGuard(QWidget& panel) : QObject(&panel) {
    watch(panel);
}

void FocusedWheelGuard::watch(QObject& object) {
    if (&object == this) {
        return;
    }
    object.installEventFilter(this);
    keepFocusFromTheWheel(object);
    for (QObject* child : object.children()) {
        watch(*child);
    }
}

bool FocusedWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A child made with its parent is not finished yet: its own type shows when it is polished.
        watch(*static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::Polish:
        keepFocusFromTheWheel(*watched);
        break;
    case QEvent::Wheel:
        if (stepsAValueOnTheWheel(*watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
            // Ignored and held back, the turn goes on to the parents, up to the panel's scroll area.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zentik

/*
 * Runs an action on a key press anywhere in the application while one widget is visible. A filter
 * on that widget follows its Show and Hide events, which add and remove a second filter on the
 * application object; through that one come the keys meant for other widgets.
 */
#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zentik {

CommandReturnKeyModifier::CommandReturnKeyModifier(QWidget& widget, std::function<bool()> isEnabled,
                                                   std::function<void()> action)
    : QObject(&widget), widget_(widget), isEnabled_(std::move(isEnabled)), action_(std::move(action)) {
    widget_.installEventFilter(this);
    if (widget_.isVisible()) {
        startWatchingKeys();
    }
}

CommandReturnKeyModifier::~CommandReturnKeyModifier() {
    stopWatchingKeys();
}

bool CommandReturnKeyModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ && event->type() == QEvent::Show) {
        startWatchingKeys();
    } else if (watched == &widget_ && event->type() == QEvent::Hide) {
        stopWatchingKeys();
    }
    if (!isWatchingKeys_) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claiming the override keeps a window shortcut on the same keys from taking the press first.
        if (claims(static_cast<const QKeyEvent&>(*event))) {
            event->accept();
            // An accepted override makes Qt deliver the same press as an ordinary KeyPress, and
            // the action runs only then.
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && claims(static_cast<const QKeyEvent&>(*event))) {
        action_();
        return true;
    }
    return false;
}

// While the application filter is installed, a Show or Hide of the widget can arrive through both
// filters. The flag makes the second call do nothing.
void CommandReturnKeyModifier::startWatchingKeys() {
    if (!isWatchingKeys_) {
        QCoreApplication::instance()->installEventFilter(this);
        isWatchingKeys_ = true;
    }
}

void CommandReturnKeyModifier::stopWatchingKeys() {
    if (isWatchingKeys_) {
        QCoreApplication::instance()->removeEventFilter(this);
        isWatchingKeys_ = false;
    }
}

// One press can ask twice, for the override and for the key press, so isEnabled_ should be free of
// side effects. Both functions are tested for being empty, as calling an empty one throws.
bool CommandReturnKeyModifier::claims(const QKeyEvent& event) const {
    const bool isReturn = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return isReturn && event.modifiers().testFlag(Qt::ControlModifier) && isEnabled_ && isEnabled_() &&
           action_;
}

} // namespace zentik

#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace zentik {

// Runs `action` on Ctrl+Return or Ctrl+keypad Enter (other modifiers may be held too) while the widget it is
// attached to is shown and `isEnabled()` holds at the key press, whichever widget has the keyboard focus.
// The key press is swallowed then; every other key passes on. It belongs to the widget it watches.
class CommandReturnKeyModifier final : public QObject {
    Q_OBJECT

  public:
    CommandReturnKeyModifier(QWidget& widget, std::function<bool()> isEnabled, std::function<void()> action);
    ~CommandReturnKeyModifier() override;

    CommandReturnKeyModifier(const CommandReturnKeyModifier&) = delete;
    CommandReturnKeyModifier& operator=(const CommandReturnKeyModifier&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startWatchingKeys();
    void stopWatchingKeys();
    bool claims(const QKeyEvent& event) const;

    QWidget& widget_;
    std::function<bool()> isEnabled_;
    std::function<void()> action_;
    bool isWatchingKeys_ = false;
};

} // namespace zentik

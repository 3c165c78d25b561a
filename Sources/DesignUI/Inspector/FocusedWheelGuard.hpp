#pragma once

#include <QObject>

class QWidget;

namespace zentik {

// Inside a scrolling panel, sliders, spin boxes and pop-ups take the wheel only while they have the keyboard
// focus: a person scrolling the panel passes the pointer over them, and each notch they took would be a
// document edit. Otherwise the wheel goes on to the panel, which scrolls. The guard covers every widget
// inside the panel, those added later included, and lives as long as the panel.
class FocusedWheelGuard final : public QObject {
    Q_OBJECT

  public:
    static void install(QWidget& panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit FocusedWheelGuard(QWidget& panel);

    void watch(QObject& object);
};

} // namespace zentik

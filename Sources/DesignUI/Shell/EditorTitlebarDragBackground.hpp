#pragma once

#include <QWidget>

namespace zentik {

// The background of the window's title band: a press on it moves the window with the pointer, through the
// window manager, and a double click toggles between maximised and normal, whatever the desktop's own
// setting for title-bar double clicks says. Controls laid over it take their own clicks.
class EditorTitlebarDragBackground final : public QWidget {
    Q_OBJECT

  public:
    explicit EditorTitlebarDragBackground(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace zentik

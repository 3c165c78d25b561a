#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace zentik {

// The background of the window's title band: a press that travels the desktop's drag distance moves the
// window with the pointer, through the window manager, and a double click toggles between maximised and
// normal, whatever the desktop's own setting for title-bar double clicks says. The move waits for the
// travel because the manager takes the pointer once it starts, and a double click would never arrive.
// Controls laid over it take their own clicks.
class EditorTitlebarDragBackground final : public QWidget {
    Q_OBJECT

  public:
    explicit EditorTitlebarDragBackground(QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // Where the left button went down, in global coordinates, until the move starts or the button is up.
    std::optional<QPoint> pressPosition_;
};

} // namespace zentik

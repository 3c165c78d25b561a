#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QObject>
#include <QPalette>

class QCoreApplication;
class QWidget;

namespace zentik {

// The palette of a menu or another popup shown in `theme`'s scheme: the window's roles, with a disabled item
// shown faded, without the engraved shadow the style would draw under it.
QPalette popupPalette(const DesignEditorTheme& theme);

// A popup (a menu of the menu bar, a context menu, a tool button's or a combo box's list) is a window of its
// own and inherits no palette: each time one is shown, this gives it the scheme of the widget it opens from
// (the active window's for one without a parent), so it follows the window through every theme switch.
class PopupSchemeFollower final : public QObject {
    Q_OBJECT

  public:
    explicit PopupSchemeFollower(QObject* parent = nullptr);

    // Installs one follower on the application; a second call changes nothing.
    static void install(QCoreApplication& application);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void follow(QWidget& popup);
};

} // namespace zentik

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

// Qt hands its window's palette down to every widget but two kinds: a popup (a menu, a tool button's or a
// combo box's list) is a window of its own, and a widget with a style sheet (and everything inside one)
// takes the application's palette. This follower gives both the palette of the widget they belong to (a
// popup its scheme), when they are shown and again each time that palette or their style sheet changes, so
// they follow every theme switch.
class SchemeFollower final : public QObject {
    Q_OBJECT

  public:
    explicit SchemeFollower(QObject* parent = nullptr);

    // Installs one follower on the application; a second call changes nothing.
    static void install(QCoreApplication& application);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void followOwner(QWidget& widget);
    static void followPopupOwner(QWidget& popup);
};

} // namespace zentik

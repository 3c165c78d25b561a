/*
 * Places or removes a tool button's menu arrow through a style sheet on the button, which replaces
 * whatever style sheet the button had before.
 */
#include "DesignUI/Theme/MenuButtonArrow.hpp"

#include <QString>
#include <QToolButton>

namespace zentik {

void centreMenuArrow(QToolButton& button) {
    button.setStyleSheet(QStringLiteral(
        "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: right center; }"));
}

void hideMenuArrow(QToolButton& button) {
    button.setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
}

} // namespace zentik

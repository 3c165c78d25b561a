#include "DesignUI/Theme/PopupScheme.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace zentik {

QPalette popupPalette(const DesignEditorTheme& theme) {
    QPalette palette = editorPalette(theme);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

SchemeFollower::SchemeFollower(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("schemeFollower"));
}

void SchemeFollower::install(QCoreApplication& application) {
    if (application.findChild<SchemeFollower*>(QStringLiteral("schemeFollower"),
                                               Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    application.installEventFilter(new SchemeFollower(&application));
}

namespace {

constexpr QLatin1String separatorRulePrefix("QMenu::separator");

// Fusion draws a menu's separator in translucent black, which vanishes on a dark menu: it is the scheme's
// hairline instead. Its size is the same in both schemes, so a switch changes only its colour.
void drawSeparatorsAsHairlines(QMenu& menu, const QPalette& palette) {
    // A menu with a style sheet of its own keeps it.
    if (!menu.styleSheet().isEmpty() && !menu.styleSheet().startsWith(separatorRulePrefix)) {
        return;
    }
    const QString rule =
        QString(separatorRulePrefix) + QStringLiteral(" { height: 1px; margin: 3px 5px; background: %1; }")
                                           .arg(palette.color(QPalette::Mid).name());
    if (menu.styleSheet() != rule) {
        menu.setStyleSheet(rule);
    }
}

// A widget inside a window that does not inherit its parent's palette: Qt gives a widget with a style sheet,
// and every widget inside one, the application's palette.
bool isCutOffFromParentPalette(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    return !widget.isWindow() && parent != nullptr &&
           (widget.testAttribute(Qt::WA_StyleSheet) || parent->testAttribute(Qt::WA_StyleSheet));
}

bool isPopup(const QWidget& widget) {
    return widget.windowType() == Qt::Popup;
}

} // namespace

bool SchemeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // Before a menu first measures itself.
        if (qobject_cast<QMenu*>(widget) != nullptr) {
            followPopupOwner(*widget);
        }
        break;
    case QEvent::StyleChange:
        // A new style sheet puts back the palette the widget had before its first one.
        if (isCutOffFromParentPalette(*widget)) {
            followOwner(*widget);
        }
        break;
    case QEvent::Show:
        if (isPopup(*widget)) {
            followPopupOwner(*widget);
        } else if (isCutOffFromParentPalette(*widget)) {
            followOwner(*widget);
        }
        break;
    case QEvent::PaletteChange:
        // Sent before Qt hands the palette down, and never to the widgets it skips.
        for (QObject* child : widget->children()) {
            if (!child->isWidgetType()) {
                continue;
            }
            auto& inside = *static_cast<QWidget*>(child);
            if (isPopup(inside)) {
                followPopupOwner(inside);
            } else if (isCutOffFromParentPalette(inside)) {
                followOwner(inside);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SchemeFollower::followOwner(QWidget& widget) {
    const QPalette& owner = widget.parentWidget()->palette();
    const QPalette& shown = widget.palette();
    // The window colour tells the schemes apart, the text colour whether the owner's roles are there at all;
    // a widget's other colours may be its owner's choice. What a style sheet sets it draws itself.
    if (shown.color(QPalette::Window) != owner.color(QPalette::Window) ||
        shown.color(QPalette::Text) != owner.color(QPalette::Text)) {
        setStyledWidgetPalette(widget, owner);
    }
}

void SchemeFollower::followPopupOwner(QWidget& popup) {
    const QWidget* owner =
        popup.parentWidget() != nullptr ? popup.parentWidget() : QApplication::activeWindow();
    if (owner == nullptr) {
        return;
    }
    const QPalette palette = popupPalette(paletteTheme(owner->palette()));
    if (auto* menu = qobject_cast<QMenu*>(&popup)) {
        drawSeparatorsAsHairlines(*menu, palette);
    }
    if (popup.palette() != palette) {
        setStyledWidgetPalette(popup, palette);
    }
}

} // namespace zentik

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

PopupSchemeFollower::PopupSchemeFollower(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("popupSchemeFollower"));
}

void PopupSchemeFollower::install(QCoreApplication& application) {
    if (application.findChild<PopupSchemeFollower*>(QStringLiteral("popupSchemeFollower"),
                                                    Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    application.installEventFilter(new PopupSchemeFollower(&application));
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

} // namespace

bool PopupSchemeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    // Before a menu first measures itself, and again each time a popup is shown.
    if ((event->type() == QEvent::Polish && qobject_cast<QMenu*>(widget) != nullptr) ||
        (event->type() == QEvent::Show && widget->windowType() == Qt::Popup)) {
        follow(*widget);
    }
    return QObject::eventFilter(watched, event);
}

void PopupSchemeFollower::follow(QWidget& popup) {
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

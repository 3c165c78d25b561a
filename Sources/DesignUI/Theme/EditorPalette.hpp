#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

class QEvent;
class QWidget;

namespace zentik {

QColor toQColor(const SRGBColor& color);

// The colour a translucent role shows over an opaque background (a role that is opaque shows itself).
QColor composited(const SRGBColor& color, const QColor& background);

// A window's palette built from the theme's roles: the accent is the highlight, the columns' surfaces are the
// window and base colours, the strong foreground is the text and the secondary text is the placeholder
// colour.
QPalette editorPalette(const DesignEditorTheme& theme);

// The palette with the editor's tint as its highlight. For the application's palette: menus and other
// popups are windows of their own and take it, not their editor window's.
QPalette tintedPalette(QPalette palette);

// The theme a widget's palette was built from, for the views that take no theme of their own and follow
// the scheme of the window they are shown in.
DesignEditorTheme paletteTheme(const QPalette& palette);

// For a view that follows the scheme of the window it is shown in: the theme of its new palette when `event`
// changed it to another scheme than `shown`, else none.
std::optional<DesignEditorTheme> changedPaletteTheme(const QWidget& widget, const QEvent& event,
                                                     const DesignEditorTheme& shown);

// The style sheet of a prominent bordered push button: white text on the theme's accent.
QString prominentButtonStyleSheet(const DesignEditorTheme& theme);

// Qt gives a widget with a style sheet of its own (and every widget inside it) the application's palette,
// not its window's: its owner hands it `palette` here, and again whenever its own palette changes.
void setStyledWidgetPalette(QWidget& widget, const QPalette& palette);

// Draws the widget's text (a label's, a button's) in `color`, whatever palette it inherits.
void setWidgetTextColor(QWidget& widget, const SRGBColor& color);

} // namespace zentik

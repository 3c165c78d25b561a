/*
 * Turns the theme's colours into Qt palettes and a button style sheet, and reads a theme back out
 * of a palette. The scheme travels inside the palette: editorPalette writes a window colour whose
 * lightness paletteTheme later classifies, so a widget can learn its scheme from a palette change
 * alone. The remaining helpers apply palettes or text colours to single widgets or whole subtrees.
 */
#include "DesignUI/Theme/EditorPalette.hpp"

#include "DesignUI/Theme/DesktopColorScheme.hpp"

#include <QEvent>
#include <QWidget>

namespace zentik {

// Opacity is carried over as alpha, so a translucent role stays translucent; composited gives the
// opaque equivalent.
QColor toQColor(const SRGBColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.opacity));
}

// Blends by opacity and returns an opaque colour; the background's own alpha is ignored. The dark
// hairline, white at 0.115, over a red component of 0.082 gives 0.115 + 0.082 * 0.885, about
// 0.188.
QColor composited(const SRGBColor& color, const QColor& background) {
    const auto mix = [&](double top, float bottom) {
        return static_cast<float>(top * color.opacity + bottom * (1 - color.opacity));
    };
    return QColor::fromRgbF(mix(color.red, background.redF()), mix(color.green, background.greenF()),
                            mix(color.blue, background.blueF()));
}

QPalette editorPalette(const DesignEditorTheme& theme) {
    const QColor window = toQColor(theme.rightColumnSurface());
    const QColor base = toQColor(theme.leftColumnSurface());
    const QColor text = toQColor(theme.strongForeground());
    // Blended against the window colour once, so these two are opaque and look the same on
    // whichever surface a widget paints them.
    const QColor secondary = composited(theme.secondaryText(), window);
    const QColor hairline = composited(theme.hairline(), window);
    // Buttons sit a step off the window so their edge shows in both schemes.
    const QColor button = theme.isDark() ? window.lighter(135) : window.darker(104);

    QPalette palette;
    // Both groups get equal colours, so a window looks the same whether or not it has the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, toQColor(theme.titlebarSurface()));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, secondary);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, toQColor(named_colors::red));
        palette.setColor(group, QPalette::ToolTipBase, base);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::Highlight, toQColor(theme.accent()));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, toQColor(theme.accent()));
        palette.setColor(group, QPalette::Light, button.lighter(120));
        palette.setColor(group, QPalette::Midlight, button.lighter(110));
        palette.setColor(group, QPalette::Mid, hairline);
        palette.setColor(group, QPalette::Dark, hairline.darker(130));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    // Disabled controls keep the layout's colours and show their text and highlight faded.
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Button, button);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, secondary);
    palette.setColor(QPalette::Disabled, QPalette::Text, secondary);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, secondary);
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, secondary);
    // A disabled selection swaps the accent for the secondary text colour, with the window colour
    // as its text to keep the two apart.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, secondary);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, window);
    return palette;
}

// Works on its own copy and replaces only the selection colours; the disabled group and all other
// roles stay as passed in.
QPalette tintedPalette(QPalette palette) {
    // The tint is the same in both schemes.
    const QColor tint = toQColor(DesignEditorTheme{}.accent());
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, tint);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return palette;
}

// Only the window colour's lightness counts, split at 0.5. The window colours set by editorPalette
// come out at about 0.087 for dark and 0.959 for light, so its palettes map back to the scheme
// they were made from.
DesignEditorTheme paletteTheme(const QPalette& palette) {
    return DesignEditorTheme{colorSchemeFromWindowLightness(palette.color(QPalette::Window).lightnessF())};
}

// Gives a theme only when a palette change flips the scheme relative to `shown`. A change within
// the same scheme gives nullopt, so the caller must keep `shown` up to date for the next flip to
// be noticed.
std::optional<DesignEditorTheme> changedPaletteTheme(const QWidget& widget, const QEvent& event,
                                                     const DesignEditorTheme& shown) {
    if (event.type() != QEvent::PaletteChange) {
        return std::nullopt;
    }
    const DesignEditorTheme theme = paletteTheme(widget.palette());
    return theme == shown ? std::nullopt : std::optional<DesignEditorTheme>(theme);
}

void setStyledWidgetPalette(QWidget& widget, const QPalette& palette) {
    // An inherited palette names no role as set, and such a palette would fall back to the application's.
    QPalette everyRoleSet = palette;
    // Sets every bit of the mask, marking each role as explicitly set. It has to happen before the
    // setPalette calls, which resolve the palette by this mask.
    everyRoleSet.setResolveMask(~QPalette::ResolveMask(0));
    widget.setPalette(everyRoleSet);
    // The search is recursive, so nested widgets are set as well, but widgets added after this
    // call are not covered. Child widgets that are windows themselves, such as dialogs, do not get
    // the palette here.
    for (QWidget* inside : widget.findChildren<QWidget*>()) {
        if (!inside->isWindow()) {
            inside->setPalette(everyRoleSet);
        }
    }
}

// Starts from the widget's current palette so its other colours stay. Both roles are set because
// labels draw their text with WindowText and push buttons with ButtonText.
void setWidgetTextColor(QWidget& widget, const SRGBColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    palette.setColor(QPalette::ButtonText, toQColor(color));
    widget.setPalette(palette);
}

// The placeholders are filled in order: the first arg call takes %1 and %2 together, and each
// later one takes the lowest number left, so the red, green and blue calls must keep their
// sequence. The disabled rule spells the accent out in components because name() gives no alpha.
QString prominentButtonStyleSheet(const DesignEditorTheme& theme) {
    const QColor accent = toQColor(theme.accent());
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                          " padding: 3px 10px; }"
                          "QPushButton:pressed { background: %2; }"
                          // Dimmed while disabled, so a button that cannot act does not look ready to.
                          "QPushButton:disabled { background: rgba(%3, %4, %5, 0.4);"
                          " color: rgba(255, 255, 255, 0.75); }")
        .arg(accent.name(), accent.darker(115).name())
        .arg(accent.red())
        .arg(accent.green())
        .arg(accent.blue());
}

} // namespace zentik

/*
 * Resolves a window's scheme from its preference and the desktop's; a change of either ends in
 * update(), which signals only a different result.
 */
#include "DesignUI/Theme/WindowColorScheme.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QWidget>

namespace zentik {

// The source must not be null. The scheme is computed from the two members declared before it, so
// their order matters.
WindowColorScheme::WindowColorScheme(std::shared_ptr<ColorSchemeSource> desktop, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)),
      scheme_(resolvedColorScheme(themePreference_, desktop_->scheme())) {
    connect(desktop_.get(), &ColorSchemeSource::schemeChanged, this, &WindowColorScheme::update);
}

void WindowColorScheme::setThemePreference(EditorThemePreference themePreference) {
    themePreference_ = themePreference;
    update();
}

void WindowColorScheme::update() {
    const ColorScheme scheme = resolvedColorScheme(themePreference_, desktop_->scheme());
    if (scheme != scheme_) {
        // Stored before the signal, so slots that call scheme() or theme() read the new value.
        scheme_ = scheme;
        Q_EMIT schemeChanged(scheme_);
    }
}

void applyEditorTheme(QWidget& window, const DesignEditorTheme& theme) {
    window.setPalette(editorPalette(theme));
}

} // namespace zentik

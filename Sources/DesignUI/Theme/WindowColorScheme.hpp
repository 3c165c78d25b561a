#pragma once

#include "DesignUI/Theme/ColorSchemeSource.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QObject>

#include <memory>

class QWidget;

namespace zentik {

// The scheme one window shows: the scheme its preference forces, or, with none forced, the desktop's,
// followed as it changes. Reports each change of the scheme shown, once.
class WindowColorScheme final : public QObject {
    Q_OBJECT

  public:
    explicit WindowColorScheme(std::shared_ptr<ColorSchemeSource> desktop, QObject* parent = nullptr);

    EditorThemePreference themePreference() const noexcept { return themePreference_; }
    void setThemePreference(EditorThemePreference themePreference);

    ColorScheme scheme() const noexcept { return scheme_; }
    DesignEditorTheme theme() const noexcept { return DesignEditorTheme{scheme_}; }

  Q_SIGNALS:
    void schemeChanged(zentik::ColorScheme scheme);

  private:
    void update();

    std::shared_ptr<ColorSchemeSource> desktop_;
    EditorThemePreference themePreference_ = EditorThemePreference::system;
    ColorScheme scheme_;
};

// Gives the window (and every widget in it that keeps the inherited palette) the theme's palette.
void applyEditorTheme(QWidget& window, const DesignEditorTheme& theme);

} // namespace zentik

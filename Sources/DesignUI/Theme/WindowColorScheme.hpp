#pragma once

#include "DesignUI/Services/ColorSchemeSource.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace zentik {

// The scheme one window shows: the scheme its preference forces, or, with none forced, the desktop's,
// followed as it changes. Reports each change of the scheme shown, once.
class WindowColorScheme final : public QObject {
    Q_OBJECT

  public:
    explicit WindowColorScheme(std::shared_ptr<ColorSchemeSource> desktop, QObject* parent = nullptr);

    std::optional<ColorScheme> preferredScheme() const noexcept { return preferredScheme_; }
    void setPreferredScheme(std::optional<ColorScheme> preferredScheme);

    ColorScheme scheme() const noexcept { return scheme_; }
    DesignEditorTheme theme() const noexcept { return DesignEditorTheme{scheme_}; }

  Q_SIGNALS:
    void schemeChanged(zentik::ColorScheme scheme);

  private:
    void update();

    std::shared_ptr<ColorSchemeSource> desktop_;
    std::optional<ColorScheme> preferredScheme_;
    ColorScheme scheme_;
};

// Gives the window (and every widget in it that keeps the inherited palette) the theme's palette.
void applyEditorTheme(QWidget& window, const DesignEditorTheme& theme);

} // namespace zentik

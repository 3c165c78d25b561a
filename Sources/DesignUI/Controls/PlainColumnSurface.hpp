#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

namespace zentik {

// A plain surface in one colour role of the window's theme.
class PlainColumnSurface final : public QWidget {
    Q_OBJECT

  public:
    PlainColumnSurface(ThemeRole role, const DesignEditorTheme& theme, QWidget* parent);

    ThemeRole role() const noexcept { return role_; }
    void setTheme(const DesignEditorTheme& theme);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ThemeRole role_;
    DesignEditorTheme theme_;
};

} // namespace zentik

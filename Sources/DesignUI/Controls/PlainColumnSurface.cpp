/*
 * Fills its rectangle with one theme colour, looked up by role at each paint, so setTheme need
 * only store the new theme and request a repaint.
 */
#include "DesignUI/Controls/PlainColumnSurface.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QPainter>

namespace zentik {

PlainColumnSurface::PlainColumnSurface(ThemeRole role, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), role_(role), theme_(theme) {}

void PlainColumnSurface::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

void PlainColumnSurface::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme_.color(role_)));
}

} // namespace zentik

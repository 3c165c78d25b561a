/*
 * Supplies the fonts, colours and small building blocks that the welcome views draw with. The
 * named text styles all go through systemFont, so a change of interface font reaches each of them.
 * Colours are worked out from the theme passed in on every call and nothing is cached, so a caller
 * has to ask again after the scheme changes.
 */
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zentik::welcome_look {

QFont systemFont(int pixelSize, QFont::Weight weight) {
    return EditorDesignSystem::Typography::interfaceFont(pixelSize, weight);
}

QFont captionFont() {
    return systemFont(10);
}

QFont calloutFont() {
    return systemFont(12);
}

QFont headlineFont() {
    return systemFont(13, QFont::DemiBold);
}

QColor regularMaterial(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.08) : SRGBColor::white(0.62));
}

QColor ultraThinMaterial(const DesignEditorTheme& theme) {
    // Opaque: without a blur behind it, whatever lies under the panel would show through its text.
    return theme.isDark() ? QColor(38, 38, 40) : QColor(246, 246, 246);
}

QColor secondaryText(const DesignEditorTheme& theme) {
    return toQColor(theme.secondaryText());
}

QColor primaryText(const DesignEditorTheme& theme) {
    return toQColor(theme.strongForeground());
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    QPainterPath outline;
    // A 1-wide pen is centred on its path, so the path is inset by half: for a left edge at 0 the
    // line covers 0 to 1, not -0.5 to 0.5.
    outline.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

QWidget* recentProjectsHeading(QWidget* parent) {
    auto* heading = new QLabel(QStringLiteral("Recent Projects"), parent);
    heading->setFont(headlineFont());
    heading->setContentsMargins(22, 28, 22, 0);
    return heading;
}

} // namespace zentik::welcome_look

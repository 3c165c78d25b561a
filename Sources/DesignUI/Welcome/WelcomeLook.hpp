#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QColor>
#include <QFont>

class QPainter;
class QRectF;
class QWidget;

// The texts and surfaces the welcome window and the welcome gallery share. Text styles are the platform's
// sizes in device-independent pixels: caption 10, callout 12, headline 13 semibold.
namespace zentik::welcome_look {

QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont captionFont();
QFont calloutFont();
QFont headlineFont();

// The regular material (the mark's tile, the search field) as a solid fill; no blur behind widgets here.
QColor regularMaterial(const DesignEditorTheme& theme);
// The ultra-thin material under the window's and the gallery's columns, opaque: with no blur, what lies
// behind would show through.
QColor ultraThinMaterial(const DesignEditorTheme& theme);
QColor secondaryText(const DesignEditorTheme& theme);
QColor primaryText(const DesignEditorTheme& theme);

// A rounded rectangle stroked with a 1-point line lying inside `rect`.
void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

// "Recent Projects" in the headline style, 28 below the column's top and 22 in from each side.
QWidget* recentProjectsHeading(QWidget* parent);

} // namespace zentik::welcome_look

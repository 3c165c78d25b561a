/*
 * Puts a clickable, translucent orange plate over the area of one prototype link. The constructor
 * ties the link's source node to the click, and painting depends only on the widget's current
 * size.
 */
#include "DesignUI/Canvas/PrototypeHotspotButton.hpp"

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QPainter>

namespace zentik {

namespace {

constexpr double hotspotCornerRadius = 8;
constexpr double outlineWidth = 2;

QColor orangeAt(double opacity) {
    QColor color = toQColor(named_colors::orange);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

PrototypeHotspotButton::PrototypeHotspotButton(const PrototypeHotspot& hotspot,
                                               std::function<void(const NodeID&)> onTap, QWidget* parent)
    : QAbstractButton(parent) {
    const QString name =
        QString::fromStdString(hotspot.sourceName) + " -> " + QString::fromStdString(hotspot.targetPageName);
    setToolTip(name);
    setAccessibleName(name);
    // A click leaves the keyboard focus where it was, so the widget that handles the keys keeps
    // getting them.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The id is copied into the closure because the hotspot is only a reference, which may be gone
    // by the time of a click.
    connect(this, &QAbstractButton::clicked, this, [sourceId = hotspot.sourceId, onTap = std::move(onTap)] {
        if (onTap) {
            onTap(sourceId);
        }
    });
}

void PrototypeHotspotButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on the plate's edge, drawn a half width inside the button so it shows whole.
    const QRectF plate =
        QRectF(rect()).adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2);
    // On a 100 x 40 button the plate runs from (1, 1) to (99, 39), so the stroke just reaches the
    // widget's edge.
    painter.setPen(QPen(orangeAt(0.78), outlineWidth));
    painter.setBrush(orangeAt(0.08));
    painter.drawRoundedRect(plate, hotspotCornerRadius, hotspotCornerRadius);
}

} // namespace zentik

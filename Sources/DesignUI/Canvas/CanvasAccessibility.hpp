#pragma once

#include <QRectF>
#include <QString>

#include <vector>

namespace zentik {

// Something the canvas paints that assistive technology should find: its label and where it lies, in the
// coordinates of the widget that paints it.
struct CanvasAccessibleItem {
    QString name;
    QRectF rect;

    friend bool operator==(const CanvasAccessibleItem&, const CanvasAccessibleItem&) = default;
};

// A widget that paints items of its own: they become its accessible children, after its child widgets.
class PaintedItemsSource {
  public:
    virtual ~PaintedItemsSource() = default;
    virtual std::vector<CanvasAccessibleItem> paintedItems() const = 0;
};

// Lets assistive technology see the painted items of every widget that is a PaintedItemsSource. Qt keeps its
// accessibility factories for the whole program; calling this again adds nothing.
void installPaintedItemsAccessibility();

} // namespace zentik

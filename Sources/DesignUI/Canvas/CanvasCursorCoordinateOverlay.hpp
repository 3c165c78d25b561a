#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;

namespace zentik {

// The pointer's page coordinates in the canvas's bottom-left corner: "X 12.3  Y -3.6". It takes no pointer
// input; assistive technology reads it as "Cursor coordinates" with the value "X 12, Y -4".
class CanvasCursorCoordinateOverlay final : public QWidget {
    Q_OBJECT

  public:
    explicit CanvasCursorCoordinateOverlay(QWidget* parent = nullptr);

    void setPoint(Point point, const DesignEditorTheme& theme);

    QString xText() const;
    QString yText() const;
    // The accessible value, whole numbers.
    QString accessibleValue() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void tintLabels();

    Point point_;
    DesignEditorTheme theme_;
    QLabel* xTitle_;
    QLabel* xValue_;
    QLabel* yTitle_;
    QLabel* yValue_;
};

} // namespace zentik

#pragma once

#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <vector>

class QAbstractScrollArea;

namespace zentik {

// The application's style, with scroll bars drawn band by band into a kept picture of each bar. Fusion fills
// a bar's groove and handle with gradients one span per row and draws its lines one span per pixel, and Qt's
// raster engine hands a fill of 96 spans or more to its thread pool and waits for it, which costs far more
// than the drawing. Drawn in bands of rows under a clip, the same pixels stay on the painting thread.
class BandedScrollBarStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    // Over a style of the same kind as the application's (a proxy owns its base).
    explicit BandedScrollBarStyle(QObject* owner);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

  private:
    // The picture last drawn for one bar, with what it was drawn from.
    struct DrawnBar {
        const QWidget* widget = nullptr;
        qreal ratio = 1;
        QStyleOptionSlider option;
        QImage picture;

        bool shows(const QStyleOptionSlider& option, const QWidget* widget, qreal ratio) const;
    };

    const QImage& barPicture(const QStyleOptionSlider& option, const QWidget* widget, qreal ratio) const;

    mutable std::vector<DrawnBar> drawnBars_;
};

// Gives both scroll bars of `area` the banded style, one instance owned by the area.
void drawScrollBarsInBands(QAbstractScrollArea& area);

} // namespace zentik

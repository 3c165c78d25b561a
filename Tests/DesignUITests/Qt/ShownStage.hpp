#pragma once

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"

#include <QTest>

#include <cmath>
#include <cstdlib>

namespace zentik::test_support {

// Zooms the canvas to `scale` and scrolls so that the page point lies at the viewport's centre, on a whole
// pixel.
inline void showCanvasAt(CanvasView& canvas, double scale, Point page) {
    canvas.controller().setViewportScale(scale);
    canvas.setInputs(canvas.controller().inputs());
    finishStageTurn();
    const Point origin = canvas.scrollView().hostingView().pageOrigin();
    const Size visible = canvas.scrollView().visibleSize();
    canvas.scrollView().scrollTo({std::round(origin.x + page.x * scale - visible.width / 2),
                                  std::round(origin.y + page.y * scale - visible.height / 2)});
    finishStageTurn();
}

// Where the page point lies in the canvas viewport's pixels.
inline QPointF canvasViewPoint(const CanvasView& canvas, Point page) {
    const double scale = canvas.controller().scale();
    const Point origin = canvas.scrollView().hostingView().pageOrigin();
    const Point scrolled = canvas.scrollView().visibleOrigin();
    return {page.x * scale + origin.x - scrolled.x, page.y * scale + origin.y - scrolled.y};
}

// A stage on a session holding `document`, shown.
struct ShownStage {
    StageUnderTest harness{false};
    bool exposed = false;

    explicit ShownStage(DesignDocument document, QSize size = {1000, 760}) {
        ZentikProject project;
        project.schemaVersion = "1";
        project.metadata.title = "Overlays";
        project.document = std::move(document);
        harness.session().load(std::move(project));
        harness.stage().resize(size);
        harness.stage().show();
        exposed = QTest::qWaitForWindowExposed(&harness.stage());
        finishStageTurn();
    }

    CanvasView& canvas() const { return harness.stage().canvas(); }
    CanvasDocumentHostingView& hosting() const { return canvas().scrollView().hostingView(); }

    // Zooms to `scale` and scrolls so that the page point lies at the viewport's centre, on a whole pixel.
    void show(double scale, Point page) { showCanvasAt(canvas(), scale, page); }

    // Where the page point lies in the viewport's pixels.
    QPointF viewPoint(Point page) const { return canvasViewPoint(canvas(), page); }

    QImage grab() const { return restingGrab(canvas(), hosting()); }

    void repaint() const {
        canvas().setInputs(canvas().controller().inputs());
        finishStageTurn();
    }
};

inline bool isColour(QRgb pixel, const QColor& colour, int tolerance = 3) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// `colour` at `opacity` over black.
inline QColor overBlack(SRGBColor colour, double opacity) {
    return toQColor({colour.red * opacity, colour.green * opacity, colour.blue * opacity, 1});
}

} // namespace zentik::test_support

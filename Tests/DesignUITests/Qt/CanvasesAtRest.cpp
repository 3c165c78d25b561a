/*
 * Waits for the tiles of each canvas below `root`, itself excluded, then schedules a repaint of
 * its viewport.
 */
#include "DesignUITests/Qt/CanvasesAtRest.hpp"

#include "DesignUITests/Qt/CanvasTesting.hpp"

namespace zentik::test_support {

void bringCanvasesToRest(QWidget& root) {
    for (CanvasView* canvas : root.findChildren<CanvasView*>()) {
        waitForCanvasTiles(*canvas, canvas->scrollView().hostingView());
        canvas->scrollView().viewport()->update();
    }
}

} // namespace zentik::test_support

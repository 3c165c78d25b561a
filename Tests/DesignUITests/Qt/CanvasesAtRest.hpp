#pragma once

class QWidget;

namespace zentik::test_support {

// Lets every canvas within `root` render its pending tiles, so that a picture of `root` shows each canvas's
// whole document layer, as when it comes to rest on screen.
void bringCanvasesToRest(QWidget& root);

} // namespace zentik::test_support

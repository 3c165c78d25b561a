#pragma once

class QToolButton;

namespace zentik {

// Qt's style draws a menu button's pull-down arrow in the bottom-right corner, below the title's centre line.
// Puts it at the right edge on that centre line.
void centreMenuArrow(QToolButton& button);

// Leaves the arrow out: for buttons whose face is a symbol or a title that already says it opens a menu.
void hideMenuArrow(QToolButton& button);

} // namespace zentik

/*
 * Converts between panel widths in points and their shares of the window, keeping both within
 * limits. Setters store widths and ratios together; resolvedWidths then reads only the ratios and
 * works out the widths for the window at hand without changing the stored state. Paths given a
 * real window width use it, while setWidth and setRatios clamp against the fixed
 * migrationTotalWidth.
 */
#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"

namespace zentik {

namespace {

// Keeps the divisions that derive ratios away from zero and negative widths; NaN fails the
// comparison and also gives 1.
double effectiveWindowWidth(double totalWidth) {
    return totalWidth > 1 ? totalWidth : 1;
}

struct PanelPair {
    double left = 0;
    double right = 0;
};

// Shrinks both panels by one factor so that the canvas keeps its minimum whenever the window has it.
PanelPair keepingCanvasMinimum(PanelPair panels, double effectiveWidth) {
    // In a 900-wide window the room is 540; panels of 280 and 300 sum to 580, so both are scaled
    // by 540 / 580 to about 260.7 and 279.3, leaving the canvas 360. Below 360 the room is 0, so
    // both panels vanish and the canvas takes the whole window.
    const double room =
        effectiveWidth >= EditorPanelLayout::centerMin ? effectiveWidth - EditorPanelLayout::centerMin : 0;
    const double sum = panels.left + panels.right;
    if (sum > room && sum > 0) {
        const double factor = room / sum;
        panels.left *= factor;
        panels.right *= factor;
    }
    return panels;
}

double clampedRatio(double ratio) {
    // Written as a negation so that NaN, for which every comparison is false, ends up at 0.
    if (!(ratio > 0)) {
        return 0;
    }
    return ratio > 1 ? 1 : ratio;
}

} // namespace

EditorPanelLayout::EditorPanelLayout(double leftWidth, double rightWidth, double totalWidth,
                                     EditorProjectPanelTab projectTab, EditorWorkPanelTab workTab,
                                     EditorWorkspaceArea focusedArea)
    : leftWidth(clampedLeftWidth(leftWidth)), rightWidth(clampedRightWidth(rightWidth, totalWidth)),
      projectTab(projectTab), workTab(workTab), focusedArea(focusedArea) {
    const double effectiveWidth = effectiveWindowWidth(totalWidth);
    // Uses the clamped members, not the parameters that hide them, so ratio and width describe the
    // same panel.
    leftRatio = this->leftWidth / effectiveWidth;
    rightRatio = this->rightWidth / effectiveWidth;
}

double EditorPanelLayout::clampedLeftWidth(double width) {
    if (!(width > leftMin)) {
        return leftMin;
    }
    return width > leftMax ? leftMax : width;
}

double EditorPanelLayout::clampedRightWidth(double width, double totalWidth) {
    // The upper bound never falls below the minimum: a 400-wide window would allow only 240, so
    // 300 stands, while a 1000-wide one allows 600.
    double upperBound = rightMin;
    if (totalWidth > 1 && rightMaxRatio * totalWidth > rightMin) {
        upperBound = rightMaxRatio * totalWidth;
    }
    const double atLeastMinimum = width > rightMin ? width : rightMin;
    return atLeastMinimum < upperBound ? atLeastMinimum : upperBound;
}

EditorResolvedPanelWidths EditorPanelLayout::resolvedWidths(double totalWidth, bool isLeftCollapsed,
                                                            bool isRightCollapsed) const {
    const double effectiveWidth = effectiveWindowWidth(totalWidth);
    PanelPair panels;
    // Clamping comes after scaling, so the share holds only between the limits: a left ratio of
    // 0.25 gives 320 at 1280, but 280 at 800 and 420 at 2000. The ratio itself stays, so widening
    // the window again restores the share.
    panels.left = isLeftCollapsed ? 0 : clampedLeftWidth(effectiveWidth * leftRatio);
    panels.right = isRightCollapsed ? 0 : clampedRightWidth(effectiveWidth * rightRatio, effectiveWidth);
    panels = keepingCanvasMinimum(panels, effectiveWidth);
    const double center = effectiveWidth - panels.left - panels.right;
    return EditorResolvedPanelWidths{panels.left, center > 0 ? center : 0, panels.right};
}

void EditorPanelLayout::setResolvedWidths(double totalWidth, double leftWidth, double rightWidth) {
    const double effectiveWidth = effectiveWindowWidth(totalWidth);
    const PanelPair panels = keepingCanvasMinimum(
        PanelPair{clampedLeftWidth(leftWidth), clampedRightWidth(rightWidth, effectiveWidth)},
        effectiveWidth);
    this->leftWidth = panels.left;
    this->rightWidth = panels.right;
    // Ratios are taken from the widths after any shrinking, so what is stored matches what the
    // window can show.
    leftRatio = panels.left / effectiveWidth;
    rightRatio = panels.right / effectiveWidth;
}

double EditorPanelLayout::width(EditorChromePanel panel) const noexcept {
    return panel == EditorChromePanel::leftSidebar ? leftWidth : rightWidth;
}

void EditorPanelLayout::setWidth(EditorChromePanel panel, double width) {
    if (panel == EditorChromePanel::leftSidebar) {
        leftWidth = clampedLeftWidth(width);
        // Only this panel's pair of values changes; the other panel keeps its own. A left width of
        // 500 is stored as 420 with ratio 420 / 1280, or about 0.328.
        leftRatio = leftWidth / migrationTotalWidth;
    } else {
        rightWidth = clampedRightWidth(width, migrationTotalWidth);
        rightRatio = rightWidth / migrationTotalWidth;
    }
}

void EditorPanelLayout::setRatios(double leftRatio, double rightRatio) {
    double left = clampedRatio(leftRatio);
    double right = clampedRatio(rightRatio);
    const double sum = left + right;
    // Ratios 0.8 and 0.6 sum to 1.4, so both are scaled by 0.92 / 1.4 to about 0.526 and 0.394.
    // The widths then become 420, clamped down from about 673, and about 505.
    if (sum > maximumCombinedRatio) {
        const double factor = maximumCombinedRatio / sum;
        left *= factor;
        right *= factor;
    }
    this->leftRatio = left;
    this->rightRatio = right;
    leftWidth = clampedLeftWidth(left * migrationTotalWidth);
    rightWidth = clampedRightWidth(right * migrationTotalWidth, migrationTotalWidth);
}

} // namespace zentik

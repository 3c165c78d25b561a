#pragma once

#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

namespace zentik {

// The widths of the two side panels and the canvas for one window width.
struct EditorResolvedPanelWidths {
    double leftWidth = 0;
    double centerWidth = 0;
    double rightWidth = 0;

    friend bool operator==(const EditorResolvedPanelWidths&, const EditorResolvedPanelWidths&) = default;
};

// Geometry, tabs and focus of the side panels. The window is laid out from the ratios, so the panels keep
// their share when the window is resized. A window width not greater than 1 (NaN included) counts as 1.
struct EditorPanelLayout {
    static constexpr double leftMin = 280;
    static constexpr double leftIdeal = 320;
    static constexpr double leftMax = 420;
    static constexpr double centerMin = 360; // kept for the canvas whenever the window is that wide
    static constexpr double rightMin = 300;
    static constexpr double rightIdeal = 340;
    static constexpr double rightMaxRatio = 0.6;
    static constexpr double migrationTotalWidth = 1280;
    // The two ratios set together never take more of the window than this, so the canvas keeps some.
    static constexpr double maximumCombinedRatio = 0.92;

    double leftWidth = 0;
    double rightWidth = 0;
    double leftRatio = 0;
    double rightRatio = 0;
    EditorProjectPanelTab projectTab;
    EditorWorkPanelTab workTab;
    EditorWorkspaceArea focusedArea;

    // Clamps both widths and derives the ratios from the window width; the canvas minimum is not applied.
    EditorPanelLayout(double leftWidth, double rightWidth, double totalWidth,
                      EditorProjectPanelTab projectTab, EditorWorkPanelTab workTab,
                      EditorWorkspaceArea focusedArea);

    // 280 ... 420; NaN gives 280.
    static double clampedLeftWidth(double width);
    // 300 ... the larger of 300 and 0.6 of the window; NaN gives 300.
    static double clampedRightWidth(double width, double totalWidth);

    // The widths for the window from the ratios; a collapsed panel is 0. When the panels would leave the
    // canvas less than 360, both shrink by the same factor, below their minimums if need be.
    EditorResolvedPanelWidths resolvedWidths(double totalWidth, bool isLeftCollapsed,
                                             bool isRightCollapsed) const;

    // Records widths the user set for the visible panels, under the same clamps and canvas rule.
    void setResolvedWidths(double totalWidth, double leftWidth, double rightWidth);

    // The stored width of one panel: leftWidth for the left sidebar, rightWidth for the inspector.
    double width(EditorChromePanel panel) const noexcept;
    // Stores the panel's width clamped as at a 1280-wide window, and its ratio of 1280.
    void setWidth(EditorChromePanel panel, double width);
    // Each ratio clamped to 0 ... 1 (NaN gives 0), both scaled down together to sum to 0.92 when they would
    // sum to more; the widths follow, clamped at a 1280-wide window. The ratios are kept as computed, not
    // taken back from the clamped widths.
    void setRatios(double leftRatio, double rightRatio);

    friend bool operator==(const EditorPanelLayout&, const EditorPanelLayout&) = default;
};

} // namespace zentik

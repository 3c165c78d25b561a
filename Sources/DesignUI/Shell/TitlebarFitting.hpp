#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// How the two title-band segments fit their controls into the room their columns leave. With room to spare
// every control shows at its own measure; where room is short, controls give way in a fixed order (compact
// forms first, then hiding), so that none is cut or overlaps another and the document title stays readable.

namespace zentik {

// Which of `stepCount` give-way steps a row takes so that it fits: the fewest steps in their order; then,
// from the last step taken back to the first, each is undone again where the row still fits without it, so
// a step that freed more room than was missing lets the controls that gave way before it come back. Takes
// every step when nothing fits.
std::vector<bool> giveWaySteps(std::size_t stepCount,
                               const std::function<bool(const std::vector<bool>& taken)>& fits);

// How a segmented picker shows in the band.
enum class TitlebarPickerForm { fullWidth, compactTitles, symbols, hidden };

enum class CenterTitlebarControl { title, workspaceSwitch, history, themeMenu, preview, present, exportMenu };

// What the centre segment's controls need, measured from them.
struct CenterTitlebarMeasures {
    int titleText = 0; // the whole title in its font
    int workspaceSwitchCompact = 0;
    int workspaceSwitchSymbols = 0;
    int history = 0;
    int themeMenu = 0;
    int preview = 0;
    int present = 0;
    int exportMenu = 0;
};

struct PlacedTitlebarControl {
    CenterTitlebarControl control;
    int x = 0;
    int width = 0;

    friend bool operator==(const PlacedTitlebarControl&, const PlacedTitlebarControl&) = default;
};

struct CenterTitlebarFit {
    TitlebarPickerForm workspaceSwitch = TitlebarPickerForm::fullWidth;
    int trailingPadding = 0;
    // The controls shown, leading to trailing, in left-to-right coordinates of the segment.
    std::vector<PlacedTitlebarControl> placed;
};

// The centre segment's row: title, flexible spacer, workspace switch, flexible spacer, undo/redo/examples,
// theme menu, preview, present, export, 10 apart, the spacers at least 12. The title is at least 150 (its
// whole text where shorter), ideally 220 and at most 280, growing to show a longer text. Where the row does
// not fit, in this order: the trailing padding narrows from 54 to 14 while the work column is open (the
// right panel toggle floats over the band only while it is collapsed); the workspace switch hugs its
// titles; the theme menu hides; undo, redo and examples hide; the switch shows symbols; the switch hides;
// present hides; preview hides; only then does the title shrink below its minimum. Each hidden control but
// preview has its item in the menu bar; export, which only the band offers, never hides.
struct CenterTitlebarRow {
    static constexpr int leadingPaddingCollapsed = 204;
    static constexpr int leadingPaddingOpen = 14;
    static constexpr int trailingPadding = 54;
    static constexpr int narrowTrailingPadding = 14;
    static constexpr int spacing = 10;
    static constexpr int spacerMinimum = 12;
    static constexpr int titleMinimum = 150;
    static constexpr int titleIdeal = 220;
    static constexpr int titleMaximum = 280;
    static constexpr int workspaceSwitchWidth = 236;
};

CenterTitlebarFit fitCenterTitlebar(int width, const CenterTitlebarMeasures& measures,
                                    bool isLeftSidebarCollapsed, bool isInspectorCollapsed);

struct LeftTitlebarFit {
    TitlebarPickerForm picker = TitlebarPickerForm::fullWidth;
    int pickerX = 0;
    int pickerWidth = 0;
};

// The left segment's row: the project-tab picker 196 from the leading edge, clear of the panel toggle and
// page arrows floating over it, 108 wide, 8 from the trailing edge. Where the column is narrower, the
// picker hugs its titles, then shows symbols, then hides.
struct LeftTitlebarRow {
    static constexpr int leadingPadding = 196;
    static constexpr int trailingPadding = 8;
    static constexpr int pickerWidth = 108;
};

LeftTitlebarFit fitLeftTitlebar(int width, int compactPickerWidth, int symbolsPickerWidth);

} // namespace zentik

/*
 * Checks how the centre and left titlebars share out a given width: which controls stay, in which
 * form, where they start and how wide they are. One fixed set of measured widths feeds the centre
 * tests, which vary the outer width, the collapsed columns or the title text, so the expected
 * numbers can be worked out by hand. Small helpers reduce a fit to the parts being compared. The
 * last test runs the give-way search alone, with predicates that accept nothing or everything.
 */
#include "DesignUI/Shell/TitlebarFitting.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using Control = CenterTitlebarControl;

// The controls as measured in the editor's fonts, with a 108-wide title.
CenterTitlebarMeasures measuredControls() {
    CenterTitlebarMeasures measures;
    measures.titleText = 108;
    measures.workspaceSwitchCompact = 196;
    measures.workspaceSwitchSymbols = 85;
    measures.history = 82;
    measures.themeMenu = 30;
    measures.preview = 24;
    measures.present = 24;
    measures.exportMenu = 30;
    return measures;
}

std::vector<Control> shownControls(const CenterTitlebarFit& fit) {
    std::vector<Control> controls;
    for (const PlacedTitlebarControl& placed : fit.placed) {
        controls.push_back(placed.control);
    }
    return controls;
}

// Relies on the title being the first placed control, as it is in every list expected here.
// Calling front() on an empty list would be undefined behaviour.
int titleWidth(const CenterTitlebarFit& fit) {
    return fit.placed.front().width;
}

TEST(TitlebarFittingTests, ControlsGiveWayInTheirOrderAndComeBackWhereAStepFreedRoom) {
    const std::vector<Control> all{Control::title,     Control::workspaceSwitch, Control::history,
                                   Control::themeMenu, Control::preview,         Control::present,
                                   Control::exportMenu};
    struct Row {
        const char* name;
        int width;
        bool isLeftCollapsed;
        bool isInspectorCollapsed;
        std::vector<Control> shown;
        TitlebarPickerForm workspaceSwitch;
        int trailingPadding;
        int title;
    };
    // What counts is the room left inside the paddings. The 660 row loses 14 on the left and 54 on
    // the right, leaving 592, the same as 620 less 14 on both sides, so the two rows expect the
    // same controls and the same 142-wide title.
    const Row rows[] = {
        {"room to spare", 900, false, false, all, TitlebarPickerForm::fullWidth, 54, 220},
        {"1280 window, both columns open", 620, false, false,
         std::vector{Control::title, Control::workspaceSwitch, Control::history, Control::preview,
                     Control::present, Control::exportMenu},
         TitlebarPickerForm::compactTitles, 14, 142},
        {"980 window, both columns open", 400, false, false,
         std::vector{Control::title, Control::workspaceSwitch, Control::preview, Control::present,
                     Control::exportMenu},
         TitlebarPickerForm::symbols, 14, 125},
        {"work column collapsed keeps clear of its toggle", 660, false, true,
         std::vector{Control::title, Control::workspaceSwitch, Control::history, Control::preview,
                     Control::present, Control::exportMenu},
         TitlebarPickerForm::compactTitles, 54, 142},
        {"narrowest centre beside a collapsed project column", 392, true, false,
         std::vector{Control::title, Control::exportMenu}, TitlebarPickerForm::hidden, 14, 112},
        {"too narrow for the title's minimum", 150, false, false,
         std::vector{Control::title, Control::exportMenu}, TitlebarPickerForm::hidden, 14, 60},
    };
    for (const Row& row : rows) {
        const CenterTitlebarFit fit =
            fitCenterTitlebar(row.width, measuredControls(), row.isLeftCollapsed, row.isInspectorCollapsed);
        EXPECT_EQ(shownControls(fit), row.shown) << row.name;
        EXPECT_EQ(fit.workspaceSwitch, row.workspaceSwitch) << row.name;
        EXPECT_EQ(fit.trailingPadding, row.trailingPadding) << row.name;
        EXPECT_EQ(titleWidth(fit), row.title) << row.name;
        const PlacedTitlebarControl& last = fit.placed.back();
        // From 392 up, the last control must end exactly at the trailing padding, so spare room
        // falls between controls and not after them. The 150 row is exempt from this check.
        if (row.width >= 392) {
            EXPECT_EQ(last.x + last.width + fit.trailingPadding, row.width) << row.name;
        }
    }
}

TEST(TitlebarFittingTests, ControlsStand10ApartAndTheTitleStartsAtItsLeadingPadding) {
    for (const bool isLeftCollapsed : {false, true}) {
        // Steps of 7 give 121 widths from 360 to exactly 1200, which covers widths between the
        // hand-picked rows, where one form changes to another.
        for (int width = 360; width <= 1200; width += 7) {
            const CenterTitlebarFit fit =
                fitCenterTitlebar(width, measuredControls(), isLeftCollapsed, false);
            EXPECT_EQ(fit.placed.front().x, isLeftCollapsed ? 204 : 14) << width;
            for (std::size_t index = 1; index < fit.placed.size(); ++index) {
                const PlacedTitlebarControl& before = fit.placed[index - 1];
                // The gap is a minimum. At 620, taking off the paddings, the 498 of controls and
                // five gaps of 10 still leaves 44 somewhere in the row.
                EXPECT_GE(fit.placed[index].x - (before.x + before.width), 10) << width;
            }
            const PlacedTitlebarControl& last = fit.placed.back();
            EXPECT_LE(last.x + last.width, width - 14) << width;
        }
    }
}

TEST(TitlebarFittingTests, TitleKeepsItsMinimumAndGrowsForALongText) {
    // With ample room the title follows its text between two limits: 108 gives 220 in the first
    // row above, 250 stays 250 and 400 stops at 280.
    CenterTitlebarMeasures measures = measuredControls();
    measures.titleText = 400;
    EXPECT_EQ(titleWidth(fitCenterTitlebar(2000, measures, false, false)), 280);
    // Undo, redo and examples cannot stay beside a 150-wide title; once they hide, the switch's full width
    // and the theme menu, which gave way before them, fit again.
    const CenterTitlebarFit narrow = fitCenterTitlebar(620, measures, false, false);
    EXPECT_EQ(shownControls(narrow),
              (std::vector{Control::title, Control::workspaceSwitch, Control::themeMenu, Control::preview,
                           Control::present, Control::exportMenu}));
    EXPECT_EQ(narrow.workspaceSwitch, TitlebarPickerForm::fullWidth);
    EXPECT_EQ(titleWidth(narrow), 154);
    measures.titleText = 250;
    EXPECT_EQ(titleWidth(fitCenterTitlebar(2000, measures, false, false)), 250);
}

TEST(TitlebarFittingTests, ProjectTabPickerHugsItsTitlesThenShowsSymbolsThenHides) {
    struct Row {
        int width;
        TitlebarPickerForm form;
        int pickerWidth;
    };
    // The picker starts at 196, so a width of 280 leaves 84, too little for the titles' 100 but
    // enough for the symbols' 58, while 250 leaves 54, too little for either.
    for (const Row row :
         {Row{320, TitlebarPickerForm::fullWidth, 108}, Row{308, TitlebarPickerForm::compactTitles, 100},
          Row{280, TitlebarPickerForm::symbols, 58}, Row{250, TitlebarPickerForm::hidden, 0}}) {
        const LeftTitlebarFit fit = fitLeftTitlebar(row.width, 100, 58);
        EXPECT_EQ(fit.picker, row.form) << row.width;
        EXPECT_EQ(fit.pickerX, 196) << row.width;
        EXPECT_EQ(fit.pickerWidth, row.pickerWidth) << row.width;
    }
}

// An entry of true means that step was taken. A predicate that never accepts still gets an answer,
// with every step taken, and one that accepts at once leaves them all untaken.
TEST(TitlebarFittingTests, GiveWayTakesEveryStepWhenNothingFits) {
    EXPECT_EQ(giveWaySteps(3, [](const std::vector<bool>&) { return false; }),
              (std::vector{true, true, true}));
    EXPECT_EQ(giveWaySteps(3, [](const std::vector<bool>&) { return true; }),
              (std::vector{false, false, false}));
}

} // namespace
} // namespace zentik

/*
 * Decides which controls the two title-band rows show, and at what position and width, by
 * arithmetic on the measures passed in; no state is kept between calls. Both fits describe their
 * row as numbered give-way steps and hand giveWaySteps a test of whether a given set of taken
 * steps fits the width. The centre row builds a complete plan for each trial, then places the
 * controls from the plan of the chosen steps, sharing out the spare room. The left row has a
 * single picker, so it only chooses a form and a width.
 */
#include "DesignUI/Shell/TitlebarFitting.hpp"

#include <algorithm>
#include <optional>

namespace zentik {

namespace {

// The centre row's give-way steps, in the order they are taken.
enum CenterStep : std::size_t {
    // The values index the `taken` vector, so the order here is the order of giving way, and
    // centerStepCount must stay last to give the vector its size.
    narrowTrailingPadding,
    compactWorkspaceSwitch,
    hideThemeMenu,
    hideHistory,
    workspaceSwitchSymbols,
    hideWorkspaceSwitch,
    hidePresent,
    hidePreview,
    centerStepCount,
};

enum LeftStep : std::size_t { compactPicker, pickerSymbols, hidePicker, leftStepCount };

// One item of the centre row; no control is a flexible spacer.
struct RowItem {
    std::optional<CenterTitlebarControl> control;
    int width = 0;
};

// The row at its smallest for one set of steps; fitCenterTitlebar adds the spare room afterwards.
struct CenterRowPlan {
    int leading = 0;
    int trailing = 0;
    int titleFloor = 0;
    TitlebarPickerForm workspaceSwitch = TitlebarPickerForm::fullWidth;
    std::vector<RowItem> items; // the title at its floor, the spacers at their minimum
};

// Tests the strongest step first, because several may be taken at once, and a stronger one may
// stand alone after giveWaySteps has undone the weaker ones.
TitlebarPickerForm workspaceSwitchForm(const std::vector<bool>& taken) {
    if (taken[hideWorkspaceSwitch]) {
        return TitlebarPickerForm::hidden;
    }
    if (taken[workspaceSwitchSymbols]) {
        return TitlebarPickerForm::symbols;
    }
    return taken[compactWorkspaceSwitch] ? TitlebarPickerForm::compactTitles : TitlebarPickerForm::fullWidth;
}

// The measured forms are capped at the full width, so a smaller form never needs more room than
// the one it replaces.
int workspaceSwitchWidth(TitlebarPickerForm form, const CenterTitlebarMeasures& measures) {
    switch (form) {
    case TitlebarPickerForm::fullWidth:
        return CenterTitlebarRow::workspaceSwitchWidth;
    case TitlebarPickerForm::compactTitles:
        return std::min(measures.workspaceSwitchCompact, CenterTitlebarRow::workspaceSwitchWidth);
    case TitlebarPickerForm::symbols:
        return std::min(measures.workspaceSwitchSymbols, CenterTitlebarRow::workspaceSwitchWidth);
    case TitlebarPickerForm::hidden:
        break;
    }
    return 0;
}

CenterRowPlan centerRowPlan(const std::vector<bool>& taken, const CenterTitlebarMeasures& measures,
                            bool isLeftSidebarCollapsed, bool isInspectorCollapsed) {
    CenterRowPlan plan;
    plan.leading = isLeftSidebarCollapsed ? CenterTitlebarRow::leadingPaddingCollapsed
                                          : CenterTitlebarRow::leadingPaddingOpen;
    // With the inspector collapsed this step frees nothing, so giveWaySteps undoes it again
    // whenever the row fits.
    plan.trailing = taken[narrowTrailingPadding] && !isInspectorCollapsed
                        ? CenterTitlebarRow::narrowTrailingPadding
                        : CenterTitlebarRow::trailingPadding;
    plan.titleFloor = std::clamp(measures.titleText, 0, CenterTitlebarRow::titleMinimum);
    plan.workspaceSwitch = workspaceSwitchForm(taken);

    const RowItem spacer{std::nullopt, CenterTitlebarRow::spacerMinimum};
    plan.items.push_back({CenterTitlebarControl::title, plan.titleFloor});
    plan.items.push_back(spacer);
    // Hiding the switch also drops its second spacer, which frees the switch's width plus 12 for
    // the spacer and 20 for two gaps.
    if (plan.workspaceSwitch != TitlebarPickerForm::hidden) {
        plan.items.push_back(
            {CenterTitlebarControl::workspaceSwitch, workspaceSwitchWidth(plan.workspaceSwitch, measures)});
        plan.items.push_back(spacer);
    }
    // Listed in their order on screen, which is not the order of hiding: the theme menu gives way
    // before history, and present before preview.
    const struct {
        CenterTitlebarControl control;
        int width;
        bool isShown;
    } trailingControls[] = {
        {CenterTitlebarControl::history, measures.history, !taken[hideHistory]},
        {CenterTitlebarControl::themeMenu, measures.themeMenu, !taken[hideThemeMenu]},
        {CenterTitlebarControl::preview, measures.preview, !taken[hidePreview]},
        {CenterTitlebarControl::present, measures.present, !taken[hidePresent]},
        {CenterTitlebarControl::exportMenu, measures.exportMenu, true},
    };
    for (const auto& control : trailingControls) {
        if (control.isShown) {
            plan.items.push_back({control.control, control.width});
        }
    }
    return plan;
}

int neededWidth(const CenterRowPlan& plan) {
    int width = plan.leading + plan.trailing;
    for (const RowItem& item : plan.items) {
        width += item.width;
    }
    // Gaps lie only between items. With everything shown there are 9 items and 8 gaps, so the
    // fixed part with an open sidebar and a title text of 150 or more is 14 + 54 + 150 + 24 + 236
    // + 80 = 558, plus the five trailing controls.
    return width + CenterTitlebarRow::spacing * (static_cast<int>(plan.items.size()) - 1);
}

} // namespace

std::vector<bool> giveWaySteps(std::size_t stepCount,
                               const std::function<bool(const std::vector<bool>& taken)>& fits) {
    std::vector<bool> taken(stepCount, false);
    std::size_t last = 0;
    while (last < stepCount && !fits(taken)) {
        taken[last] = true;
        ++last;
    }
    // For a row short by 60 whose first two steps free 40 and 70, both are taken at first. Undoing
    // the second leaves only 40, so it stays; undoing the first leaves 70, so that one is dropped.
    for (std::size_t step = last; step-- > 0;) {
        taken[step] = false;
        if (!fits(taken)) {
            taken[step] = true;
        }
    }
    return taken;
}

CenterTitlebarFit fitCenterTitlebar(int width, const CenterTitlebarMeasures& measures,
                                    bool isLeftSidebarCollapsed, bool isInspectorCollapsed) {
    const auto planFor = [&](const std::vector<bool>& taken) {
        return centerRowPlan(taken, measures, isLeftSidebarCollapsed, isInspectorCollapsed);
    };
    const CenterRowPlan plan = planFor(giveWaySteps(centerStepCount, [&](const std::vector<bool>& taken) {
        return neededWidth(planFor(taken)) <= width;
    }));

    // The title takes the room left, up to what its text wants, and below its minimum only where even the
    // last step leaves too little; the spacers share the rest.
    const int titleRoom = width - neededWidth(plan) + plan.titleFloor;
    const int titleWanted =
        std::clamp(measures.titleText, CenterTitlebarRow::titleIdeal, CenterTitlebarRow::titleMaximum);
    const int title = std::clamp(titleRoom, 0, titleWanted);
    const int spacerCount = static_cast<int>(std::count_if(
        plan.items.begin(), plan.items.end(), [](const RowItem& item) { return !item.control; }));
    int spacerExtra = std::max(0, titleRoom - title);

    CenterTitlebarFit fit;
    fit.workspaceSwitch = plan.workspaceSwitch;
    fit.trailingPadding = plan.trailing;
    int x = plan.leading;
    int spacersLeft = spacerCount;
    for (const RowItem& item : plan.items) {
        if (!item.control) {
            // Dividing by the spacers still to come gives the last one the remainder, so no pixel
            // is lost: 31 over two spacers becomes 15 and 16. The count comes from the same items,
            // so it is at least 1 here.
            const int extra = spacerExtra / spacersLeft;
            spacerExtra -= extra;
            --spacersLeft;
            x += item.width + extra + CenterTitlebarRow::spacing;
            continue;
        }
        const int itemWidth = *item.control == CenterTitlebarControl::title ? title : item.width;
        fit.placed.push_back({*item.control, x, itemWidth});
        x += itemWidth + CenterTitlebarRow::spacing;
    }
    return fit;
}

LeftTitlebarFit fitLeftTitlebar(int width, int compactPickerWidth, int symbolsPickerWidth) {
    const auto pickerWidthFor = [&](const std::vector<bool>& taken) {
        if (taken[hidePicker]) {
            return 0;
        }
        if (taken[pickerSymbols]) {
            return std::min(symbolsPickerWidth, LeftTitlebarRow::pickerWidth);
        }
        return taken[compactPicker] ? std::min(compactPickerWidth, LeftTitlebarRow::pickerWidth)
                                    : LeftTitlebarRow::pickerWidth;
    };
    const std::vector<bool> taken = giveWaySteps(leftStepCount, [&](const std::vector<bool>& steps) {
        // A hidden picker counts as fitting at any width, even one below the two paddings, so the
        // search always ends with a valid form. The full picker needs 196 + 108 + 8 = 312.
        return steps[hidePicker] ||
               LeftTitlebarRow::leadingPadding + pickerWidthFor(steps) + LeftTitlebarRow::trailingPadding <=
                   width;
    });
    LeftTitlebarFit fit;
    if (taken[hidePicker]) {
        fit.picker = TitlebarPickerForm::hidden;
    } else if (taken[pickerSymbols]) {
        fit.picker = TitlebarPickerForm::symbols;
    } else if (taken[compactPicker]) {
        fit.picker = TitlebarPickerForm::compactTitles;
    }
    fit.pickerX = LeftTitlebarRow::leadingPadding;
    fit.pickerWidth = pickerWidthFor(taken);
    return fit;
}

} // namespace zentik

/*
 * Checks that the work tab picker takes the widest form that fits the room, from symbols with
 * titles down to hidden.
 */
#include "DesignUI/Panels/WorkTabPickerFitting.hpp"

#include <gtest/gtest.h>

namespace zentik {
namespace {

TEST(WorkTabPickerFittingTests, TheRichestFormThatFitsTheRoom) {
    const WorkTabPickerWidths widths{.symbolsAndTitles = 250, .titles = 200, .symbols = 90};
    // Each limit is tested on both sides: a room equal to a form's width still fits it, and one
    // less moves to the next form. A negative room hides the picker.
    const struct {
        int room;
        WorkTabPickerForm expected;
    } cases[] = {
        {400, WorkTabPickerForm::symbolsAndTitles},
        {250, WorkTabPickerForm::symbolsAndTitles},
        {249, WorkTabPickerForm::titles},
        {200, WorkTabPickerForm::titles},
        {199, WorkTabPickerForm::symbols},
        {90, WorkTabPickerForm::symbols},
        {89, WorkTabPickerForm::hidden},
        {-20, WorkTabPickerForm::hidden},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(fitWorkTabPicker(example.room, widths), example.expected) << example.room;
    }
}

} // namespace
} // namespace zentik

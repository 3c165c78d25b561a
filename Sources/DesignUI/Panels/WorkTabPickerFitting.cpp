/*
 * Tests the forms from widest content to none, and an exact fit counts: widths 300, 200 and 90 in
 * a room of 200 give titles.
 */
#include "DesignUI/Panels/WorkTabPickerFitting.hpp"

namespace zentik {

WorkTabPickerForm fitWorkTabPicker(int room, const WorkTabPickerWidths& widths) noexcept {
    if (widths.symbolsAndTitles <= room) {
        return WorkTabPickerForm::symbolsAndTitles;
    }
    if (widths.titles <= room) {
        return WorkTabPickerForm::titles;
    }
    if (widths.symbols <= room) {
        return WorkTabPickerForm::symbols;
    }
    return WorkTabPickerForm::hidden;
}

} // namespace zentik

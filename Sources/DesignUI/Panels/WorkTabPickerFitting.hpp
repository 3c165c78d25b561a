#pragma once

namespace zentik {

// How the work panel's tab picker shows in its title band: symbols beside titles where the column leaves
// room, then titles alone, then symbols alone, then not at all, so the new-tab menu beside it never moves
// under the panel toggle.
enum class WorkTabPickerForm { symbolsAndTitles, titles, symbols, hidden };

// The widths the picker needs in each form.
struct WorkTabPickerWidths {
    int symbolsAndTitles = 0;
    int titles = 0;
    int symbols = 0;
};

// The richest form whose width fits into `room`, the width the row leaves the picker.
WorkTabPickerForm fitWorkTabPicker(int room, const WorkTabPickerWidths& widths) noexcept;

} // namespace zentik

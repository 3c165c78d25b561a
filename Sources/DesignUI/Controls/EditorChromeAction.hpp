#pragma once

#include "Platform/EnumText.hpp"

#include <array>
#include <string_view>

namespace zentik {

// The commands of an editor window's own chrome: the title-bar buttons, the page arrows, the panel toggles
// and the canvas stage's controls report them; the window's root view carries them out.
enum class EditorChromeAction {
    undo,
    redo,
    previousPage,
    nextPage,
    preview,
    present,
    exportPNG,
    exportSVG,
    toggleLeftSidebar,
    toggleInspector,
};

template <> struct EnumTexts<EditorChromeAction> {
    static constexpr std::array<std::string_view, 10> texts{
        "undo",    "redo",      "previousPage", "nextPage",          "preview",
        "present", "exportPNG", "exportSVG",    "toggleLeftSidebar", "toggleInspector",
    };
};

} // namespace zentik

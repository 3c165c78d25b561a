#pragma once

#include "DuzaziDurOred/Session/State/EditorShortcut.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The editor's menu and shortcut commands that are not canvas tools, in registry order.
enum class EditorActionID {
    undo,
    redo,
    deleteSelection,
    showExamples,
    preview,
    present,
    previousPage,
    nextPage,
    toggleLeftSidebar,
    toggleInspector,
    zoomOut,
    zoomIn,
    zoomToFit,
    zoomToActualSize,
};

template <> struct EnumTexts<EditorActionID> {
    static constexpr std::array<std::string_view, 14> texts{
        "undo",    "redo",         "deleteSelection", "showExamples",      "preview",
        "present", "previousPage", "nextPage",        "toggleLeftSidebar", "toggleInspector",
        "zoomOut", "zoomIn",       "zoomToFit",       "zoomToActualSize",
    };
};

// One row of the action registry: what menus and title-bar buttons show for an action.
struct EditorActionDescriptor {
    EditorActionID id = EditorActionID::undo;
    std::string title;
    std::string systemImageName;
    std::optional<EditorShortcut> shortcut;

    friend bool operator==(const EditorActionDescriptor&, const EditorActionDescriptor&) = default;
};

// The fixed registry of action descriptors, built on first use and never changed.
struct EditorActionRegistry {
    EditorActionRegistry() = delete;

    // One row per action, in action order.
    static const std::vector<EditorActionDescriptor>& descriptors();
    // The first row of the action; every action has one.
    static std::optional<EditorActionDescriptor> descriptor(EditorActionID id);
};

// The ways of restacking selected layers among their siblings; later siblings draw in front.
enum class LayerOrderAction { bringToFront, bringForward, sendBackward, sendToBack };

template <> struct EnumTexts<LayerOrderAction> {
    static constexpr std::array<std::string_view, 4> texts{"bringToFront", "bringForward", "sendBackward",
                                                           "sendToBack"};
};

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"
#include "DesignLayout/DesignLayoutModule.hpp"

#include <string_view>

namespace zentik {

// Descriptor of the canvas interaction module and the modules it builds on. Nothing depends on these texts.
struct DesignInteractionModule {
    DesignInteractionModule() = delete;

    static constexpr std::string_view name = "DesignInteraction";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
    static constexpr std::string_view layoutModuleName = DesignLayoutModule::name;
    static constexpr std::string_view canvasInteractionStateName = "CanvasInteractionState";
    static constexpr std::string_view snapEngineName = "SnapEngine";
    static constexpr std::string_view multiSelectionName = "MultiSelection";
};

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"
#include "DesignLayout/DesignLayoutModule.hpp"

#include <string_view>

namespace zentik {

// Descriptor of the rendering module and the modules it builds on. Nothing depends on these texts.
struct DesignRenderingModule {
    DesignRenderingModule() = delete;

    static constexpr std::string_view name = "DesignRendering";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
    static constexpr std::string_view layoutModuleName = DesignLayoutModule::name;
};

} // namespace zentik

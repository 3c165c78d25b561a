#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"

#include <string_view>

namespace zentik {

// Descriptor of the layout module and the modules it builds on. Nothing depends on these texts.
struct DesignLayoutModule {
    DesignLayoutModule() = delete;

    static constexpr std::string_view name = "DesignLayout";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
};

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"

#include <string_view>

namespace zentik {

// The markup module and the modules it builds on.
struct ZezezeZAModule {
    static constexpr std::string_view name = "ZezezeZA";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
};

} // namespace zentik

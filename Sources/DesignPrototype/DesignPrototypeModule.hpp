/*
 * Holds the prototype module's name and takes the other two names from their own descriptors, so a
 * rename there carries over.
 */
#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/DesignFoundationModule.hpp"

#include <string_view>

namespace zentik {

struct DesignPrototypeModule {
    static constexpr std::string_view name = "DesignPrototype";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view foundationModuleName = DesignFoundationModule::name;
};

} // namespace zentik

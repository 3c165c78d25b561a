/*
 * Names this module and, as compile-time constants, the document and validation modules, whose
 * names are read from their own definitions.
 */
#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignValidation/DesignValidationModule.hpp"

#include <string_view>

namespace zentik {

struct DesignCommandsModule {
    static constexpr std::string_view name = "DesignCommands";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    static constexpr std::string_view validationModuleName = DesignValidationModule::name;
};

} // namespace zentik

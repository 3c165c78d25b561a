/*
 * Gives this module's name and repeats those of the command and document modules it builds on, all
 * as compile-time constants.
 */
#pragma once

#include "DesignCommands/DesignCommandsModule.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <string_view>

namespace zentik {

struct DesignAIModule {
    static constexpr std::string_view name = "DesignAI";
    static constexpr std::string_view commandsModuleName = DesignCommandsModule::name;
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
};

} // namespace zentik

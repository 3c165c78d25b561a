#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string_view>

namespace zentik {

// The validation module holds no rules of its own: the integrity check lives on DesignDocument.
struct DesignValidationModule {
    static constexpr std::string_view name = "DesignValidation";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
};

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string_view>

namespace zentik {

struct DesignPersistenceModule {
    static constexpr std::string_view name = "DesignPersistence";
    static constexpr std::string_view documentModuleName = DesignDocumentModule::name;
    // Written into every project file the system creates or saves, and the only version the codec accepts.
    static constexpr std::string_view currentZentikSchemaVersion = "0.1";
};

} // namespace zentik

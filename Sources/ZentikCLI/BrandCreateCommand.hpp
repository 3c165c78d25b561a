#pragma once

#include "Platform/Json.hpp"
#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

#include <string>
#include <vector>

namespace zentik::cli {

// What `brand create --json` prints: absolute, standardized paths as the workspace service returns them.
struct BrandCreatePayload {
    std::string workspace;
    std::string primaryDocument;
    std::vector<std::string> documents; // brief, logo exploration, app icon, guidelines
    std::string commit;                 // short hash

    friend bool operator==(const BrandCreatePayload&, const BrandCreatePayload&) = default;
};

Json toJSON(const BrandCreatePayload& payload);

} // namespace zentik::cli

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

// `zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]`: reads the brief
// (when given) before anything is created, has the workspace service create the brand workspace, makes its
// first checkpoint with the message "zentik: create brand project <name as typed>" and prints where
// everything is, as lines of text or with --json as the payload.
void brandCreate(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli

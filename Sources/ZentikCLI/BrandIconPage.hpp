#pragma once

#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace zentik::cli {

// The icon page that `brand preview` and `brand critique` review, with what exporting it needs.
struct BrandIconPage {
    std::filesystem::path documentURL; // absolute, standardized
    CheckedProject checked;            // the project and its layout at the inferred viewport
    NodeID pageId;
    std::filesystem::path workspaceRoot; // where image assets are looked up
};

// The value of an option the command cannot do without; a missing one fails with the text and exit code 2.
const std::string& requiredOption(const CLIOptions& options, const std::string& name,
                                  const char* missingText);

// Reads the project file through the validation pipeline (failures pass through, exit code 1) and resolves
// the page text to a page node as `zentik export` does (failures with exit code 2).
BrandIconPage loadBrandIconPage(const std::string& document, const std::string& page,
                                const CLIContext& context);

// The page at scale 1 over the document's own background, images not embedded; a PNG `width` wide when given.
ZentikExportResult exportBrandIconPage(const BrandIconPage& icon, ZentikExportFormat format,
                                       std::optional<double> width = std::nullopt);

} // namespace zentik::cli

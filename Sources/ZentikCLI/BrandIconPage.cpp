/*
 * Holds the steps that the brand preview and critique commands share: fetching a mandatory option,
 * loading and checking the project with its page, and exporting that page with fixed settings so
 * both commands judge the same rendering.
 */
#include "ZentikCLI/BrandIconPage.hpp"

#include "DesignExporting/ZentikExporter.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ExportTargetOptions.hpp"
#include "ZentikCLI/GitWorkspace.hpp"

#include <set>
#include <utility>

namespace zentik::cli {

// The returned reference points into the options map, so the caller must keep that map alive while
// using it.
const std::string& requiredOption(const CLIOptions& options, const std::string& name,
                                  const char* missingText) {
    const auto found = options.find(name);
    if (found == options.end()) {
        throw CLIError(missingText, exitCodeUsage);
    }
    return found->second;
}

BrandIconPage loadBrandIconPage(const std::string& document, const std::string& page,
                                const CLIContext& context) {
    std::filesystem::path documentURL = context.resolvedPath(document);
    CheckedProject checked = checkProjectBytes(readProjectFileBytes(documentURL));
    // Restricting the allowed types to pages keeps a frame or shape id from being taken as the
    // icon page.
    NodeID pageId = resolveExportNode(page, checked.project.document, std::set<NodeType>{NodeType::page});
    std::filesystem::path workspaceRoot = GitWorkspace::resolveWorkspace(documentURL);
    // The path is moved out last because the workspace lookup above still reads it.
    return {std::move(documentURL), std::move(checked), std::move(pageId), std::move(workspaceRoot)};
}

ZentikExportResult exportBrandIconPage(const BrandIconPage& icon, ZentikExportFormat format,
                                       std::optional<double> width) {
    ZentikExportOptions options;
    options.format = format;
    options.background = ZentikExportBackground::document();
    options.scale = 1;
    options.width = width;
    options.embedImages = false;
    return ZentikExporter{}.exportDocument(icon.checked.project.document, icon.checked.layout,
                                           ZentikExportScope::page(icon.pageId), options, icon.workspaceRoot);
}

} // namespace zentik::cli

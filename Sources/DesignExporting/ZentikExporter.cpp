#include "DesignExporting/ZentikExporter.hpp"

#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignExporting/ExportScope.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"

#include <utility>
#include <variant>

namespace zentik {

namespace {

bool isPageNode(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    return node && node->type == NodeType::page;
}

// The commands of the selected nodes, in order, moved so that the area starts at the origin. A transparent
// page export also leaves out the page's own rectangle.
std::vector<RenderCommand> scopedCommands(std::vector<RenderCommand> commands,
                                          const ExportSelection& selection, bool dropsPages,
                                          const DesignDocument& document) {
    std::vector<RenderCommand> kept;
    for (RenderCommand& command : commands) {
        const NodeID& id = commandNodeId(command);
        if (!selection.includedNodes.contains(id) || (dropsPages && isPageNode(document, id))) {
            continue;
        }
        std::visit(
            [&selection](auto& drawn) {
                drawn.frame.x -= selection.area.x;
                drawn.frame.y -= selection.area.y;
            },
            command);
        kept.push_back(std::move(command));
    }
    return kept;
}

} // namespace

ZentikExportResult
ZentikExporter::exportDocument(const DesignDocument& document, const ResolvedLayout& layout,
                               const ZentikExportScope& scope, const ZentikExportOptions& options,
                               const std::optional<std::filesystem::path>& workspaceRoot) const {
    // The scale is checked first, whatever the format, even when a width or height replaces it.
    if (!(options.scale > 0)) {
        throw ZentikExportError::invalidScale(options.scale);
    }
    ExportSelection selection = selectExportScope(document, layout, scope);
    // Built only now, so a request's own errors are reported before the document's.
    const bool dropsPages =
        std::holds_alternative<ZentikExportBackground::Transparent>(options.background.value) &&
        std::holds_alternative<ZentikExportScope::Page>(scope.value);
    const std::vector<RenderCommand> commands = scopedCommands(
        RenderCommandBuilder().buildCommands(document, layout), selection, dropsPages, document);
    const Size area = selection.area.size();
    const Size outputSize = exportOutputSize(area, options);

    ZentikExportResult result;
    if (options.format == ZentikExportFormat::svg) {
        const std::string text = svg(commands, area, options, document, workspaceRoot);
        result.data.assign(text.begin(), text.end());
        result.size = area;
    } else {
        result.data = png(commands, area, outputSize, options, document, workspaceRoot);
        result.size = outputSize;
    }
    result.warnings = std::move(selection.warnings);
    return result;
}

} // namespace zentik

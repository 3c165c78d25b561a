#include "DesignExporting/ZentikExporter.hpp"

#include "DesignExporting/ExportOutputSize.hpp"
#include "DesignExporting/ExportScope.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

namespace {

bool isPageNode(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    return node && node->type == NodeType::page;
}

// Keeps the commands of the selected nodes, in order, moved so that the area starts at the origin. A
// transparent page export also leaves out the page's own rectangle. Filters in place: the list is the
// document's whole display list and can be large.
void keepScopedCommands(std::vector<RenderCommand>& commands, const ExportSelection& selection,
                        bool dropsPages, const DesignDocument& document) {
    std::erase_if(commands, [&](const RenderCommand& command) {
        const NodeID& id = commandNodeId(command);
        return !selection.includedNodes.contains(id) || (dropsPages && isPageNode(document, id));
    });
    for (RenderCommand& command : commands) {
        std::visit(
            [&selection](auto& drawn) {
                drawn.frame.x -= selection.area.x;
                drawn.frame.y -= selection.area.y;
            },
            command);
    }
}

// The checks of a request that come before the document's own: the scale, then the scope.
ExportSelection checkedSelection(const DesignDocument& document, const ResolvedLayout& layout,
                                 const ZentikExportScope& scope, const ZentikExportOptions& options) {
    // The scale is checked first, whatever the format, even when a width or height replaces it. An infinite
    // scale gives no size any output can have.
    if (!(options.scale > 0) || !std::isfinite(options.scale)) {
        throw ZentikExportError::invalidScale(options.scale);
    }
    return selectExportScope(document, layout, scope);
}

// The export of the document's whole display list, for a selection already made.
ZentikExportResult exportedSelection(const ZentikExporter& exporter, const DesignDocument& document,
                                     std::vector<RenderCommand> commands, ExportSelection selection,
                                     const ZentikExportScope& scope, const ZentikExportOptions& options,
                                     ExportWorkspace workspace) {
    const bool dropsPages =
        std::holds_alternative<ZentikExportBackground::Transparent>(options.background.value) &&
        std::holds_alternative<ZentikExportScope::Page>(scope.value);
    keepScopedCommands(commands, selection, dropsPages, document);
    const Size area = selection.area.size();
    const Size outputSize = exportOutputSize(area, options);

    ZentikExportResult result;
    if (options.format == ZentikExportFormat::svg) {
        result.data = exporter.svg(commands, area, options, document, std::move(workspace));
        result.size = area;
    } else {
        result.data = exporter.png(commands, area, outputSize, options, document, std::move(workspace));
        result.size = outputSize;
    }
    result.warnings = std::move(selection.warnings);
    return result;
}

} // namespace

ZentikExportResult ZentikExporter::exportDocument(const DesignDocument& document,
                                                  const ResolvedLayout& layout,
                                                  const ZentikExportScope& scope,
                                                  const ZentikExportOptions& options,
                                                  ExportWorkspace workspace) const {
    ExportSelection selection = checkedSelection(document, layout, scope, options);
    // Built only now, so a request's own errors are reported before the document's.
    std::vector<RenderCommand> commands = RenderCommandBuilder().buildCommands(document, layout);
    return exportedSelection(*this, document, std::move(commands), std::move(selection), scope, options,
                             std::move(workspace));
}

ZentikExportResult
ZentikExporter::exportDocument(const DesignDocument& document, const ResolvedLayout& layout,
                               std::vector<RenderCommand> builtCommands, const ZentikExportScope& scope,
                               const ZentikExportOptions& options, ExportWorkspace workspace) const {
    ExportSelection selection = checkedSelection(document, layout, scope, options);
    return exportedSelection(*this, document, std::move(builtCommands), std::move(selection), scope, options,
                             std::move(workspace));
}

} // namespace zentik

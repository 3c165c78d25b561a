#include "DesignExporting/ZentikExportError.hpp"

#include "Platform/NumberText.hpp"

#include <utility>

namespace zentik {

ZentikExportError::ZentikExportError(Case errorCase, std::string message)
    : Error(std::move(message)), case_(errorCase) {}

ZentikExportError ZentikExportError::missingNode(NodeID id) {
    ZentikExportError error(Case::missingNode, "No node found for export target '" + id.rawValue() + "'.");
    error.nodeId_ = std::move(id);
    return error;
}

ZentikExportError ZentikExportError::missingLayout(NodeID id) {
    ZentikExportError error(Case::missingLayout,
                            "No resolved layout found for export target '" + id.rawValue() + "'.");
    error.nodeId_ = std::move(id);
    return error;
}

ZentikExportError ZentikExportError::unsupportedFormat(std::string text) {
    ZentikExportError error(Case::unsupportedFormat,
                            "Unsupported export format '" + text + "'. Use png or svg.");
    error.formatText_ = std::move(text);
    return error;
}

ZentikExportError ZentikExportError::invalidScale(double scale) {
    ZentikExportError error(Case::invalidScale,
                            "Export scale must be greater than 0; got " + shortestTextWithPoint(scale) + ".");
    error.scale_ = scale;
    return error;
}

ZentikExportError ZentikExportError::emptyScope() {
    return ZentikExportError(Case::emptyScope, "Export target has no visible renderable content.");
}

ZentikExportError ZentikExportError::invalidSize() {
    return ZentikExportError(Case::invalidSize, "Export width and height must be greater than 0.");
}

ZentikExportError ZentikExportError::pngEncodingFailed() {
    return ZentikExportError(Case::pngEncodingFailed, "Could not encode PNG export.");
}

} // namespace zentik

/*
 * Builds the message of an export error from its case and payload. The constructor hands both to
 * CaseError together with the function that words them.
 */
#include "DesignExporting/ZentikExportError.hpp"

#include "Platform/NumberText.hpp"

namespace zentik {

namespace {

using Case = ZentikExportError::Case;

// The case decides which alternative of the payload is read. std::get throws
// std::bad_variant_access on a mismatch, so each case must be paired with the type its factory
// passes.
std::string description(Case errorCase, const ZentikExportError::Payload& payload) {
    switch (errorCase) {
    case Case::missingNode:
        return "No node found for export target '" + std::get<NodeID>(payload).rawValue() + "'.";
    case Case::missingLayout:
        return "No resolved layout found for export target '" + std::get<NodeID>(payload).rawValue() + "'.";
    case Case::unsupportedFormat:
        return "Unsupported export format '" + std::get<std::string>(payload) + "'. Use png or svg.";
    case Case::invalidScale:
        return "Export scale must be greater than 0; got " +
               shortestTextWithPoint(std::get<double>(payload)) + ".";
    case Case::emptyScope:
        return "Export target has no visible renderable content.";
    case Case::invalidSize:
        return "Export width and height must be greater than 0.";
    case Case::pngEncodingFailed:
        return "Could not encode PNG export.";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

} // namespace

ZentikExportError::ZentikExportError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik

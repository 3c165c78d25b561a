/*
 * Judges the pages of a document by their resolved frames, at two levels of severity.
 * validatePageFrames throws on the first page that cannot be shown, while the two warnings
 * functions only collect advice about placement and overlap. Both warnings functions reduce the
 * page list with distinctPages first, so that a repeated id is not reported twice or compared with
 * itself. The viewport comes from the recovery code and has to be the one used for any layout
 * passed in here.
 */
#include "ZentikCLI/ZentikPipelineValidator.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/DocumentRecovery.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <cstddef>
#include <exception>
#include <unordered_set>
#include <utility>

namespace zentik::cli::ZentikPipelineValidator {

namespace {

// The listed page ids that have a node, each at its first place only.
std::vector<std::pair<NodeID, const DesignNode*>> distinctPages(const DesignDocument& document) {
    std::vector<std::pair<NodeID, const DesignNode*>> pages;
    std::unordered_set<NodeID> seen;
    for (const NodeID& pageId : document.pages) {
        const DesignNode* page = document.find(pageId);
        // The null test runs first, so an id without a node never enters the set. Pages listed as
        // a, b, a come out as a, b.
        if (page != nullptr && seen.insert(pageId).second) {
            pages.emplace_back(pageId, page);
        }
    }
    return pages;
}

std::vector<std::string> placementWarnings(const std::vector<std::pair<NodeID, const DesignNode*>>& pages) {
    std::vector<std::string> warnings;
    for (const auto& [pageId, page] : pages) {
        const LayoutProperties& layout = page->authored.layout;
        // One missing coordinate is enough: a page with x but no y is still placed by derivation
        // and gets the warning.
        if (!layout.x || !layout.y) {
            warnings.push_back("Page '" + pageId.rawValue() +
                               "' has derived artboard placement; set page layout x/y for persistent global "
                               "placement.");
        }
    }
    return warnings;
}

std::vector<std::string> overlapWarnings(const std::vector<std::pair<NodeID, const DesignNode*>>& pages,
                                         const ResolvedLayout& layout) {
    // Holds pointers to the ids inside the caller's page list, which outlives this function's
    // work. A page without a layout entry is left out, since it has no frame to compare.
    std::vector<std::pair<const NodeID*, Rect>> framed;
    for (const auto& [pageId, page] : pages) {
        if (const ResolvedNodeLayout* entry = layout[pageId]) {
            framed.emplace_back(&pageId, entry->globalFrame);
        }
    }
    std::vector<std::string> warnings;
    for (std::size_t first = 0; first < framed.size(); ++first) {
        // Starting after the first index visits each pair once and never pairs a page with itself:
        // three pages that all overlap give 1-2, 1-3 and 2-3.
        for (std::size_t second = first + 1; second < framed.size(); ++second) {
            if (framed[first].second.intersects(framed[second].second)) {
                warnings.push_back("pages '" + framed[first].first->rawValue() + "' and '" +
                                   framed[second].first->rawValue() + "' overlap in canvas space.");
            }
        }
    }
    return warnings;
}

} // namespace

// The editor's recovery tests documents at the same viewport, so both share one rule.
Size inferredViewport(const DesignDocument& document) {
    return document_recovery::inferredRecoveryViewport(document);
}

void validatePageFrames(const DesignDocument& document, const ResolvedLayout& layout) {
    // Walks the raw page list and not distinctPages, so a listed id that has no layout entry is an
    // error here instead of being skipped.
    for (const NodeID& pageId : document.pages) {
        const ResolvedNodeLayout* entry = layout[pageId];
        if (entry == nullptr) {
            throw CLIError("Missing resolved layout for page '" + pageId.rawValue() + "'.", exitCodeFailure);
        }
        const Rect& frame = entry->globalFrame;
        // Written as a negated "greater than" so that a not-a-number size fails too; "width <= 0"
        // would be false for it and let the page through.
        if (!(frame.width > 0) || !(frame.height > 0)) {
            throw CLIError("Page '" + pageId.rawValue() + "' has non-positive resolved size.",
                           exitCodeFailure);
        }
    }
}

std::vector<std::string> warnings(const DesignDocument& document) {
    try {
        const ResolvedLayout layout = LayoutEngine{}.layout(document, inferredViewport(document));
        return warnings(document, layout);
    } catch (const std::exception&) {
        // Placement advice reads only the stored x and y, so it can still be given when no layout
        // could be made.
        return placementWarnings(distinctPages(document));
    }
}

std::vector<std::string> warnings(const DesignDocument& document, const ResolvedLayout& layout) {
    const auto pages = distinctPages(document);
    std::vector<std::string> result = placementWarnings(pages);
    // Appended after the placement warnings, so the output order is all placements first, then the
    // overlaps.
    std::vector<std::string> overlaps = overlapWarnings(pages, layout);
    result.insert(result.end(), std::make_move_iterator(overlaps.begin()),
                  std::make_move_iterator(overlaps.end()));
    return result;
}

} // namespace zentik::cli::ZentikPipelineValidator

/*
 * Runs one layout pass: it checks the document, then walks the listed pages in order, computing a
 * frame for each and arranging its contents into the result table. One measurer and one page
 * cursor serve the whole pass, so the cursor a page is given depends on the pages placed before
 * it. Both public overloads end in the same routine; the by-value one supplies fresh buffers.
 */
#include "DesignLayout/LayoutEngine.hpp"

#include "DesignLayout/Arrange.hpp"
#include "DesignLayout/LayoutContext.hpp"
#include "DesignLayout/NodeMeasurer.hpp"
#include "DesignLayout/PagePlacement.hpp"

#include <unordered_set>

namespace zentik {

namespace {

// The page listed under `id`; a checked document always has one.
const DesignNode& listedPage(const DesignDocument& document, const NodeID& id) {
    const DesignNode* page = document.find(id);
    if (page == nullptr) {
        throw LayoutError::nodeNotFound(id);
    }
    if (page->type != NodeType::page) {
        throw LayoutError::invalidPage(id);
    }
    return *page;
}

void arrangePages(const DesignDocument& document, Size viewportSize, ResolvedLayout& resolved,
                  LayoutScratch& scratch) {
    document.validateTreeIntegrity();
    if (document.pages.empty()) {
        throw LayoutError::missingPage();
    }
    // A named local, because the measurer keeps a reference to it for the whole pass.
    const LayoutContext context{viewportSize};
    NodeMeasurer measurer(document, context, scratch.measure, eachNodeIsListedOnce(document));
    // At most one entry per node of the document, so the table never grows while it is filled.
    resolved.nodesById.reserve(document.nodesById.size());

    double pageCursor = 0;
    std::unordered_set<const DesignNode*> placedPages;
    for (const NodeID& pageId : document.pages) {
        const DesignNode& page = listedPage(document, pageId);
        // Compares the nodes found and skips before the cursor moves: for pages a, b, a the third
        // entry adds no space.
        if (!placedPages.insert(&page).second) {
            continue;
        }
        const Rect frame = pageFrame(page.authored.layout, viewportSize, pageCursor);
        pageCursor = advancedPageCursor(pageCursor, frame);
        arrange(page, frame, Point{0, 0}, measurer, resolved, scratch.arrange);
    }
}

} // namespace

ResolvedLayout LayoutEngine::layout(const DesignDocument& document, Size viewportSize) const {
    ResolvedLayout resolved;
    LayoutScratch scratch;
    layout(document, viewportSize, resolved, scratch);
    return resolved;
}

void LayoutEngine::layout(const DesignDocument& document, Size viewportSize, ResolvedLayout& resolved,
                          LayoutScratch& scratch) const {
    resolved.nodesById.clear();
    try {
        arrangePages(document, viewportSize, resolved, scratch);
    } catch (...) {
        // Pages arranged before the failure may already have written frames, so these are dropped
        // before the same exception goes on.
        resolved.nodesById.clear();
        throw;
    }
}

} // namespace zentik

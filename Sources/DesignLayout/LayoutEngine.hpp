#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/LayoutErrors.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

namespace zentik {

// Turns a document and a viewport size into the frames of every node of every page. A stateless value: it
// reads the document, never changes it, keeps nothing between calls, and equal inputs give an equal layout.
// A caller that lays out repeatedly keeps the memory instead (a ResolvedLayout and a LayoutScratch).
struct LayoutEngine {
    // The space left after each page when pages are placed side by side.
    static constexpr double derivedPageGap = 120.0;

    // Runs the document's integrity check first and passes its DesignDocumentError on unchanged; then fails
    // with LayoutError::missingPage when there are no pages. Pages are placed in the order listed, each at
    // its x or at the page cursor; a repeated page id counts at its first place only. Returns nothing
    // partial.
    ResolvedLayout layout(const DesignDocument& document, Size viewportSize) const;

    // The same layout, written into `resolved` (emptied first, its table's memory kept) with the work memory
    // of `scratch`. On failure `resolved` is left empty.
    void layout(const DesignDocument& document, Size viewportSize, ResolvedLayout& resolved,
                LayoutScratch& scratch) const;
};

} // namespace zentik

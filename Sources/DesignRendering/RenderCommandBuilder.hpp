#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignRendering/RenderCommandBuilderError.hpp"

#include <vector>

namespace zentik {

struct LayoutScratch;

// Turns a document and its resolved layout into one display list in paint order, back to front. A stateless
// value: equal inputs give an equal list, and nothing is kept between calls.
struct RenderCommandBuilder {
    // Runs the document's integrity check first and passes its DesignDocumentError on unchanged. Pages are
    // drawn in the order listed, each node before its descendants; a node's children in three groups
    // (in-flow, then absolute, then overlay), each in list order. A hidden node draws nothing for itself or
    // its subtree and needs no layout entry. Fails with RenderCommandBuilderError for a missing node or a
    // visible node without a layout entry; returns nothing partial.
    //
    // An id met more than once in the walk (repeated in one children list or in the pages, or carried by
    // table entries stored under other keys) is drawn at its first place only, so nested repeats cannot
    // multiply the list.
    std::vector<RenderCommand> buildCommands(const DesignDocument& document,
                                             const ResolvedLayout& layout) const;
    // The same list, written into `storage` once it is emptied: a caller that draws again and again hands
    // back the list it no longer shows, so that a large list reuses its memory instead of new pages.
    std::vector<RenderCommand> buildCommands(const DesignDocument& document, const ResolvedLayout& layout,
                                             std::vector<RenderCommand> storage) const;
    // The same list, walking the child lists `layoutPass` read as it laid out this very document, just
    // before: a child the layout found is not looked up again.
    std::vector<RenderCommand> buildCommands(const DesignDocument& document, const ResolvedLayout& layout,
                                             std::vector<RenderCommand> storage,
                                             const LayoutScratch& layoutPass) const;

  private:
    // `layoutPass` may be null.
    std::vector<RenderCommand> build(const DesignDocument& document, const ResolvedLayout& layout,
                                     std::vector<RenderCommand> storage,
                                     const LayoutScratch* layoutPass) const;
};

} // namespace zentik

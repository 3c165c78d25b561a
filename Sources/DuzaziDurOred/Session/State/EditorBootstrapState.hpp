#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <string>
#include <vector>

namespace zentik {

// The seed of an editor session: a document already laid out at the viewport and turned into render
// commands, so a window never starts empty.
struct EditorBootstrapState {
    std::string title;
    DesignDocument document;
    ResolvedLayout resolvedLayout;
    std::vector<RenderCommand> renderCommands;
    Size viewportSize;

    // Never fails on the model's errors: a document the layout engine refuses gives an empty layout, and one
    // the render builder refuses an empty command list. Other exceptions pass through.
    EditorBootstrapState(std::string title, DesignDocument document, Size viewportSize);

    // The built-in one-page sample design; an empty document of schema version "0.1" should its markup ever
    // fail to read.
    static DesignDocument sampleDocument();

    friend bool operator==(const EditorBootstrapState&, const EditorBootstrapState&) = default;
};

// The layout engine's layout of `document`; an empty layout when the engine refuses it with an Error.
ResolvedLayout layoutOrEmpty(const DesignDocument& document, Size viewportSize);
// The same, written into the memory of `resolved` with the work memory of `scratch`.
ResolvedLayout layoutOrEmpty(const DesignDocument& document, Size viewportSize, ResolvedLayout resolved,
                             LayoutScratch& scratch);
// The render builder's commands; an empty list when the builder refuses them with an Error.
std::vector<RenderCommand> renderCommandsOrEmpty(const DesignDocument& document,
                                                 const ResolvedLayout& layout);
// The same, written into the memory of `storage`; walking the child lists `layoutPass` read, when given,
// which must have laid out this very document into `layout`.
std::vector<RenderCommand> renderCommandsOrEmpty(const DesignDocument& document, const ResolvedLayout& layout,
                                                 std::vector<RenderCommand> storage,
                                                 const LayoutScratch* layoutPass = nullptr);

} // namespace zentik

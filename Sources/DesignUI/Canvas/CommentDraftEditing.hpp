#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasInputChanges.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <optional>
#include <string>

// The comment tool's draft on the canvas, from the press that places it to the post that hands it on.

namespace zentik {

// The comment tool's press and release: a new draft, with no text, at the anchor they make on `layout`; a
// draft that holds text keeps its place and text instead.
void prepareCommentDraft(std::optional<CommentDraft>& draft, Point from, Point to,
                         const DesignDocument& document, const ResolvedLayout& layout);

// Hands the draft's trimmed text to onCreateComment and drops the draft; a blank draft stays.
void postCommentDraft(std::optional<CommentDraft>& draft, const CanvasCallbacks& callbacks);

// Drops the draft when the tool leaves the comment tool (`activeTool` is the new one) or the comment overlays
// turn off.
void applyCommentReactions(const CanvasInputChanges& changes, EditorTool activeTool,
                           std::optional<CommentDraft>& draft) noexcept;

} // namespace zentik

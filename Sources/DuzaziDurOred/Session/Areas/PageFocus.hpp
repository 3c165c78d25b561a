#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

// The active page that follows the selection, and the timeline that shows it.

namespace zentik {

using PageFocusWriter = EditorStateWriter<EditorStatePart::focus>;
using TimelinePageWriter = EditorStateWriter<EditorStatePart::timeline>;

// The node's listed page becomes the active one; nothing for a node on no listed page.
void followContainingPage(PageFocusWriter state, const NodeID& id);
// The timeline shows the active page.
void copyActivePageIntoTimeline(TimelinePageWriter state);
// No page active and the selection cleared, as a document without pages leaves them.
void clearPageFocus(PageFocusWriter state);

} // namespace zentik

#pragma once

#include "DesignUI/Canvas/CanvasCallbacks.hpp"

namespace zentik {

class EditorSession;

// The canvas's callbacks bound to the session's operations. A refused operation is dropped without a
// message (it changes nothing, or as much as the session keeps); only zentik::Error is dropped, so a bug
// still surfaces. The session must outlive the callbacks.
CanvasCallbacks sessionCanvasCallbacks(EditorSession& session);

// The author of the replies written on the canvas.
inline constexpr const char* canvasReplyAuthor = "Designer";

} // namespace zentik

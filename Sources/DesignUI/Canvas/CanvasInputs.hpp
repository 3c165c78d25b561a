#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace zentik {

// What the canvas shows, read from the editor session on every pass; the canvas never changes it. The
// document carries the image assets the commands draw.
struct CanvasInputs {
    DesignDocument document = DesignDocument::empty("");
    ResolvedLayout layout;
    // The display list, drawn in list order.
    std::vector<RenderCommand> commands;
    // The folder images with relative paths are found in.
    std::optional<std::filesystem::path> workspaceRootURL;
    // The page extent the viewport falls back on when nothing is drawn.
    Size pageSize;
    SelectionState selection;
    EditorTool activeTool = EditorTool::select;
    bool showsCommentOverlays = false;
    std::optional<CommentID> selectedCommentId;
    std::map<NodeID, EditorResolvedAnimationPreview> animationPreviewValuesByNodeId;
    // The file the document was opened from; none for a document of no file. A change means another
    // document, which a running inline text edit must never be written into.
    std::optional<std::filesystem::path> documentURL;
};

} // namespace zentik

#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/DocumentPages.hpp"
#include "DuzaziDurOred/Session/EditorState.hpp"
#include "DuzaziDurOred/Session/EditorViewRecords.hpp"
// The page queries, for the session files that still read them through this header.
#include "DuzaziDurOred/Session/PageFocus.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

// Until the session files that read the animation summaries through this header include them themselves.
#include "DuzaziDurOred/Session/AnimationSummaries.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the editor session's operations read of its state, as free functions over the state value; each is
// defined in the session file of its area.

namespace zentik {

// ----- Pages and the project -----
// The project as it stands, as the autosave writes it.
ZentikProject currentProject(const EditorState& state);

// ----- Deleting and ordering -----
// EditorSession's permissions of the same names.
bool canDeleteNode(const EditorState& state, const NodeID& id);
bool canDeletePage(const EditorState& state, const NodeID& id);
// Whether an animation targets, or a link of any flow leaves, a node of the subtree.
bool subtreeHasDependents(const EditorState& state, const NodeID& rootId);
bool canReorderNode(const EditorState& state, const NodeID& id);
// What deleteSelection removes: the selected page when it is the only selected id and passes
// canDeletePage; else the selected ids that pass canDeleteNode (the outermost of them take the rest
// along). Empty exactly when Delete would do nothing.
std::vector<NodeID> selectionDeletionTargets(const EditorState& state);

// ----- Comments -----
// The base when no comment has that id, else the first free of base-2, base-3, ...
CommentID uniqueCommentID(const EditorState& state, std::string_view base);
// "reply", else the first free of reply-2, reply-3, ... among the comment's replies.
std::string uniqueCommentReplyID(const EditorState& state, const CommentID& commentId);
// The active document's path below the workspace root, else its file name; "untitled.zentik" without
// one.
std::string relativeActiveDocumentPath(const EditorState& state);
// Throws commentNotFound.
const DesignComment& commentOrNotFound(const EditorState& state, const CommentID& id);

// ----- Image import and paste -----
// A new asset of the file: referenced inside the workspace, else read (capped) and embedded.
ImageAsset imageAsset(const EditorState& state, const std::filesystem::path& url);
// An asset holding the bytes, with their pixel size and the MIME type as given.
ImageAsset embeddedImageAsset(const EditorState& state, std::vector<std::uint8_t> bytes,
                              const std::string& name, const std::optional<std::string>& mimeType);
// The first asset, in the store's order (the smallest id), whose source equals `source`.
std::optional<ImageAsset> existingImageAsset(const EditorState& state, const AssetSource& source);
// The active page, else the first page; parentNotFound "page" without one.
NodeID pageForNewNode(const EditorState& state);
// `relative` below the workspace root, the first of "Assets/<stem>.<extension>",
// "Assets/<stem>-2.<extension>", ... at which nothing at all exists (no dot without an extension). The stem
// loses whole characters from its end until the name fits the file system's limit. Throws FileError when the
// file system cannot tell whether a place is free.
std::filesystem::path freeAssetsPlace(const EditorState& state, std::string_view stem,
                                      std::string_view extension);

} // namespace zentik

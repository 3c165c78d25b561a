#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

// The workspace listing the road and the areas refresh.

namespace zentik {

class ZentikWorkspaceService;

using WorkspaceFilesWriter = EditorStateWriter<EditorStatePart::connection>;

// The workspace's file tree; empty without a workspace or when it cannot be listed.
void refreshWorkspaceFiles(WorkspaceFilesWriter state, const ZentikWorkspaceService& workspaceService);

} // namespace zentik

#pragma once

#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "Platform/Clock.hpp"
#include "Platform/FolderListing.hpp"

#include <optional>
#include <string>

namespace zentik::agent_guidance {

// The file name the guidance commands use: the active document's, else the first project file's in the
// workspace (read through `lister`), else the slug of the folder's name plus ".zentik".
std::string guidanceDocumentFileName(const ZentikWorkspace& workspace, const FolderLister& lister);

// None when every guidance file carries the current version; otherwise which files are outdated (missing,
// unreadable, without a version or with another one), and the refusal applying would meet when one of them
// cannot be written in place (a symbolic link). Reads only the guidance files; writes nothing.
std::optional<ZentikAgentGuidanceUpdate> pendingAgentGuidanceUpdate(const ZentikWorkspace& workspace);

// Backs up the outdated files to `.zentik/guidance-backups/<timestamp>/<relative path>` (the clock's time),
// rewrites them with the user's notes kept, then rewrites the tool files. With nothing outdated it writes
// nothing and returns an update without files. An outdated file that cannot be written in place is refused
// (FileError) before anything is written; otherwise the first FileError is thrown and what was written
// before it stays.
ZentikAgentGuidanceUpdate applyAgentGuidanceUpdate(const ZentikWorkspace& workspace,
                                                   const FolderLister& lister, const Clock& clock);

} // namespace zentik::agent_guidance

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "Platform/Clock.hpp"

#include <string>

namespace zentik {

// The starter document of a new plain project: page "page-1" holding the frame "start-canvas", which holds
// the text "project-title" showing `title`. Never throws: should the document refuse a node, the result is
// the empty document instead.
DesignDocument initialDocument(const std::string& title);

// The project of a new plain workspace: the initial document under `title`, of kind document, with the
// current schema version (also as the application version) and the clock's time as creation and update time.
ZentikProject initialProject(const std::string& title, const Clock& clock);

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>

namespace zentik {

// The starter document of a new plain project: page "page-1" holding the frame "start-canvas", which holds
// the text "project-title" showing `title`. Never throws: should the document refuse a node, the result is
// the empty document instead.
DesignDocument initialDocument(const std::string& title);

} // namespace zentik

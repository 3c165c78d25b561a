#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// The viewport a document is laid out in when no window gives one (checking a project file, testing a
// recovered one): the largest page width and the largest page height, taken separately, where a page counts
// with its fixed width or 1440 and its fixed height or 900; ids without a node are skipped. 1440 x 900
// without pages; never less than 1 either way.
Size inferredRecoveryViewport(const DesignDocument& document);

} // namespace zentik

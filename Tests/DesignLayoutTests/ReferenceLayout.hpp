#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

namespace zentik::test_support {

// A plain transcription of the layout rules for checking the engine: recursive, nothing kept between
// measurements, children read through DesignDocument::children (copies). Only for small, checked documents
// without repeated entries.
ResolvedLayout layout(const DesignDocument& document, Size viewportSize);

} // namespace zentik::test_support

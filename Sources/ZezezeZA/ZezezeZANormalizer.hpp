#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "ZezezeZA/ZezezeZADocument.hpp"

namespace zentik {

// Turns a parsed markup tree into a one-page design document, built through the document model's own
// operations so that its integrity rules apply. Stateless. Throws ZezezeZAError for markup problems and
// passes the document model's DesignDocumentError on unchanged; nothing partly built is returned.
struct ZezezeZANormalizer {
    DesignDocument normalize(const ZezezeZADocument& markup) const;
};

} // namespace zentik

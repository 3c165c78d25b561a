#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"

#include <string>

namespace zentik::cli {

// The file name, without extension, of an export written into a folder: the name of the scope's node (its
// id when no node has it; "export" for an empty node list), lower-cased, with every Unicode scalar that is
// not a letter, mark, digit, "-" or "_" replaced by one "-". A result of nothing but dashes is "export";
// otherwise leading and trailing dashes stay ("Café Menu!" gives "café-menu-").
std::string exportBaseName(const ZentikExportScope& scope, const DesignDocument& document);

} // namespace zentik::cli

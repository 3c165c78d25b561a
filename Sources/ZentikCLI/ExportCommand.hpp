#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/NodeType.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "ZentikCLI/Options.hpp"

#include <optional>
#include <set>
#include <string>

namespace zentik::cli {

// The pieces of `zentik export` (declared in Commands.hpp): its option values, its target and the name of a
// file written into a folder. The brand commands resolve their page as export does.

// The format of a --format text in any letter case ("SVG" is svg); none for any other text.
std::optional<ZentikExportFormat> exportFormat(const std::string& text);

// The exporter options of `zentik export`, read in this order so the first bad value is the one reported:
// the background ("document" or "transparent" in any letter case, else a colour holding the text exactly as
// typed; document when absent), the scale (default 1), the width and the height (absent when not given), and
// the --embed-images flag. A malformed number fails with exit code 2: "Expected a number, got '<text>'.".
// Texts such as "inf" and "nan" are numbers here; the exporter refuses them.
ZentikExportOptions exportOptions(ZentikExportFormat format, const CLIOptions& options);

// What `zentik export` exports: --page (only a page node) wins over --node (any node); without either a
// one-page document exports its page. Otherwise fails with exit code 2: "Export needs --page or --node for
// multipage documents. Available pages: " and each listed page with a node as `<id> "<name>"`, joined by ",
// ".
ZentikExportScope exportScope(const CLIOptions& options, const DesignDocument& document);

// The node a target text names: the node with that id, else the first node bearing that name (pages in
// order, each page's tree in pre-order). Fails with exit code 2: "No export target found for '<text>'.", or
// for a node of a type outside `allowedTypes` "Export target '<text>' must be one of: <type names sorted and
// joined by ", ">.".
NodeID resolveExportNode(const std::string& text, const DesignDocument& document,
                         const std::optional<std::set<NodeType>>& allowedTypes);

// The file name, without extension, of an export written into a folder: the name of the scope's node (its
// id when no node has it; "export" for an empty node list), lower-cased, with every Unicode scalar that is
// not a letter, mark, digit, "-" or "_" replaced by one "-". A result of nothing but dashes is "export";
// otherwise leading and trailing dashes stay ("Café Menu!" gives "café-menu-").
std::string exportBaseName(const ZentikExportScope& scope, const DesignDocument& document);

} // namespace zentik::cli

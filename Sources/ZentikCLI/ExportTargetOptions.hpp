#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignDocument/NodeType.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "ZentikCLI/Options.hpp"

#include <optional>
#include <set>
#include <string>

namespace zentik::cli {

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

} // namespace zentik::cli

/*
 * Decides which node or page an export is about. exportScope tries the page option, then the node
 * option, then a document's single page, and resolveExportNode turns a typed text into a node id
 * for the first two. A choice that cannot be made ends in a usage error that names the text or
 * lists the pages.
 */
#include "ZentikCLI/ExportTargetOptions.hpp"

#include "DesignExporting/ExportTargets.hpp"
#include "DesignExporting/ZentikExportError.hpp"
#include "Platform/EnumText.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zentik::cli {

namespace {

std::string allowedTypeList(const std::set<NodeType>& allowedTypes) {
    std::vector<std::string_view> names;
    for (const NodeType type : allowedTypes) {
        names.push_back(toText(type));
    }
    // The set comes in enum order, so sorting by name keeps the message alphabetical however the
    // enum is arranged.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string_view name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

std::string availablePages(const DesignDocument& document) {
    std::string list;
    for (const NodeID& id : document.pages) {
        // A listed id without a node has no name to show and is left out.
        if (const DesignNode* page = document.find(id)) {
            list += (list.empty() ? "" : ", ") + id.rawValue() + " \"" + page->name + "\"";
        }
    }
    return list;
}

} // namespace

NodeID resolveExportNode(const std::string& text, const DesignDocument& document,
                         const std::optional<std::set<NodeType>>& allowedTypes) {
    NodeID id;
    try {
        // The exporter's own lookup, so the command and the exporter always agree on the node.
        id = resolvedExportTarget(document, NodeID(text));
    } catch (const ZentikExportError&) {
        throw CLIError("No export target found for '" + text + "'.", exitCodeUsage);
    }
    // The lookup above has already found this id in the same document, which is why the node is
    // read without a null check.
    if (allowedTypes && !allowedTypes->contains(document.find(id)->type)) {
        throw CLIError("Export target '" + text + "' must be one of: " + allowedTypeList(*allowedTypes) + ".",
                       exitCodeUsage);
    }
    return id;
}

ZentikExportScope exportScope(const CLIOptions& options, const DesignDocument& document) {
    if (const auto page = options.find("page"); page != options.end()) {
        return ZentikExportScope::page(resolveExportNode(page->second, document, std::set{NodeType::page}));
    }
    if (const auto node = options.find("node"); node != options.end()) {
        return ZentikExportScope::node(resolveExportNode(node->second, document, std::nullopt));
    }
    // Counts the listed ids, so a document without pages fails below just as one with several
    // does, with nothing after the colon.
    if (document.pages.size() == 1) {
        return ZentikExportScope::page(document.pages.front());
    }
    throw CLIError("Export needs --page or --node for multipage documents. Available pages: " +
                       availablePages(document),
                   exitCodeUsage);
}

} // namespace zentik::cli

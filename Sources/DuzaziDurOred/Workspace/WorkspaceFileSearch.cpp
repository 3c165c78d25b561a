/*
 * Narrows a tree of workspace items to what a typed query matches, returning a new tree and
 * leaving the input as it was. The query is brought to its search form once, and names and paths
 * go through the same conversion before comparison.
 */
#include "DuzaziDurOred/Workspace/WorkspaceFileSearch.hpp"

#include "Platform/LetterCase.hpp"
#include "Platform/Text.hpp"

#include <string>

namespace zentik {

namespace {

bool matches(const ZentikWorkspaceFileItem& item, const std::string& needle) {
    return searchForm(item.name).find(needle) != std::string::npos ||
           searchForm(item.relativePath).find(needle) != std::string::npos;
}

// Recursion depth is the tree's depth, which path length limits to a few thousand levels.
std::vector<ZentikWorkspaceFileItem> filtered(const std::vector<ZentikWorkspaceFileItem>& items,
                                              const std::string& needle) {
    std::vector<ZentikWorkspaceFileItem> kept;
    for (const ZentikWorkspaceFileItem& item : items) {
        if (matches(item, needle)) {
            kept.push_back(item);
            // The copy already brings every child along. Falling through would search them too and
            // could add the item twice.
            continue;
        }
        std::vector<ZentikWorkspaceFileItem> children = filtered(item.children, needle);
        if (!children.empty()) {
            // Rebuilt rather than copied, so that a folder "Assets" kept for "logo" holds
            // "logo.png" but not "photo.png".
            kept.push_back(
                ZentikWorkspaceFileItem{item.name, item.relativePath, item.kind, std::move(children)});
        }
    }
    return kept;
}

} // namespace

std::vector<ZentikWorkspaceFileItem>
ZentikWorkspaceFileSearch::filter(const std::vector<ZentikWorkspaceFileItem>& items, std::string_view query) {
    const std::string trimmedQuery = trimmed(query);
    if (trimmedQuery.empty()) {
        return items;
    }
    return filtered(items, searchForm(trimmedQuery));
}

} // namespace zentik

/*
 * Narrows the recent items to those that match a typed query. Query and item texts pass through
 * the same searchForm, so the plain substring test compares like with like.
 */
#include "DuzaziDurOred/Workspace/ZentikRecentSearch.hpp"

#include "Platform/LetterCase.hpp"
#include "Platform/Text.hpp"

#include <string>

namespace zentik {

namespace {

bool contains(std::string_view text, const std::string& needle) {
    return searchForm(text).find(needle) != std::string::npos;
}

} // namespace

std::vector<ZentikRecentItem> ZentikRecentSearch::filter(const std::vector<ZentikRecentItem>& items,
                                                         std::string_view query) {
    const std::string needle = searchForm(trimmed(query));
    if (needle.empty()) {
        return items;
    }
    std::vector<ZentikRecentItem> kept;
    for (const ZentikRecentItem& item : items) {
        // The texts are tested one by one, so a match cannot span title and subtitle.
        if (contains(item.title, needle) || contains(item.subtitle, needle) ||
            contains(item.url.native(), needle)) {
            kept.push_back(item);
        }
    }
    return kept;
}

} // namespace zentik

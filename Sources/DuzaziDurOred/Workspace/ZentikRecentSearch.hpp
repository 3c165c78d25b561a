#pragma once

#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <string_view>
#include <vector>

namespace zentik {

// The welcome window's filter over the recent items.
struct ZentikRecentSearch {
    // The query trimmed and lower-cased; when nothing is left, the items unchanged. Otherwise the items whose
    // title, subtitle or location, lower-cased, contains it, in their order.
    static std::vector<ZentikRecentItem> filter(const std::vector<ZentikRecentItem>& items,
                                                std::string_view query);
};

} // namespace zentik

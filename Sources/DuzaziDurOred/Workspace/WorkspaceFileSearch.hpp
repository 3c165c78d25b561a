#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"

#include <string_view>
#include <vector>

namespace zentik {

// The Files tab's filter over the workspace tree.
struct ZentikWorkspaceFileSearch {
    // The query trimmed; when nothing is left, the items unchanged. Otherwise an item whose name or relative
    // path contains the query (letter case ignored, canonically equivalent spellings alike) is kept whole
    // with all of its children; another item is kept only when some descendant matches, holding just the
    // matching branches. Input order is kept.
    static std::vector<ZentikWorkspaceFileItem> filter(const std::vector<ZentikWorkspaceFileItem>& items,
                                                       std::string_view query);
};

} // namespace zentik

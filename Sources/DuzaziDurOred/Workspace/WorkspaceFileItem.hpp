#pragma once

#include "Platform/EnumText.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

enum class ZentikWorkspaceFileKind { folder, zentik, image, other };

template <> struct EnumTexts<ZentikWorkspaceFileKind> {
    static constexpr std::array<std::string_view, 4> texts{"folder", "zentik", "image", "other"};
};

// One entry of the workspace's file tree. A folder holds its entries in tree order; a file holds none.
struct ZentikWorkspaceFileItem {
    std::string name;         // last path component, extension included
    std::string relativePath; // below the workspace root, segments joined by "/", no leading "/"
    ZentikWorkspaceFileKind kind = ZentikWorkspaceFileKind::other;
    std::vector<ZentikWorkspaceFileItem> children;

    const std::string& id() const noexcept { return relativePath.empty() ? name : relativePath; }

    bool operator==(const ZentikWorkspaceFileItem&) const = default;
};

} // namespace zentik

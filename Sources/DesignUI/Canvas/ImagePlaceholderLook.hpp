#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <string>
#include <string_view>

namespace zentik {

// What an image that cannot be shown looks like: the box filled, the symbol centred, a 1-point outline.
struct ImagePlaceholderLook {
    static constexpr std::string_view fill = "#E2E8F0";
    static constexpr std::string_view symbolName = "photo";
    static constexpr int symbolSize = 28;
    static constexpr std::string_view symbolTint = "#64748B";
    static constexpr std::string_view outline = "#CBD5E1";
};

// What assistive technology reads for the placeholder of the asset.
inline std::string imagePlaceholderLabel(const AssetID& assetId) {
    return "Image asset " + assetId.rawValue();
}

} // namespace zentik

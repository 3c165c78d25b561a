#include "DesignUI/Canvas/DesignColor.hpp"

#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace zentik {

namespace {

double component(std::uint64_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

} // namespace

std::optional<SRGBColor> designColor(const ColorValue& color) {
    const std::string text = trimmed(color.rawValue());
    if (!text.starts_with('#')) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(text).substr(1);
    if (rest.size() != 6 && rest.size() != 8) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> value = parseHexUInt64(rest);
    if (!value) {
        return std::nullopt;
    }
    if (rest.size() == 6) {
        return SRGBColor{component(*value, 16), component(*value, 8), component(*value, 0), 1};
    }
    return SRGBColor{component(*value, 24), component(*value, 16), component(*value, 8),
                     component(*value, 0)};
}

} // namespace zentik

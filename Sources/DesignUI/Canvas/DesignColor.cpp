#include "DesignUI/Canvas/DesignColor.hpp"

#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace zentik {

namespace {

// The digits as one unsigned 64-bit number; none for an empty text, another character or an overflow.
std::optional<std::uint64_t> hexNumber(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char digit : digits) {
        const std::optional<unsigned> digitValue = hexDigitValue(digit);
        if (!digitValue || value > (std::numeric_limits<std::uint64_t>::max() >> 4)) {
            return std::nullopt;
        }
        value = value << 4 | *digitValue;
    }
    return value;
}

// A sign is read as the number reader reads one: "+" always, "-" only in front of a zero.
std::optional<std::uint64_t> signedHexNumber(std::string_view rest) {
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    const std::optional<std::uint64_t> value = hexNumber(rest);
    if (!value || (negative && *value != 0)) {
        return std::nullopt;
    }
    return value;
}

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
    const std::optional<std::uint64_t> value = signedHexNumber(rest);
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

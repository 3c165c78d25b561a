/*
 * Reads a text such as "#3366CC" into colour components by going over the trimmed rest after "#"
 * twice. One pass turns the leading hex digits into a number, the other counts graphemes to choose
 * the byte layout. The two results are not checked against each other, so the number may have
 * fewer digits than the layout has places, and the missing high ones read as zero. The helpers
 * share no state.
 */
#include "DesignExporting/ColorParsing.hpp"

#include "Platform/Text.hpp"

#include <utf8proc.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace zentik {

namespace {

std::size_t skippedWhitespace(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        utf8proc_int32_t scalar = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                             static_cast<utf8proc_ssize_t>(text.size() - offset), &scalar);
        // utf8proc reports malformed UTF-8 as a negative length, which ends the white space and
        // must not reach the offset.
        if (length <= 0 || !isWhitespaceOrNewline(static_cast<char32_t>(scalar))) {
            break;
        }
        offset += static_cast<std::size_t>(length);
    }
    return offset;
}

int hexDigitValue(char character) noexcept {
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

bool isHexDigitAt(std::string_view text, std::size_t offset) noexcept {
    return offset < text.size() && hexDigitValue(text[offset]) >= 0;
}

// The scanner's number: white space skipped, "0x" taken as a prefix only when a digit follows it (otherwise
// its "0" is the number), saturating at the largest value.
std::optional<std::uint64_t> scannedHexNumber(std::string_view text) {
    std::size_t offset = skippedWhitespace(text);
    if (offset + 1 < text.size() && text[offset] == '0' &&
        (text[offset + 1] == 'x' || text[offset + 1] == 'X') && isHexDigitAt(text, offset + 2)) {
        offset += 2;
    }
    if (!isHexDigitAt(text, offset)) {
        return std::nullopt;
    }
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (; isHexDigitAt(text, offset); ++offset) {
        const auto digit = static_cast<std::uint64_t>(hexDigitValue(text[offset]));
        // This is value * 16 + digit > largest, rearranged so that the test itself cannot
        // overflow. Once saturated the value stays at the largest, however many digits follow.
        value = value > (largest - digit) / 16 ? largest : value * 16 + digit;
    }
    return value;
}

// For 0x3366CC a shift of 16 leaves 0x33, so the result is 51 / 255 = 0.2.
double component(std::uint64_t value, int shift) noexcept {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

} // namespace

std::optional<ParsedColor> parseColor(std::string_view text) {
    const std::string trimmedText = trimmed(text);
    if (trimmedText.empty() || trimmedText.front() != '#') {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(trimmedText).substr(1);
    const std::optional<std::uint64_t> value = scannedHexNumber(rest);
    if (!value) {
        return std::nullopt;
    }
    // In "#12345G" the digits stop at G and the value is 0x12345, but six graphemes choose the
    // three-byte layout: red 0x01, green 0x23, blue 0x45.
    switch (graphemeCount(rest)) {
    case 8:
        return ParsedColor{component(*value, 24), component(*value, 16), component(*value, 8),
                           component(*value, 0)};
    case 6:
        return ParsedColor{component(*value, 16), component(*value, 8), component(*value, 0), 1.0};
    default:
        return std::nullopt;
    }
}

} // namespace zentik

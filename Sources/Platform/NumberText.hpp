#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Locale-free number texts. One module formats numbers; every other module calls these.

// The shortest text that reads back as the same double ("0.1", "1e+16", "-0", "inf", "nan").
std::string shortestText(double value);
// Shortest text with ".0" appended unless it holds ".", "e", "inf" or "nan" ("0.0", "-1.5", "nan").
// Every NaN is written "nan".
std::string shortestTextWithPoint(double value);
// An integral value in [-2^63, 2^63) as an integer text (-0 gives "0"); otherwise the shortest text.
std::string wholeOrShortestText(double value);
// The number form of SVG attributes: rounded to three decimals, halves away from zero; a whole result
// without a point ("10", "100000000000000000000"), else up to three decimals without trailing zeros;
// -0 gives "0"; "nan", "inf", "-inf".
std::string svgNumberText(double value);
std::string integerText(std::int64_t value);

// The whole text as a double: optional sign, decimal or hexadecimal ("0x1p3") forms, "inf", "infinity",
// "nan" in any letter case. Leading white space or a tail fails.
std::optional<double> parseDouble(std::string_view text);
// The whole text as one finite decimal: an optional sign, digits with at most one "." (at least one digit),
// then optionally "e" or "E", an optional sign and digits. No white space, hexadecimal, "inf" or "nan"; none
// for a value beyond the double range ("1e400"), while one too small for it reads as zero.
std::optional<double> parseFiniteDecimal(std::string_view text);
// The whole text as a 64-bit signed integer with an optional sign.
std::optional<std::int64_t> parseInt64(std::string_view text);
// The whole text as an unsigned 64-bit hexadecimal number: an optional sign, then digits of either letter
// case and nothing else (no "0x", no white space). "-" is taken in front of a zero value only; none on
// overflow.
std::optional<std::uint64_t> parseHexUInt64(std::string_view text);

// The value of one hexadecimal digit, either letter case; none for any other byte.
constexpr std::optional<unsigned> hexDigitValue(char digit) noexcept {
    if (digit >= '0' && digit <= '9') {
        return static_cast<unsigned>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<unsigned>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<unsigned>(digit - 'A' + 10);
    }
    return std::nullopt;
}

} // namespace zentik

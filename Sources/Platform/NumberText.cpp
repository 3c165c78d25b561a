#include "Platform/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zentik {

namespace {

// Room for the longest fixed form of a double (309 integer digits) plus sign and fraction.
using NumberBuffer = std::array<char, 400>;

std::string toCharsText(double value) {
    NumberBuffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string fixedText(double value) {
    NumberBuffer buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

bool isWhole(double value) {
    return std::isfinite(value) && std::trunc(value) == value;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool startsWithHexPrefix(std::string_view text) {
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Saturating parse of an exponent text such as "+400" or "-99999999999999999999".
std::int64_t clampedExponent(std::string_view text) {
    constexpr std::int64_t limit = std::int64_t{1} << 50;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc{} || magnitude > limit) {
        magnitude = limit;
    }
    return negative ? -magnitude : magnitude;
}

// from_chars reports a value beyond the double range without saying which side it fell on. The
// position of the leading non-zero digit plus the exponent tells: at or above 1 means too large.
bool outOfRangeTextIsLarge(std::string_view literal, bool hexadecimal) {
    const std::size_t exponentMark = literal.find_first_of(hexadecimal ? "pP" : "eE");
    const std::string_view mantissa = literal.substr(0, exponentMark);
    const std::int64_t exponent =
        exponentMark == std::string_view::npos ? 0 : clampedExponent(literal.substr(exponentMark + 1));

    std::int64_t integerDigits = 0;
    std::int64_t fractionZeros = 0;
    bool pastPoint = false;
    for (const char c : mantissa) {
        if (c == '.') {
            pastPoint = true;
        } else if (!pastPoint) {
            if (integerDigits > 0 || c != '0') {
                ++integerDigits;
            }
        } else if (integerDigits == 0 && c == '0') {
            ++fractionZeros;
        } else {
            break;
        }
    }
    const std::int64_t leadingPosition = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
    const std::int64_t digitScale = hexadecimal ? 4 : 1;
    return exponent + digitScale * leadingPosition >= 0;
}

// Parses an unsigned literal (no sign) that must fill the whole text.
std::optional<double> parseUnsignedLiteral(std::string_view text) {
    const bool hexadecimal = startsWithHexPrefix(text);
    if (hexadecimal) {
        text.remove_prefix(2);
        // from_chars would take a sign or an "inf" word after the prefix; a hex literal starts with a digit.
        if (text.empty() || !(isHexDigit(text.front()) || text.front() == '.')) {
            return std::nullopt;
        }
    } else if (text.empty() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }

    double value = 0;
    const char* const end = text.data() + text.size();
    const auto format = hexadecimal ? std::chars_format::hex : std::chars_format::general;
    const auto result = std::from_chars(text.data(), end, value, format);
    if (result.ptr != end) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // As the C library's conversion does: too large becomes infinity, too small becomes zero.
        return outOfRangeTextIsLarge(text, hexadecimal) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (result.ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
}

// Skips the digits at the front of `text`; returns how many there were.
std::size_t skipDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && isDecimalDigit(text[count])) {
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

// Sign, digits with at most one point and at least one digit, optional exponent, nothing else.
bool isDecimalLiteral(std::string_view text) {
    skipSign(text);
    std::size_t digits = skipDigits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        digits += skipDigits(text);
    }
    if (digits == 0) {
        return false;
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        skipSign(text);
        if (skipDigits(text) == 0) {
            return false;
        }
    }
    return text.empty();
}

} // namespace

std::string shortestText(double value) {
    // The sign of a NaN carries no meaning; to_chars would print "-nan" for some.
    if (std::isnan(value)) {
        return "nan";
    }
    return toCharsText(value);
}

std::string shortestTextWithPoint(double value) {
    std::string text = shortestText(value);
    const bool needsPoint = text.find_first_of(".e") == std::string::npos &&
                            text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
    if (needsPoint) {
        text += ".0";
    }
    return text;
}

std::string wholeOrShortestText(double value) {
    constexpr double lowest = -9223372036854775808.0; // -2^63, exact
    constexpr double beyond = 9223372036854775808.0;  // 2^63, exact
    if (isWhole(value) && value >= lowest && value < beyond) {
        return integerText(static_cast<std::int64_t>(value)); // -0 converts to 0
    }
    return shortestText(value);
}

std::string svgNumberText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    // From 2^43 up, neighbouring doubles lie more than a thousandth apart, so rounding to thousandths
    // keeps the value as it is; scaling by 1000 there would only add error (1e20 would become
    // 99999999999999983616).
    constexpr double coarserThanThousandths = 8796093022208.0; // 2^43
    const double rounded =
        std::fabs(value) >= coarserThanThousandths ? value : std::round(value * 1000) / 1000;
    if (std::isinf(rounded)) {
        return rounded > 0 ? "inf" : "-inf";
    }
    if (rounded == 0) {
        return "0"; // also a negative zero
    }
    // Fixed notation writes a whole value as its exact digits with no point, whatever its size.
    return fixedText(rounded);
}

std::string integerText(std::int64_t value) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> parseDouble(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::optional<double> magnitude = parseUnsignedLiteral(text);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

std::optional<double> parseFiniteDecimal(std::string_view text) {
    if (!isDecimalLiteral(text)) {
        return std::nullopt;
    }
    const std::optional<double> value = parseDouble(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc{} || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> parseHexUInt64(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 16);
    if (result.ec != std::errc{} || result.ptr != end || (negative && value != 0)) {
        return std::nullopt;
    }
    return value;
}

} // namespace zentik

/*
 * Converts doubles and 64-bit integers to a locale's text and back. Formatting a double first
 * makes plain digits with a point, then rebuilds them in the locale's style; parsing is left to
 * QLocale, with failures returned as no value.
 */
#include "DesignUI/Services/LocaleNumberText.hpp"

#include "Platform/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zentik {
namespace {

// 2^63: the first magnitude whose whole part no longer fits the locale's 64-bit integer grouping.
constexpr double wholePartLimit = 9223372036854775808.0;

// The plain fixed text of `value`, sign dropped, rounded ties-to-even on the exact binary value (QLocale
// rounds halves away from zero and would show 0.125 as "0.13").
std::string_view fixedMagnitudeText(double value, int fractionDigits, std::array<char, 64>& buffer) {
    // Below 2^63 the whole part has at most 19 digits, so with the point up to 44 fraction digits
    // fit the buffer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, fractionDigits);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

std::string_view withoutTrailingFractionZeros(std::string_view text) {
    // Without a point the zeros belong to the number itself: 100 must not become 1.
    if (text.find('.') == std::string_view::npos) {
        return text;
    }
    while (text.back() == '0') {
        text.remove_suffix(1);
    }
    if (text.back() == '.') {
        text.remove_suffix(1);
    }
    return text;
}

QString localeDigits(std::string_view digits, const QLocale& locale) {
    QString text;
    for (const char digit : digits) {
        // Digits are converted singly so that leading zeros survive: the "05" of 1.05 would shrink
        // to "5" as a number.
        text += locale.toString(digit - '0');
    }
    return text;
}

} // namespace

// For example, -1234.5 with two digits in a German locale becomes "1234.50", is trimmed to
// "1234.5", then shown as "1.234", ",5" and finally the minus in front.
QString LocaleNumberText::format(double value, int fractionDigits, const QLocale& locale) {
    if (!std::isfinite(value) || std::fabs(value) >= wholePartLimit) {
        return QString::fromStdString(shortestText(value));
    }
    std::array<char, 64> buffer{};
    const std::string_view text = withoutTrailingFractionZeros(
        fixedMagnitudeText(value, fractionDigits < 0 ? 0 : fractionDigits, buffer));
    const std::size_t point = text.find('.');
    const std::string_view wholeDigits = text.substr(0, point);
    std::uint64_t whole = 0;
    std::from_chars(wholeDigits.data(), wholeDigits.data() + wholeDigits.size(), whole);

    QString shown = locale.toString(static_cast<qulonglong>(whole));
    if (point != std::string_view::npos) {
        shown += locale.decimalPoint() + localeDigits(text.substr(point + 1), locale);
    }
    // A value that rounds to zero shows no sign: "-0" is never a useful display.
    const bool roundsToZero = whole == 0 && point == std::string_view::npos;
    // With two digits, -0.001 is trimmed to "0" and loses its sign, while -0.01 still has a point
    // and keeps it.
    if (std::signbit(value) && !roundsToZero) {
        shown.prepend(locale.negativeSign());
    }
    return shown;
}

QString LocaleNumberText::formatInt64(std::int64_t value, const QLocale& locale) {
    return locale.toString(static_cast<qlonglong>(value));
}

std::optional<double> LocaleNumberText::parseDouble(const QString& text, const QLocale& locale) {
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // Infinity and NaN are refused even where the locale reports success.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> LocaleNumberText::parseInt64(const QString& text, const QLocale& locale) {
    bool ok = false;
    const qlonglong value = locale.toLongLong(text, &ok);
    // Zero is a valid value, so only the flag tells failure, which includes a number outside the
    // 64-bit range.
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

} // namespace zentik

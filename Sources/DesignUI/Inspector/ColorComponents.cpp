/*
 * Converts between colour texts and four channels in 0...1, and edits one channel of a colour
 * text. Reading goes through readEditorColor, and its callers choose their own fallback for text
 * that does not read. Writing goes through colorValue, which rounds each channel to a byte.
 * withChannel joins the two: read, replace one channel, write.
 */
#include "DesignUI/Inspector/ColorComponents.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zentik {

namespace {

// Bit offsets of red, green, blue and alpha in the number, per layout.
constexpr std::array<int, 4> rgbaShifts{24, 16, 8, 0};
constexpr std::array<int, 3> rgbShifts{16, 8, 0};

// Takes the eight bits starting at `shift`: for 0x2563EB and shift 16 that is 0x25, or 37 / 255,
// about 0.145.
double byteAt(std::uint64_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFFU) / 255.0;
}

int channelByte(double value) {
    // Limiting before the cast keeps the result in 0...255, so it prints as exactly two
    // hexadecimal digits. 0.5 gives 127.5, which rounds to 128, or 80.
    return static_cast<int>(std::round(unitInterval(value) * 255.0));
}

} // namespace

std::optional<ColorComponents> readEditorColor(std::string_view text) {
    // `rest` is a view into this string, which therefore has to stay alive until parsing is done.
    const std::string whole = trimmed(text);
    std::string_view rest = whole;
    if (rest.starts_with('#')) {
        rest.remove_prefix(1);
    }
    // The length is checked before parsing because it alone tells the two layouts apart; the
    // three-digit short form is refused.
    if (rest.size() != 8 && rest.size() != 6) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> value = parseHexUInt64(rest);
    if (!value) {
        return std::nullopt;
    }
    if (rest.size() == 8) {
        return ColorComponents{byteAt(*value, rgbaShifts[0]), byteAt(*value, rgbaShifts[1]),
                               byteAt(*value, rgbaShifts[2]), byteAt(*value, rgbaShifts[3])};
    }
    return ColorComponents{byteAt(*value, rgbShifts[0]), byteAt(*value, rgbShifts[1]),
                           byteAt(*value, rgbShifts[2]), 1};
}

SRGBColor displayColor(const ColorValue& color) {
    const std::optional<ColorComponents> read = readEditorColor(color.rawValue());
    if (!read) {
        return SRGBColor::black(0);
    }
    return {read->red, read->green, read->blue, read->alpha};
}

ColorComponents components(const ColorValue& color) {
    return readEditorColor(color.rawValue()).value_or(ColorComponents{});
}

ColorValue colorValue(const ColorComponents& components) {
    const int red = channelByte(components.red);
    const int green = channelByte(components.green);
    const int blue = channelByte(components.blue);
    const int alpha = channelByte(components.alpha);
    // Room for the longest text: "#", eight digits and the terminating null make 10.
    std::array<char, 10> text{};
    // Compares the rounded byte, so an alpha of 0.999 (254.7, rounded to 255) also gets the short
    // form, while 0.997 becomes FE.
    if (alpha == 255) {
        std::snprintf(text.data(), text.size(), "#%02X%02X%02X", red, green, blue);
    } else {
        std::snprintf(text.data(), text.size(), "#%02X%02X%02X%02X", red, green, blue, alpha);
    }
    return ColorValue(text.data());
}

double channelValue(const ColorComponents& components, ColorChannel channel) {
    switch (channel) {
    case ColorChannel::red:
        return components.red;
    case ColorChannel::green:
        return components.green;
    case ColorChannel::blue:
        return components.blue;
    case ColorChannel::alpha:
        // Leaves the switch for the final return, so every path returns a value.
        break;
    }
    return components.alpha;
}

ColorValue withChannel(const ColorValue& color, ColorChannel channel, double value) {
    // The untouched channels survive the round trip, as a byte divided by 255 rounds back to the
    // same byte: "2563EB" with alpha 0.5 becomes "#2563EB80".
    ColorComponents changed = components(color);
    const double limited = unitInterval(value);
    switch (channel) {
    case ColorChannel::red:
        changed.red = limited;
        break;
    case ColorChannel::green:
        changed.green = limited;
        break;
    case ColorChannel::blue:
        changed.blue = limited;
        break;
    case ColorChannel::alpha:
        changed.alpha = limited;
        break;
    }
    return colorValue(changed);
}

std::optional<ColorValue> typedColorText(std::string_view text) {
    std::string kept = trimmed(text);
    if (kept.empty()) {
        return std::nullopt;
    }
    return ColorValue(std::move(kept));
}

} // namespace zentik

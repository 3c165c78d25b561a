#pragma once

#include <optional>
#include <string_view>

namespace zentik {

// A colour with components from 0 to 1, taken as sRGB without any conversion.
struct ParsedColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const ParsedColor&, const ParsedColor&) = default;
};

// Reads a colour text the way the raster export always has, leniencies included. After trimming, the text
// must start with "#". A hexadecimal number is read from the rest: leading white space is skipped, a "0x" or
// "0X" prefix is accepted, and reading stops at the first character that is not a hex digit; no digit gives
// none. Then the number of characters (grapheme clusters) of the rest decides, not the number of digits:
// 8 gives red, green, blue and alpha from the value's bytes, high to low; 6 gives red, green and blue from
// its three low bytes with alpha 1; any other count gives none. So "#12345G" is a colour and "#F00" is not.
std::optional<ParsedColor> parseColor(std::string_view text);

} // namespace zentik

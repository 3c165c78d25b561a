#pragma once

#include "DesignExporting/ColorParsing.hpp"
#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <optional>
#include <string_view>

namespace zentik {

// The channels of a colour the inspector edits, each meant to lie in 0...1: the record the exporter reads
// colours into.
using ColorComponents = ParsedColor;

enum class ColorChannel { red, green, blue, alpha };

// The inspector's reading of a colour text. Unlike the exporter's and the canvas's readers it takes the "#"
// as optional, so a typed "2563EB" already shows: trimmed, one leading "#" dropped, then one hexadecimal
// number of 6 (RRGGBB) or 8 (RRGGBBAA) characters, a sign counted. None for anything else.
std::optional<ColorComponents> readEditorColor(std::string_view text);

// What previews draw: the colour, or fully transparent where the text does not read.
SRGBColor displayColor(const ColorValue& color);

// What the sliders edit: the colour, or opaque black where the text does not read.
ColorComponents components(const ColorValue& color);

// The canonical text: "#RRGGBB" when alpha rounds to 255, else "#RRGGBBAA", upper case. Each channel is
// limited to 0...1 (NaN gives 0) and rounded half away from zero.
ColorValue colorValue(const ColorComponents& components);

double channelValue(const ColorComponents& components, ColorChannel channel);

// The colour with one channel set to `value` (limited to 0...1), written canonically; an unreadable colour
// is taken as opaque black.
ColorValue withChannel(const ColorValue& color, ColorChannel channel, double value);

// A hex field's typed text as the colour it writes: trimmed and otherwise unchecked; none when blank.
std::optional<ColorValue> typedColorText(std::string_view text);

} // namespace zentik

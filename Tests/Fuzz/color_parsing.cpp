// The raster export's colour parser on arbitrary text: it never crashes, gives a colour only for texts whose
// trimmed form starts with "#", and reads the text and its trimmed form alike.

#include "DesignExporting/ColorParsing.hpp"
#include "FuzzFinding.hpp"
#include "Platform/Text.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool inUnitRange(double component) {
    return component >= 0 && component <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zentik;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<ParsedColor> color = parseColor(text);
    const std::string trimmedText = trimmed(text);

    if (color && !trimmedText.starts_with('#')) {
        test_support::finding("a colour from a text whose trimmed form does not start with '#'");
    }
    if (color && !(inUnitRange(color->red) && inUnitRange(color->green) && inUnitRange(color->blue) &&
                   inUnitRange(color->alpha))) {
        test_support::finding("a colour component outside 0 to 1");
    }
    if (parseColor(trimmedText) != color) {
        test_support::finding("the trimmed text reads differently");
    }
    return 0;
}

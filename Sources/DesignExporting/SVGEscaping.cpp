#include "DesignExporting/SVGEscaping.hpp"

#include <utf8proc.h>

#include <cstddef>

namespace zentik {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// Tab, line feed and carriage return are the only control characters XML 1.0 allows.
bool isForbiddenInXML(char32_t scalar) noexcept {
    if (scalar < 0x20) {
        return scalar != 0x09 && scalar != 0x0A && scalar != 0x0D;
    }
    return scalar == 0xFFFE || scalar == 0xFFFF;
}

void appendASCII(std::string& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '"':
        out += "&quot;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    default:
        if (isForbiddenInXML(static_cast<unsigned char>(c))) {
            out += replacementCharacter;
        } else {
            out += c;
        }
    }
}

} // namespace

// One pass gives what the four replacements in turn would: "&" is handled before the others add any.
void appendSVGEscaped(std::string& out, std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            appendASCII(out, text[index]);
            ++index;
            continue;
        }
        utf8proc_int32_t scalar = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + index),
                             static_cast<utf8proc_ssize_t>(text.size() - index), &scalar);
        if (length <= 0) {
            // Invalid UTF-8: one replacement per byte that starts no valid sequence.
            out += replacementCharacter;
            ++index;
            continue;
        }
        const auto count = static_cast<std::size_t>(length);
        if (isForbiddenInXML(static_cast<char32_t>(scalar))) {
            out += replacementCharacter;
        } else {
            out.append(text.substr(index, count));
        }
        index += count;
    }
}

std::string svgEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendSVGEscaped(out, text);
    return out;
}

} // namespace zentik

#include "DesignExporting/SVGEscaping.hpp"

#include <utf8proc.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

void appendPiece(std::string& out, std::string_view piece) {
    out += piece;
}
void appendPiece(std::vector<std::uint8_t>& out, std::string_view piece) {
    out.insert(out.end(), piece.begin(), piece.end());
}

// An ASCII character that is not plain: one of the four escaped ones or a control XML forbids.
template <class Output> void appendEscapedASCII(Output& out, char c) {
    switch (c) {
    case '&':
        appendPiece(out, "&amp;");
        break;
    case '"':
        appendPiece(out, "&quot;");
        break;
    case '<':
        appendPiece(out, "&lt;");
        break;
    case '>':
        appendPiece(out, "&gt;");
        break;
    default:
        appendPiece(out, replacementCharacter);
    }
}

// Written as it is: printable ASCII other than the four escaped characters, and the allowed controls.
bool isPlainASCII(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || c == '&' || c == '"' || c == '<' || c == '>') {
        return false;
    }
    return !isForbiddenInXML(byte);
}

// One pass gives what the four replacements in turn would: "&" is handled before the others add any.
template <class Output> void appendEscaped(Output& out, std::string_view text) {
    std::size_t index = 0;
    while (index < text.size()) {
        // Most of a text needs nothing; such runs are copied whole.
        const std::size_t runStart = index;
        while (index < text.size() && isPlainASCII(text[index])) {
            ++index;
        }
        appendPiece(out, text.substr(runStart, index - runStart));
        if (index == text.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x80) {
            appendEscapedASCII(out, text[index]);
            ++index;
            continue;
        }
        utf8proc_int32_t scalar = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + index),
                             static_cast<utf8proc_ssize_t>(text.size() - index), &scalar);
        if (length <= 0) {
            // Invalid UTF-8: one replacement per byte that starts no valid sequence.
            appendPiece(out, replacementCharacter);
            ++index;
            continue;
        }
        const auto count = static_cast<std::size_t>(length);
        if (isForbiddenInXML(static_cast<char32_t>(scalar))) {
            appendPiece(out, replacementCharacter);
        } else {
            appendPiece(out, text.substr(index, count));
        }
        index += count;
    }
}

} // namespace

void appendSVGEscaped(std::string& out, std::string_view text) {
    appendEscaped(out, text);
}

void appendSVGEscaped(std::vector<std::uint8_t>& out, std::string_view text) {
    appendEscaped(out, text);
}

std::string svgEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendSVGEscaped(out, text);
    return out;
}

} // namespace zentik

// SVG escaping on arbitrary bytes: the output is valid UTF-8 that XML accepts as attribute value or content
// (no forbidden character, no bare <, > or ", every & starting one of the four references), and unescaping
// it gives the input with each forbidden character, and each byte that starts no valid sequence, replaced
// by U+FFFD.

#include "DesignExporting/SVGEscaping.hpp"
#include "FuzzFinding.hpp"
#include "Platform/Text.hpp"

#include <utf8proc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

constexpr std::array<std::pair<std::string_view, char>, 4> references{
    {{"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}}};

struct Scalar {
    char32_t value;
    std::size_t length;
};

// The scalar at `offset`; none for a byte that starts no valid UTF-8 sequence.
std::optional<Scalar> scalarAt(std::string_view text, std::size_t offset) {
    utf8proc_int32_t value = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                         static_cast<utf8proc_ssize_t>(text.size() - offset), &value);
    if (length <= 0) {
        return std::nullopt;
    }
    return Scalar{static_cast<char32_t>(value), static_cast<std::size_t>(length)};
}

// XML 1.0's Char production.
bool isXMLCharacter(char32_t scalar) {
    return scalar == 0x09 || scalar == 0x0A || scalar == 0x0D || (scalar >= 0x20 && scalar <= 0xD7FF) ||
           (scalar >= 0xE000 && scalar <= 0xFFFD) || (scalar >= 0x10000 && scalar <= 0x10FFFF);
}

// The text an XML parser reads back; a stray "&" is a finding.
std::string unescaped(std::string_view escaped) {
    std::string out;
    for (std::size_t offset = 0; offset < escaped.size();) {
        if (escaped[offset] != '&') {
            out += escaped[offset++];
            continue;
        }
        bool matched = false;
        for (const auto& [reference, character] : references) {
            if (escaped.substr(offset).starts_with(reference)) {
                out += character;
                offset += reference.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            zentik::test_support::finding("a stray '&' in the output");
        }
    }
    return out;
}

void checkWellFormed(std::string_view escaped) {
    if (!zentik::isValidUTF8(escaped)) {
        zentik::test_support::finding("the output is not valid UTF-8");
    }
    for (std::size_t offset = 0; offset < escaped.size();) {
        const std::optional<Scalar> scalar = scalarAt(escaped, offset);
        if (!scalar || !isXMLCharacter(scalar->value)) {
            zentik::test_support::finding("the output holds a character XML forbids");
        }
        if (scalar->value == '<' || scalar->value == '>' || scalar->value == '"') {
            zentik::test_support::finding("the output holds a bare <, > or \"");
        }
        offset += scalar->length;
    }
}

// The input as the output must read back: every allowed character kept, everything else one U+FFFD.
void checkReadsBackAsInput(std::string_view input, std::string_view readBack) {
    std::size_t at = 0;
    for (std::size_t offset = 0; offset < input.size();) {
        const std::optional<Scalar> scalar = scalarAt(input, offset);
        const std::size_t length = scalar ? scalar->length : 1;
        const std::string_view expected =
            scalar && isXMLCharacter(scalar->value) ? input.substr(offset, length) : replacement;
        if (readBack.substr(at, expected.size()) != expected) {
            zentik::test_support::finding("unescaping does not give the input back");
        }
        at += expected.size();
        offset += length;
    }
    if (at != readBack.size()) {
        zentik::test_support::finding("unescaping gives more than the input");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string escaped = zentik::svgEscaped(input);
    checkWellFormed(escaped);
    checkReadsBackAsInput(input, unescaped(escaped));

    std::string appended = "prefix";
    zentik::appendSVGEscaped(appended, input);
    if (appended != "prefix" + escaped) {
        zentik::test_support::finding("appending differs from escaping");
    }
    return 0;
}

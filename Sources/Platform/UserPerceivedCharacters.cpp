/*
 * Splits UTF-8 text into grapheme clusters or single scalars and classes scalars by Unicode
 * general category, leaving decoding, break rules and category lookup to utf8proc. Both splitters
 * walk the text by byte offset through scalarAt, which reports a length of at least 1, so the walk
 * also ends on malformed input.
 */
#include "Platform/UserPerceivedCharacters.hpp"

#include <utf8proc.h>

namespace zentik {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Scalar {
    char32_t value;
    std::size_t length;
};

Scalar scalarAt(std::string_view text, std::size_t offset) noexcept {
    utf8proc_int32_t value = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                         static_cast<utf8proc_ssize_t>(text.size() - offset), &value);
    if (length <= 0) {
        // A length of one byte lets decoding resume at the very next byte: 0xC3 followed by "a"
        // gives U+FFFD, then "a".
        return {kReplacementCharacter, 1};
    }
    return {static_cast<char32_t>(value), static_cast<std::size_t>(length)};
}

} // namespace

std::vector<UserPerceivedCharacter> userPerceivedCharacters(std::string_view text) {
    std::vector<UserPerceivedCharacter> characters;
    // Carried from pair to pair, because some break rules look further back than two scalars, as
    // with flags built from regional indicators.
    utf8proc_int32_t breakState = 0;
    std::size_t start = 0;
    char32_t first = 0;
    char32_t previous = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Scalar scalar = scalarAt(text, offset);
        const auto current = static_cast<utf8proc_int32_t>(scalar.value);
        if (offset == 0) {
            first = scalar.value;
        } else if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous), current,
                                                    &breakState)) {
            // The cluster ends before the current scalar: in "e", U+0301, "x" the break comes at
            // offset 3, giving bytes 0 to 2 with "e" as first scalar.
            characters.push_back({text.substr(start, offset - start), first});
            start = offset;
            first = scalar.value;
        }
        previous = scalar.value;
        offset += scalar.length;
    }
    // No later scalar closes the last cluster, so it is added here; empty text yields no clusters.
    if (!text.empty()) {
        characters.push_back({text.substr(start), first});
    }
    return characters;
}

bool isLetterOrNumber(char32_t scalar) noexcept {
    if (scalar > 0x10FFFF) {
        return false;
    }
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(scalar))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return true;
    default:
        return false;
    }
}

bool isLetterMarkOrNumber(char32_t scalar) noexcept {
    if (isLetterOrNumber(scalar)) {
        return true;
    }
    // A false result above does not tell a mark from an out-of-range value, so the bound is tested
    // again.
    if (scalar > 0x10FFFF) {
        return false;
    }
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(scalar))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return true;
    default:
        return false;
    }
}

// No grouping happens here: "e" followed by U+0301 gives two entries, of one and two bytes.
std::vector<UnicodeScalar> unicodeScalars(std::string_view text) {
    std::vector<UnicodeScalar> scalars;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Scalar scalar = scalarAt(text, offset);
        scalars.push_back({text.substr(offset, scalar.length), scalar.value});
        offset += scalar.length;
    }
    return scalars;
}

} // namespace zentik

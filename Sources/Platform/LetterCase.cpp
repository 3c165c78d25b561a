/*
 * Lower-cases and case-folds UTF-8 text through utf8proc, independent of locale. Both mappings
 * first test for pure ASCII, where a byte-by-byte pass gives the same answer without decoding. The
 * two treat malformed input differently: lowering decodes scalar by scalar and carries on past a
 * bad byte, while folding falls back to ASCII lowering for the whole text.
 */
#include "Platform/LetterCase.hpp"

#include "Platform/Text.hpp"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace zentik {

namespace {

bool isASCII(std::string_view text) noexcept {
    for (char byte : text) {
        // Plain char may be signed, and then a byte from 0x80 up is negative and would pass as
        // ASCII without the cast.
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return false;
        }
    }
    return true;
}

char asciiLowered(char byte) noexcept {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : byte;
}

std::string asciiLowercased(std::string_view text) {
    std::string result(text);
    for (char& byte : result) {
        byte = asciiLowered(byte);
    }
    return result;
}

void appendScalar(std::string& output, utf8proc_int32_t scalar) {
    utf8proc_uint8_t buffer[4];
    const utf8proc_ssize_t length = utf8proc_encode_char(scalar, buffer);
    output.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

} // namespace

std::string lowercased(std::string_view text) {
    if (isASCII(text)) {
        return asciiLowercased(text);
    }
    std::string result;
    // Only a first guess: U+0130 takes two bytes and becomes three, so the result may outgrow it.
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t offset = 0;
    while (offset < text.size()) {
        utf8proc_int32_t scalar = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + offset, static_cast<utf8proc_ssize_t>(text.size() - offset), &scalar);
        // A malformed sequence consumes exactly one byte, which keeps the loop moving and lets
        // decoding resume at the next byte.
        if (length <= 0) {
            result.push_back(asciiLowered(text[offset]));
            ++offset;
            continue;
        }
        if (scalar == 0x0130) {
            // LATIN CAPITAL LETTER I WITH DOT ABOVE has no one-scalar lower case.
            result.append("i\xCC\x87");
        } else {
            appendScalar(result, utf8proc_tolower(scalar));
        }
        // Advances by the bytes read, which may differ in number from the bytes written.
        offset += static_cast<std::size_t>(length);
    }
    return result;
}

std::string caseFolded(std::string_view text) {
    if (isASCII(text)) {
        return asciiLowercased(text);
    }
    utf8proc_uint8_t* folded = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
        &folded, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) {
        return asciiLowercased(text);
    }
    // utf8proc_map allocates with malloc, so the buffer needs free; the owner releases it even if
    // building the string throws.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(folded, &std::free);
    return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

// Normalising runs last so that a combining mark added by lowering passes through it too.
std::string searchForm(std::string_view text) {
    return canonicalForm(lowercased(text));
}

} // namespace zentik

#include "Platform/Text.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zentik {

namespace {

// SipHash-2-4

constexpr std::uint64_t rotateLeft(std::uint64_t value, int bits) noexcept {
    return (value << bits) | (value >> (64 - bits));
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    constexpr void round() noexcept {
        v0 += v1;
        v1 = rotateLeft(v1, 13);
        v1 ^= v0;
        v0 = rotateLeft(v0, 32);
        v2 += v3;
        v3 = rotateLeft(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotateLeft(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotateLeft(v1, 17);
        v1 ^= v2;
        v2 = rotateLeft(v2, 32);
    }

    constexpr void absorb(std::uint64_t block) noexcept {
        v3 ^= block;
        round();
        round();
        v0 ^= block;
    }
};

// Bytes are read little-endian one at a time, so the value is the same on every machine.
constexpr std::uint64_t loadLittleEndian(std::string_view bytes, std::size_t offset,
                                         std::size_t count) noexcept {
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[offset + index])) << (8 * index);
    }
    return value;
}

constexpr std::uint64_t sipHash(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept {
    SipState state{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                   k1 ^ 0x7465646279746573ULL};
    const std::size_t wholeBlocksEnd = bytes.size() - bytes.size() % 8;
    for (std::size_t offset = 0; offset < wholeBlocksEnd; offset += 8) {
        state.absorb(loadLittleEndian(bytes, offset, 8));
    }
    const std::uint64_t lengthByte = static_cast<std::uint64_t>(bytes.size() & 0xff) << 56;
    state.absorb(lengthByte | loadLittleEndian(bytes, wholeBlocksEnd, bytes.size() - wholeBlocksEnd));
    state.v2 ^= 0xff;
    for (int finalRound = 0; finalRound < 4; ++finalRound) {
        state.round();
    }
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

// Fixed, so hashed tables iterate in the same order in every run; changing it reorders such tables.
constexpr std::uint64_t kStableHashKey0 = 0x9e3779b97f4a7c15ULL;
constexpr std::uint64_t kStableHashKey1 = 0xc2b2ae3d27d4eb4fULL;

constexpr std::uint64_t kEmptyTextHash = sipHash({}, kStableHashKey0, kStableHashKey1);

// UTF-8 scalars

struct DecodedScalar {
    char32_t value;
    std::size_t length;
};

// The scalar starting at `offset`, or none when the bytes there are not well-formed UTF-8 (overlong forms,
// surrogates and values past U+10FFFF included).
std::optional<DecodedScalar> decodeScalar(std::string_view text, std::size_t offset) noexcept {
    utf8proc_int32_t scalar = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                         static_cast<utf8proc_ssize_t>(text.size() - offset), &scalar);
    if (length <= 0) {
        return std::nullopt;
    }
    return DecodedScalar{static_cast<char32_t>(scalar), static_cast<std::size_t>(length)};
}

bool isContinuationByte(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The scalar ending exactly at `end`, starting no earlier than `begin`; none when those bytes are not one
// well-formed scalar.
std::optional<DecodedScalar> decodeScalarBefore(std::string_view text, std::size_t begin,
                                                std::size_t end) noexcept {
    constexpr std::size_t kLongestScalar = 4;
    std::size_t start = end - 1;
    while (start > begin && end - start < kLongestScalar && isContinuationByte(text[start])) {
        --start;
    }
    auto scalar = decodeScalar(text.substr(0, end), start);
    if (!scalar || start + scalar->length != end) {
        return std::nullopt;
    }
    return scalar;
}

bool isAscii(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Trimming stops at the first byte that is not a well-formed white-space scalar, so invalid bytes are kept.
std::string_view trimmedView(std::string_view text) noexcept {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto scalar = decodeScalar(text, begin);
        if (!scalar || !isWhitespaceOrNewline(scalar->value)) {
            break;
        }
        begin += scalar->length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const auto scalar = decodeScalarBefore(text, begin, end);
        if (!scalar || !isWhitespaceOrNewline(scalar->value)) {
            break;
        }
        end -= scalar->length;
    }
    return text.substr(begin, end - begin);
}

struct FreeDeleter {
    void operator()(void* pointer) const noexcept { std::free(pointer); }
};

} // namespace

// Hashing

std::uint64_t sipHash24(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept {
    return sipHash(bytes, k0, k1);
}

std::uint64_t stableHash(std::string_view bytes) noexcept {
    return sipHash(bytes, kStableHashKey0, kStableHashKey1);
}

// Canonical text

CanonicalText::CanonicalText(std::string raw) : raw_(std::move(raw)) {
    // Pure ASCII is its own NFC form; otherwise keep a second copy only when composing changed the bytes.
    if (!isAscii(raw_)) {
        std::string composed = canonicalForm(raw_);
        if (composed != raw_) {
            composed_ = std::make_shared<const std::string>(std::move(composed));
        }
    }
    hash_ = stableHash(canonical());
}

std::uint64_t CanonicalText::emptyHash() noexcept {
    return kEmptyTextHash;
}

std::string canonicalForm(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    utf8proc_uint8_t* composed = nullptr;
    const auto length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                     static_cast<utf8proc_ssize_t>(text.size()), &composed,
                                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owner(composed);
    if (length == UTF8PROC_ERROR_NOMEM) {
        throw std::bad_alloc();
    }
    if (length == UTF8PROC_ERROR_OVERFLOW) {
        throw std::length_error("text too long to normalise");
    }
    if (length < 0) {
        return std::string(text); // invalid UTF-8: compared by its raw bytes
    }
    return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

bool isValidUTF8(std::string_view text) noexcept {
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const auto scalar = decodeScalar(text, offset);
        if (!scalar) {
            return false;
        }
        offset += scalar->length;
    }
    return true;
}

std::string replacingInvalidUTF8(std::string_view text) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD"; // U+FFFD
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto scalar = decodeScalar(text, offset);
        if (scalar) {
            repaired.append(text.substr(offset, scalar->length));
            offset += scalar->length;
        } else {
            repaired.append(replacement);
            ++offset;
        }
    }
    return repaired;
}

// White space and trimming

bool isWhitespaceOrNewline(char32_t scalar) noexcept {
    // U+0085 (NEXT LINE) is a line break but utf8proc files it as Cc, so it is named here.
    if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85) {
        return true;
    }
    if (scalar > 0x10FFFF) {
        return false;
    }
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(scalar))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return true;
    default:
        return false;
    }
}

std::string trimmed(std::string_view text) {
    return std::string(trimmedView(text));
}

bool isBlank(std::string_view text) {
    return trimmedView(text).empty();
}

// Grapheme clusters

std::size_t graphemeCount(std::string_view text) {
    if (std::all_of(text.begin(), text.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        // Nothing in ASCII extends or joins a cluster: each character is one, but a line feed after a
        // carriage return. Layout counts every text of a document, so this common case skips the decoder.
        std::size_t crlf = 0;
        for (std::size_t index = 1; index < text.size(); ++index) {
            crlf += text[index - 1] == '\r' && text[index] == '\n' ? 1 : 0;
        }
        return text.size() - crlf;
    }
    // Each byte of an ill-formed sequence stands for one U+FFFD, as a decoding reader would show it.
    constexpr char32_t kReplacement = 0xFFFD;
    std::size_t count = 0;
    utf8proc_int32_t breakState = 0;
    std::optional<utf8proc_int32_t> previous;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto decoded = decodeScalar(text, offset);
        const auto scalar = static_cast<utf8proc_int32_t>(decoded ? decoded->value : kReplacement);
        offset += decoded ? decoded->length : 1;
        if (!previous || utf8proc_grapheme_break_stateful(*previous, scalar, &breakState)) {
            ++count;
        }
        previous = scalar;
    }
    return count;
}

} // namespace zentik

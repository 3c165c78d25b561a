/*
 * Converts between bytes and Base64 text, three bytes to four symbols at a time. Both directions
 * pack a 24-bit group with the first byte or symbol in the highest bits, and both rest on one
 * alphabet string: encoding indexes it, decoding uses a table built from it at compile time.
 * Decoding stops at the first group that breaks a rule, so a caller gets the complete bytes or
 * none.
 */
#include "Platform/Base64.hpp"

#include <algorithm>
#include <array>

namespace zentik {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
// Sextets run from 0 to 63, so -1 cannot clash with one. "=" maps to it too, which is how padding
// in the wrong place gets rejected.
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t index = 0; index < kAlphabet.size(); ++index) {
        table[static_cast<unsigned char>(kAlphabet[index])] = static_cast<std::int8_t>(index);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

int sextetOf(char symbol) noexcept {
    // Where char is signed, a symbol above 0x7F is negative; the cast keeps it from indexing
    // before the table.
    return kDecodeTable[static_cast<unsigned char>(symbol)];
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t offset = 0; offset < bytes.size(); offset += 3) {
        const std::size_t byteCount = std::min<std::size_t>(3, bytes.size() - offset);
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < byteCount; ++index) {
            group |= std::uint32_t{bytes[offset + index]} << (16 - 8 * index);
        }
        // n bytes need n + 1 symbols: the single byte 0x4D makes the group 0x4D0000, whose sextets
        // 19 and 16 give "TQ", then "==" follows.
        for (std::size_t index = 0; index <= byteCount; ++index) {
            text += kAlphabet[(group >> (18 - 6 * index)) & 0x3F];
        }
        text.append(3 - byteCount, kPadding);
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to none.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t offset = 0; offset < text.size(); offset += 4) {
        const bool lastGroup = offset + 4 == text.size();
        // Padding may stand only in the last group, as "xx==" or "xxx=".
        const std::size_t padding = !lastGroup                     ? 0
                                    : text[offset + 3] != kPadding ? 0
                                    : text[offset + 2] != kPadding ? 1
                                                                   : 2;
        const std::size_t symbols = 4 - padding;
        std::uint32_t group = 0;
        for (std::size_t index = 0; index < symbols; ++index) {
            const int sextet = sextetOf(text[offset + index]);
            if (sextet == kNotInAlphabet) {
                return std::nullopt;
            }
            group |= static_cast<std::uint32_t>(sextet) << (18 - 6 * index);
        }
        const std::size_t byteCount = symbols - 1;
        // The bits past the last whole byte must be zero, so each byte string has exactly one encoding.
        const std::uint32_t unusedBits = group & ((std::uint32_t{1} << (24 - 8 * byteCount)) - 1);
        // "TQ==" passes, but "TR==" has second sextet 17, which leaves bit 0x1000 set below the
        // only byte.
        if (unusedBits != 0) {
            return std::nullopt;
        }
        for (std::size_t index = 0; index < byteCount; ++index) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * index)));
        }
    }
    return bytes;
}

} // namespace zentik

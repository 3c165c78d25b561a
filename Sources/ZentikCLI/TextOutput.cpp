/*
 * Rewrites control characters as visible escapes in one pass over the bytes, without decoding
 * UTF-8 in full. shownPath feeds a path's native bytes through shownText.
 */
#include "ZentikCLI/TextOutput.hpp"

#include <cstddef>
#include <cstdint>

namespace zentik::cli {

namespace {

constexpr unsigned char firstByteOfC1Controls = 0xC2; // U+0080 to U+009F are C2 80 to C2 9F in UTF-8

bool isC0ControlOrDelete(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool isC1ControlTail(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

// Digits are taken from the lowest up and put in front, without padding: 27 gives B, then 1, so
// "1B"; 10 gives "A". The loop runs at least once, so 0 gives "0".
std::string escapedScalar(std::uint32_t scalar) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[scalar % 16]);
        scalar /= 16;
    } while (scalar != 0);
    return "\\u{" + hex + "}";
}

} // namespace

std::string shownText(std::string_view text, LineFeeds lineFeeds) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte == '\n' && lineFeeds == LineFeeds::kept) {
            shown += '\n';
        } else if (isC0ControlOrDelete(byte)) {
            shown += escapedScalar(byte);
        } else if (byte == firstByteOfC1Controls && index + 1 < text.size() &&
                   isC1ControlTail(static_cast<unsigned char>(text[index + 1]))) {
            // After C2 the second byte equals the code point: C2 9B is U+009B. Both bytes are
            // consumed, while C2 A9 is copied unchanged.
            shown += escapedScalar(static_cast<unsigned char>(text[index + 1]));
            ++index;
        } else {
            shown += text[index];
        }
    }
    return shown;
}

std::string shownPath(const std::filesystem::path& path) {
    return shownText(std::string_view(path.native()));
}

} // namespace zentik::cli

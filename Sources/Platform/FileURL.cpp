#include "Platform/FileURL.hpp"

#include "Platform/LetterCase.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Paths.hpp"

namespace zentik {

namespace {

constexpr std::string_view kScheme = "file://";

bool isUnreserved(unsigned char byte) noexcept {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char byte = text[index];
        if (byte == '?' || byte == '#') {
            return std::nullopt;
        }
        if (byte != '%') {
            result.push_back(byte);
            continue;
        }
        // Both hex digits must lie inside the text: "%4" at index 0 gives 2 >= 2 and is refused,
        // while "%41" gives 2 >= 3, passes, and yields 4 * 16 + 1 = 65, "A".
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        const auto high = hexDigitValue(text[index + 1]);
        const auto low = hexDigitValue(text[index + 2]);
        if (!high || !low || (*high == 0 && *low == 0)) {
            return std::nullopt;
        }
        result.push_back(static_cast<char>(*high * 16 + *low));
        // Skips the two digits; the loop's own increment steps past the "%".
        index += 2;
    }
    return result;
}

} // namespace

std::string fileURLText(const std::filesystem::path& path) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    const std::string bytes = absolutePath(path).native();
    std::string result(kScheme);
    result.reserve(kScheme.size() + bytes.size() * 3);
    for (char character : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would index outside the digit
        // table. Byte 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(character);
        if (byte == '/' || isUnreserved(byte)) {
            result.push_back(character);
        } else {
            result.push_back('%');
            result.push_back(kHexDigits[byte >> 4]);
            result.push_back(kHexDigits[byte & 0x0F]);
        }
    }
    return result;
}

std::optional<std::filesystem::path> pathFromFileURL(std::string_view text) {
    if (text.size() < kScheme.size() || lowercased(text.substr(0, kScheme.size())) != kScheme) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && lowercased(host) != "localhost") {
        return std::nullopt;
    }
    // The slash is kept, so the decoded path is absolute and never empty.
    auto decoded = percentDecoded(rest.substr(slash));
    if (!decoded) {
        return std::nullopt;
    }
    return std::filesystem::path(std::move(*decoded));
}

} // namespace zentik

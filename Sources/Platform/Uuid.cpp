/*
 * Turns sixteen bytes into the upper-case text of a version-4 UUID. randomUUIDText fills the bytes
 * from the kernel and hands them to version4UUIDText, which does no input of its own, so the same
 * bytes give the same text.
 */
#include "Platform/Uuid.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <system_error>

namespace zentik {

namespace {

UUIDBytes randomBytes() {
    UUIDBytes bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked, so each pass requests only the rest.
    while (filled < bytes.size()) {
        const ssize_t count = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(count);
    }
    return bytes;
}

} // namespace

std::string version4UUIDText(UUIDBytes bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // Hyphens go before bytes 4, 6, 8 and 10: 32 digits and 4 hyphens make the 36 reserved.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[index] >> 4]);
        text.push_back(digits[bytes[index] & 0x0F]);
    }
    return text;
}

std::string randomUUIDText() {
    return version4UUIDText(randomBytes());
}

} // namespace zentik

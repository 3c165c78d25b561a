// Base64 on arbitrary bytes: accepted text re-encodes to itself, and encoding then decoding gives the bytes
// back.

#include "Platform/Base64.hpp"
#include "FuzzFinding.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Checks both directions on the same input, first as Base64 text, then as raw bytes to encode.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zentik;
    const std::span<const std::uint8_t> bytes(data, size);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::vector<std::uint8_t>> decoded = base64Decode(text)) {
        // Refused text is no finding, but accepted text must be the one canonical spelling: "QR=="
        // may not pass as the byte 0x41, which encodes to "QQ==".
        if (base64Encode(*decoded) != text) {
            test_support::finding("accepted text does not re-encode to itself");
        }
    }

    const std::string encoded = base64Encode(bytes);
    const std::optional<std::vector<std::uint8_t>> roundTrip = base64Decode(encoded);
    // Passing both end iterators makes a difference in length count as a mismatch too.
    if (!roundTrip || !std::equal(roundTrip->begin(), roundTrip->end(), bytes.begin(), bytes.end())) {
        test_support::finding("decoding an encoding does not give the bytes back");
    }
    return 0;
}

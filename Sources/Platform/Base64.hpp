#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Standard alphabet (RFC 4648), "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);
// Strict: no white space, padding required and only at the end, unused bits zero. Accepts exactly the texts
// that base64Encode produces; none otherwise.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace zentik

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zentik {

using UUIDBytes = std::array<std::uint8_t, 16>;

// The standard text of a version-4 UUID made from these bytes, upper-case hexadecimal in groups of 8, 4, 4,
// 4 and 12 ("E621E1F8-C36C-4E5A-93FC-0C247A3E6E5F"). The version and variant bits are set over the bytes.
std::string version4UUIDText(UUIDBytes bytes);

// A new random version-4 UUID as text, from the kernel's random source.
std::string randomUUIDText();

// Where new UUID texts come from, so that tests can fix them.
using UUIDTextSource = std::function<std::string()>;

} // namespace zentik

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentik {

// The base when `isTaken` refuses it, else the first of base-2, base-3, ... that it refuses: how the editor
// names new nodes, comments and replies readably.
template <class IsTaken> std::string firstFreeNumberedText(std::string_view base, IsTaken&& isTaken) {
    std::string candidate(base);
    for (std::int64_t suffix = 2; isTaken(candidate); ++suffix) {
        candidate = std::string(base) + "-" + std::to_string(suffix);
    }
    return candidate;
}

} // namespace zentik

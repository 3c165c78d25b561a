#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentik {

// The base when it is not taken, else the first of base-2, base-3, ... that is not: the one rule by which the
// editor and the agent give new nodes, copies, comments, replies and other records readable ids.
template <class IsTaken> std::string firstFreeNumberedText(std::string_view base, IsTaken&& isTaken) {
    std::string candidate(base);
    for (std::int64_t suffix = 2; isTaken(candidate); ++suffix) {
        candidate = std::string(base) + "-" + std::to_string(suffix);
    }
    return candidate;
}

} // namespace zentik

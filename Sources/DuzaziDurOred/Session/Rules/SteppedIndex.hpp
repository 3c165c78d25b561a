#pragma once

#include <cstdint>

namespace zentik {

// `index` moved by `steps` and held within 0 ... count - 1 (count > 0). Steps are compared with the room left
// rather than added first, so no count of steps can overflow.
inline std::int64_t steppedIndex(std::int64_t index, std::int64_t steps, std::int64_t count) {
    const std::int64_t last = count - 1;
    if (steps >= 0) {
        return steps >= last - index ? last : index + steps;
    }
    return steps <= -index ? 0 : index + steps;
}

} // namespace zentik

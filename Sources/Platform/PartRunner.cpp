#include "Platform/PartRunner.hpp"

#include <algorithm>

namespace zentik {

const PartRunner& partsInOrder() {
    static const InOrderPartRunner runner;
    return runner;
}

std::size_t partCountFor(const PartRunner& runner, std::size_t items, std::size_t fewestPerPart) {
    const std::size_t worthwhile = items / std::max<std::size_t>(fewestPerPart, 1);
    return std::clamp<std::size_t>(worthwhile, 1, std::max<std::size_t>(runner.width(), 1));
}

PartRange partRange(std::size_t items, std::size_t count, std::size_t part) {
    // Every part takes its share of the whole before the remainder is spread, so sizes differ by one at most.
    const std::size_t share = items / count;
    const std::size_t remainder = items % count;
    const std::size_t first = part * share + std::min(part, remainder);
    return PartRange{first, first + share + (part < remainder ? 1 : 0)};
}

} // namespace zentik

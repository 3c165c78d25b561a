#pragma once

#include "Platform/PartRunner.hpp"

#include <cstddef>
#include <functional>

namespace zentik {

// The cores the scheduler lets this process run on, which may be fewer than the machine has.
std::size_t usableCores();

// Runs the parts of one piece of work at the same time, the first on the caller's thread and each other on
// a thread of its own that ends with its part, so nothing outlives the call. A part whose thread cannot be
// started runs on the caller's thread instead. Holds no state: one serves the whole program.
class ThreadedPartRunner final : public PartRunner {
  public:
    // One part per usable core, at most `mostParts`.
    std::size_t width() const noexcept override;
    void run(std::size_t count, const std::function<void(std::size_t part)>& part) const override;

    // Past four parts, reading a document's nodes gains little more than the threads cost to start.
    static constexpr std::size_t mostParts = 4;
};

// The runner the program's windows read documents through.
const PartRunner& programPartRunner();

} // namespace zentik

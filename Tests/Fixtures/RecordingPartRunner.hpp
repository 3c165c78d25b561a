#pragma once

#include "Platform/PartRunner.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace zentik::test_support {

// Runs a piece of work's parts one after another on the caller's thread, first to last or last to first,
// and records how many parts each piece came in.
class RecordingPartRunner final : public PartRunner {
  public:
    enum class Order { firstToLast, lastToFirst };

    explicit RecordingPartRunner(Order order = Order::firstToLast, std::size_t width = 4)
        : order_(order), width_(width) {}

    std::size_t width() const noexcept override { return width_; }
    void run(std::size_t count, const std::function<void(std::size_t)>& part) const override {
        partsGiven.push_back(count);
        for (std::size_t index = 0; index < count; ++index) {
            part(order_ == Order::firstToLast ? index : count - 1 - index);
        }
    }

    mutable std::vector<std::size_t> partsGiven;

  private:
    Order order_;
    std::size_t width_;
};

} // namespace zentik::test_support

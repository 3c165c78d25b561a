#pragma once

#include <cstddef>
#include <functional>

namespace zentik {

// Runs the independent parts of one piece of work and returns once every part has ended. Code that hands
// out parts starts no thread itself: a program may pass a runner that runs parts at the same time on threads
// of its own, and a part touches only what is its own, so the work's result is the same either way.
class PartRunner {
  public:
    virtual ~PartRunner() = default;
    // How many parts are worth handing out for one piece of work; 1 runs it whole on the caller's thread.
    virtual std::size_t width() const noexcept = 0;
    // Calls `part` once with each of 0 ... count - 1, perhaps at the same time, and returns when every call
    // has returned. A part must not throw.
    virtual void run(std::size_t count, const std::function<void(std::size_t part)>& part) const = 0;
};

// Runs the parts one after another on the caller's thread, in order.
class InOrderPartRunner final : public PartRunner {
  public:
    std::size_t width() const noexcept override { return 1; }
    void run(std::size_t count, const std::function<void(std::size_t part)>& part) const override {
        for (std::size_t index = 0; index < count; ++index) {
            part(index);
        }
    }
};

// A runner shared by callers that do not bring their own; it holds no state.
const PartRunner& partsInOrder();

// How many parts `items` items make for `runner`, each at least `fewestPerPart` long (one part at least).
std::size_t partCountFor(const PartRunner& runner, std::size_t items, std::size_t fewestPerPart);
// The items [first, end) of one part, of `count` (at least 1) over `items` items: the parts cover every item
// once, in order, and differ in length by one at most.
struct PartRange {
    std::size_t first = 0;
    std::size_t end = 0;
};
PartRange partRange(std::size_t items, std::size_t count, std::size_t part);

} // namespace zentik

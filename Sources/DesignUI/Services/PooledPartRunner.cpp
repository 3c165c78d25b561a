#include "DesignUI/Services/PooledPartRunner.hpp"

#include "DesignUI/Services/ThreadedPartRunner.hpp"

#include <QRunnable>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace zentik {

namespace {

// How many of the parts handed to the pool have ended there.
struct PoolEnds {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t ended = 0;
};

// One part as the pool runs it; the caller keeps it, to take it back while no thread has started it.
class PoolPart final : public QRunnable {
  public:
    PoolPart(const std::function<void(std::size_t part)>& part, std::size_t index, PoolEnds& ends)
        : part_(part), index_(index), ends_(ends) {
        setAutoDelete(false);
    }

    std::size_t index() const noexcept { return index_; }

    void run() override {
        part_(index_);
        // Told under the lock, so that the caller cannot return, and end `ends_`, before it is told.
        const std::lock_guard lock(ends_.mutex);
        ++ends_.ended;
        ends_.changed.notify_all();
    }

  private:
    const std::function<void(std::size_t part)>& part_;
    std::size_t index_;
    PoolEnds& ends_;
};

} // namespace

PooledPartRunner::PooledPartRunner() {
    pool_.setMaxThreadCount(static_cast<int>(width()) - 1);
}

std::size_t PooledPartRunner::width() const noexcept {
    return std::clamp<std::size_t>(usableCores(), 1, ThreadedPartRunner::mostParts);
}

void PooledPartRunner::run(std::size_t count, const std::function<void(std::size_t part)>& part) const {
    if (count == 0) {
        return;
    }
    PoolEnds ends;
    std::vector<std::unique_ptr<PoolPart>> handed;
    handed.reserve(count - 1);
    for (std::size_t index = 1; index < count; ++index) {
        handed.push_back(std::make_unique<PoolPart>(part, index, ends));
        pool_.start(handed.back().get());
    }
    part(0);
    std::size_t started = 0;
    for (const std::unique_ptr<PoolPart>& other : handed) {
        if (pool_.tryTake(other.get())) {
            part(other->index());
        } else {
            ++started;
        }
    }
    std::unique_lock lock(ends.mutex);
    ends.changed.wait(lock, [&] { return ends.ended == started; });
}

} // namespace zentik

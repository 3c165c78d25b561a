#pragma once

#include "Platform/PartRunner.hpp"

#include <QThreadPool>

#include <cstddef>
#include <functional>

namespace zentik {

// Runs the parts of one piece of work on threads it keeps and on the caller's: the first part on the
// caller's thread, each other on a kept thread, unless none has started it by the time the caller's part
// has returned, when the caller runs it. A busy system that is slow to give a thread time then delays the
// work by no more than running it all on the caller's thread would. Every part has ended when run returns;
// the threads end after a while idle, and with the runner at the latest.
class PooledPartRunner final : public PartRunner {
  public:
    PooledPartRunner();
    PooledPartRunner(const PooledPartRunner&) = delete;
    PooledPartRunner& operator=(const PooledPartRunner&) = delete;

    // One part per usable core, as many as ThreadedPartRunner hands out at most.
    std::size_t width() const noexcept override;
    void run(std::size_t count, const std::function<void(std::size_t part)>& part) const override;

  private:
    mutable QThreadPool pool_;
};

} // namespace zentik

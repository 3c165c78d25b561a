#include "DesignUI/Services/ThreadedDocumentWriter.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zentik {
namespace {

// A save step the test holds shut: the writer's first write stops inside it until the test opens it, so the
// test knows a write runs while it hands more requests. It writes nothing; it records the order.
class HeldSave {
  public:
    DocumentSaveResult save(const DocumentSaveRequest& request) {
        std::unique_lock lock(mutex_);
        entered_.push_back(request.sequence);
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        DocumentSaveResult result;
        result.sequence = request.sequence;
        return result;
    }
    void waitUntilEntered(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_.size() >= count; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<std::uint64_t> entered() {
        const std::lock_guard lock(mutex_);
        return entered_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint64_t> entered_;
    bool open_ = false;
};

DocumentSaveRequest numbered(std::uint64_t sequence) {
    DocumentSaveRequest request;
    request.sequence = sequence;
    return request;
}

std::vector<std::uint64_t> sequencesOf(const std::vector<DocumentSaveResult>& results) {
    std::vector<std::uint64_t> sequences;
    for (const DocumentSaveResult& result : results) {
        sequences.push_back(result.sequence);
    }
    return sequences;
}

// Four keystrokes while the first write runs: the newest replaces the ones waiting, so two writes in all,
// in the order handed, each announced once.
TEST(ThreadedDocumentWriterTest, TheNewestRequestReplacesTheWaitingOnes) {
    HeldSave held;
    std::atomic<int> notices = 0;
    ThreadedDocumentWriter writer([&notices] { ++notices; },
                                  [&held](const DocumentSaveRequest& request) { return held.save(request); });
    writer.submit(numbered(1));
    held.waitUntilEntered(1);
    writer.submit(numbered(2));
    writer.submit(numbered(3));
    writer.submit(numbered(4));
    EXPECT_TRUE(writer.takeFinished().empty());

    held.open();
    EXPECT_EQ(sequencesOf(writer.waitForAll()), (std::vector<std::uint64_t>{1, 4}));
    EXPECT_EQ(held.entered(), (std::vector<std::uint64_t>{1, 4}));
    // The notice follows its result on the writer's thread, so it may come a moment after the wait ends.
    for (int tries = 0; tries < 500 && notices.load() < 2; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(notices.load(), 2);
    EXPECT_TRUE(writer.takeFinished().empty());
}

// A writer let go while a request waits still writes it: nothing handed over is lost.
TEST(ThreadedDocumentWriterTest, EndingWritesWhatWaits) {
    HeldSave held;
    {
        ThreadedDocumentWriter writer(
            [] {}, [&held](const DocumentSaveRequest& request) { return held.save(request); });
        writer.submit(numbered(1));
        held.waitUntilEntered(1);
        writer.submit(numbered(2));
        held.open();
    }
    EXPECT_EQ(held.entered(), (std::vector<std::uint64_t>{1, 2}));
}

} // namespace
} // namespace zentik

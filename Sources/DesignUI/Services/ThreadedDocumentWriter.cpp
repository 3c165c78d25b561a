/*
 * Passes save requests to one worker thread and results back through fields guarded by mutex_.
 * Submitting fills the single waiting_ slot and wakes run, which saves with the lock released,
 * stores the result and then calls finished_. Both takeFinished and waitForAll empty results_, so
 * each result is handed out once.
 */
#include "DesignUI/Services/ThreadedDocumentWriter.hpp"

#include <utility>

namespace zentik {

ThreadedDocumentWriter::ThreadedDocumentWriter(std::function<void()> finished, SaveStep save)
    : finished_(std::move(finished)), save_(std::move(save)) {
    if (!save_) {
        save_ = [this](const DocumentSaveRequest& request) { return saver_.save(request); };
    }
    thread_ = std::thread([this] { run(); });
}

ThreadedDocumentWriter::~ThreadedDocumentWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ThreadedDocumentWriter::submit(DocumentSaveRequest request) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(request);
    }
    changed_.notify_all();
}

std::vector<DocumentSaveResult> ThreadedDocumentWriter::takeFinished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

std::vector<DocumentSaveResult> ThreadedDocumentWriter::waitForAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
    return std::exchange(results_, {});
}

void ThreadedDocumentWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping ends the loop only when nothing waits, so a last request is still written.
        if (!waiting_) {
            return;
        }
        // A moved-from optional stays engaged, hence the exchange with nullopt. writing_ is set
        // under the same lock, so waitForAll never sees both clear between them.
        const DocumentSaveRequest request = std::move(*std::exchange(waiting_, std::nullopt));
        writing_ = true;
        lock.unlock();
        DocumentSaveResult result = save_(request);
        lock.lock();
        writing_ = false;
        results_.push_back(std::move(result));
        changed_.notify_all();
        // Released so that finished_ may itself call takeFinished.
        lock.unlock();
        finished_();
        lock.lock();
    }
}

} // namespace zentik

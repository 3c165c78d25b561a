#pragma once

#include "DuzaziDurOred/Session/Road/DocumentSaver.hpp"
#include "DuzaziDurOred/Session/Road/DocumentWriter.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zentik {

// An editor window's autosave off the window's thread: one thread writes one request at a time, and keeps
// at most one waiting; a newer request replaces the waiting one (it carries the whole project), so typing
// writes at most twice while a write runs and an older state is never written after a newer one.
class ThreadedDocumentWriter final : public DocumentWriter {
  public:
    using SaveStep = std::function<DocumentSaveResult(const DocumentSaveRequest&)>;

    // `finished` is called on the writer's thread after each result is ready; it hands the news to the
    // window's thread, which takes the results. `save` writes one request (tests slow it down); by default
    // a DocumentSaver of the writer's own.
    explicit ThreadedDocumentWriter(std::function<void()> finished, SaveStep save = {});
    // Writes what is running and waiting before the thread ends: nothing handed over is lost.
    ~ThreadedDocumentWriter() override;
    ThreadedDocumentWriter(const ThreadedDocumentWriter&) = delete;
    ThreadedDocumentWriter& operator=(const ThreadedDocumentWriter&) = delete;

    void submit(DocumentSaveRequest request) override;
    std::vector<DocumentSaveResult> takeFinished() override;
    std::vector<DocumentSaveResult> waitForAll() override;

  private:
    void run();

    std::function<void()> finished_;
    SaveStep save_;
    DocumentSaver saver_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<DocumentSaveRequest> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<DocumentSaveResult> results_;
    // Last, so that it starts once everything it reads exists.
    std::thread thread_;
};

} // namespace zentik

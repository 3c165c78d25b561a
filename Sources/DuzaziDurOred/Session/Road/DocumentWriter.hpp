#pragma once

#include "DuzaziDurOred/Session/Road/DocumentSaveRequest.hpp"
#include "DuzaziDurOred/Session/Road/DocumentSaveResult.hpp"
#include "DuzaziDurOred/Session/Road/DocumentSaver.hpp"

#include <vector>

namespace zentik {

// Where the session hands its autosaves. A writer may write later and elsewhere (the desktop writes on a
// thread of its own), but never writes an older request after a newer one, and may drop a request a newer
// one replaced before it started. The session takes the results on its own thread and applies them.
class DocumentWriter {
  public:
    virtual ~DocumentWriter() = default;

    virtual void submit(DocumentSaveRequest request) = 0;
    // The results finished since the last take, oldest first; never waits.
    virtual std::vector<DocumentSaveResult> takeFinished() = 0;
    // Returns once every submitted request is written or replaced, with what takeFinished would return.
    virtual std::vector<DocumentSaveResult> waitForAll() = 0;
};

// Writes each request as it is submitted, on the caller's thread: the session's writer unless it is given
// another.
class SynchronousDocumentWriter final : public DocumentWriter {
  public:
    void submit(DocumentSaveRequest request) override;
    std::vector<DocumentSaveResult> takeFinished() override;
    std::vector<DocumentSaveResult> waitForAll() override;

  private:
    DocumentSaver saver_;
    std::vector<DocumentSaveResult> finished_;
};

} // namespace zentik

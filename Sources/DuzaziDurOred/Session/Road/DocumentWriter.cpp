/*
 * Saves inside submit on the caller's thread, so results queue in submission order and waitForAll
 * has nothing left to wait for.
 */
#include "DuzaziDurOred/Session/Road/DocumentWriter.hpp"

#include <utility>

namespace zentik {

void SynchronousDocumentWriter::submit(DocumentSaveRequest request) {
    finished_.push_back(saver_.save(request));
}

std::vector<DocumentSaveResult> SynchronousDocumentWriter::takeFinished() {
    return std::exchange(finished_, {});
}

std::vector<DocumentSaveResult> SynchronousDocumentWriter::waitForAll() {
    return takeFinished();
}

} // namespace zentik

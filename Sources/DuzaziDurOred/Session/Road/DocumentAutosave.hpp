#pragma once

#include "DuzaziDurOred/Session/Road/DocumentSaveRequest.hpp"
#include "DuzaziDurOred/Session/Road/DocumentSaveResult.hpp"
#include "DuzaziDurOred/Session/Road/DocumentWriter.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "Platform/Clock.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace zentik {

// The project as it stands, as the autosave writes it.
ZentikProject currentProject(const EditorState& state);

// The session's autosave: numbers each request it hands to its writer, and knows which one is the newest,
// so that the result of an older write never clears the unsaved flag of a newer edit. Writes synchronously
// until it is given another writer.
class DocumentAutosave {
  public:
    DocumentAutosave();

    // The writer from now on; the previous one's writes are waited for first, and their results returned.
    std::vector<DocumentSaveResult> useWriter(std::unique_ptr<DocumentWriter> writer);
    // Hands the request to the writer under the next number, which it returns.
    std::uint64_t hand(DocumentSaveRequest request);
    // The results finished since the last take, oldest first; never waits.
    std::vector<DocumentSaveResult> takeFinished();
    // Waits for the write in flight and the one waiting, then as takeFinished.
    std::vector<DocumentSaveResult> waitForAll();
    // Whether the newest request handed has no result yet.
    bool isWriting() const noexcept { return lastAnswered_ < lastHanded_; }
    std::uint64_t lastHanded() const noexcept { return lastHanded_; }
    // Whether no request was handed after the one `result` answers.
    bool isNewest(const DocumentSaveResult& result) const noexcept { return result.sequence == lastHanded_; }

  private:
    std::vector<DocumentSaveResult> taken(std::vector<DocumentSaveResult> results);

    std::unique_ptr<DocumentWriter> writer_;
    std::uint64_t lastHanded_ = 0;
    std::uint64_t lastAnswered_ = 0;
};

// The autosave of the active document as the state stands: the project with its title stamped (the update
// time is `clock`'s when the write goes out), and the version of the file the session knows.
DocumentSaveRequest documentSaveRequest(const EditorState& state, const std::filesystem::path& documentURL,
                                        const std::filesystem::path& lockRoot, const Clock& clock);

// Applies one result on the session's thread, as a save there always did: the stamped metadata, an external
// change found instead of writing, the unsaved flag (cleared only by a written `newest` result), the save
// error, and the written file's state. Returns whether a file was written.
bool applySaveResult(ObservedEditorState& state, const DocumentSaveResult& result, bool newest);

} // namespace zentik

#pragma once

#include "DesignAI/AIPatch.hpp"
#include "DesignAI/PatchCommandBuilder.hpp"
#include "DesignAI/PatchTransaction.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Uuid.hpp"

#include <string_view>

namespace zentik {

// Turns an agent's patch into one transaction against a document: dispatched on a command bus, the whole
// patch is one change and one undo step. Keeps nothing between calls.
class AIPatchProcessor {
  public:
    // Dates new comments with the system clock and names them from random UUIDs.
    AIPatchProcessor();
    // `clock` must outlive the processor; an empty source stands for random UUIDs.
    AIPatchProcessor(const Clock& clock, UUIDTextSource newUUIDText);

    // Reads a patch file's bytes. Every failure of the reader is thrown as AIPatchError::invalidJSON carrying
    // the reader's own text.
    AIPatch decode(std::string_view bytes) const;

    // One command per operation, each built and checked against the result of the ones before it, under
    // the patch's summary. Fails with emptyPatch, with operationFailed for the first failing operation, or
    // with the document's integrity error (unwrapped) when the result is not a sound tree. `document` is
    // never changed and nothing partial is returned.
    Transaction transaction(const AIPatch& patch, const DesignDocument& document) const;

    // Fails exactly as transaction() does.
    void validate(const AIPatch& patch, const DesignDocument& document) const;

    // The document a command bus over `document` holds after dispatching the patch's transaction. Errors of
    // either step pass through unchanged.
    DesignDocument preview(const AIPatch& patch, const DesignDocument& document) const;

  private:
    BuiltPatch build(const AIPatch& patch, const DesignDocument& document) const;

    PatchCommandBuilder commands_;
};

} // namespace zentik

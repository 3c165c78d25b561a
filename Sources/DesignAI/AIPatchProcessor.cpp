/*
 * Routes validate, transaction and preview through the one private build, which hands
 * patchTransaction a callback that turns an operation into a command. The public calls differ only
 * in which part of the BuiltPatch they keep, so they fail alike. Decoding is a separate step that
 * needs no document.
 */
#include "DesignAI/AIPatchProcessor.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/PatchTransaction.hpp"

#include <exception>
#include <new>
#include <utility>

namespace zentik {

AIPatchProcessor::AIPatchProcessor() : AIPatchProcessor(systemClock(), randomUUIDText) {}

AIPatchProcessor::AIPatchProcessor(const Clock& clock, UUIDTextSource newUUIDText)
    : commands_(clock, std::move(newUUIDText)) {}

AIPatch AIPatchProcessor::decode(std::string_view bytes) const {
    try {
        return readAIPatch(bytes);
    } catch (const std::bad_alloc&) {
        // Must come before the next handler: bad_alloc is itself a std::exception and would
        // otherwise be reported as invalid JSON.
        throw;
    } catch (const std::exception& error) {
        throw AIPatchError::invalidJSON(error.what());
    }
}

BuiltPatch AIPatchProcessor::build(const AIPatch& patch, const DesignDocument& document) const {
    return patchTransaction(patch, document,
                            [this](const AICommand& operation, const DesignDocument& working) {
                                // Builds against the working copy passed in, not build's own
                                // document, so an operation can refer to what an earlier one
                                // created.
                                return commands_.command(operation, working);
                            });
}

Transaction AIPatchProcessor::transaction(const AIPatch& patch, const DesignDocument& document) const {
    return build(patch, document).transaction;
}

void AIPatchProcessor::validate(const AIPatch& patch, const DesignDocument& document) const {
    (void)build(patch, document);
}

// Building the transaction applied every command to a working copy under the same checks that a dispatch
// runs, so that copy is the dispatched document.
DesignDocument AIPatchProcessor::preview(const AIPatch& patch, const DesignDocument& document) const {
    return build(patch, document).result;
}

} // namespace zentik

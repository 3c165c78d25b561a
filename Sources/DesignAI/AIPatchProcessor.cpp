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
        throw;
    } catch (const std::exception& error) {
        throw AIPatchError::invalidJSON(error.what());
    }
}

Transaction AIPatchProcessor::transaction(const AIPatch& patch, const DesignDocument& document) const {
    return patchTransaction(patch, document,
                            [this](const AICommand& operation, const DesignDocument& working) {
                                return commands_.command(operation, working);
                            });
}

void AIPatchProcessor::validate(const AIPatch& patch, const DesignDocument& document) const {
    (void)transaction(patch, document);
}

DesignDocument AIPatchProcessor::preview(const AIPatch& patch, const DesignDocument& document) const {
    const Transaction built = transaction(patch, document);
    CommandBus bus(document);
    bus.dispatch(built);
    return bus.document();
}

} // namespace zentik

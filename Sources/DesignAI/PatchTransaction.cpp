/*
 * Runs a patch on a copy of the document, collecting each command once it has been applied. The
 * first failure ends the whole build, so a caller gets either every command or an exception.
 */
#include "DesignAI/PatchTransaction.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "Platform/Error.hpp"

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

namespace {

AIPatchError operationFailure(std::size_t index, const AICommand& operation, const Error& error) {
    return AIPatchError::operationFailed(index, operation.op(), operation.primaryTargetId(), error.what());
}

} // namespace

BuiltPatch patchTransaction(const AIPatch& patch, const DesignDocument& document,
                            const OperationCommandSource& commandFor) {
    if (patch.operations.empty()) {
        throw AIPatchError::emptyPatch();
    }
    // Later operations may name nodes that earlier ones create, so they are built against this
    // copy, not against `document`.
    DesignDocument working = document;
    std::vector<AnyEditorCommand> commands;
    commands.reserve(patch.operations.size());
    for (std::size_t index = 0; index < patch.operations.size(); ++index) {
        const AICommand& operation = patch.operations[index];
        try {
            AnyEditorCommand command = commandFor(operation, working);
            command.validate(working);
            command.apply(working);
            // The command is moved away here, so this has to stay after its last use.
            commands.push_back(std::move(command));
        } catch (const AIPatchError& error) {
            // This handler must precede the one for `Error`, which would also catch an
            // AIPatchError and wrap an operationFailed a second time.
            if (error.errorCase() == AIPatchError::Case::operationFailed) {
                throw;
            }
            throw operationFailure(index, operation, error);
        } catch (const Error& error) {
            throw operationFailure(index, operation, error);
        }
    }
    working.validateTreeIntegrity();
    return BuiltPatch{Transaction(patch.summary, std::move(commands)), std::move(working)};
}

} // namespace zentik

#pragma once

#include "DesignAI/AIPatch.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <functional>

namespace zentik {

// The command one operation stands for, built against the working document as the operations before it
// left it.
using OperationCommandSource = std::function<AnyEditorCommand(const AICommand&, const DesignDocument&)>;

// One transaction labelled with the patch's summary, one command per operation. Each command is built,
// validated and applied on a working copy in turn, so every operation sees the effect of the earlier ones;
// the copy's tree is checked once at the end. An empty patch fails with AIPatchError::emptyPatch. A failing
// operation fails as AIPatchError::operationFailed with its index, `op`, primary target and the inner
// error's text (an operationFailed passes through as it is); the closing integrity error is not wrapped.
// `document` is never changed.
Transaction patchTransaction(const AIPatch& patch, const DesignDocument& document,
                             const OperationCommandSource& commandFor);

} // namespace zentik

#pragma once

#include "DesignAI/AIPatch.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <functional>

namespace zentik {

// The command one operation stands for, built against the working document as the operations before it
// left it.
using OperationCommandSource = std::function<AnyEditorCommand(const AICommand&, const DesignDocument&)>;

// A patch's transaction and the working copy it was built on, which is what dispatching the transaction on a
// bus over the same document would give: handing it over spares applying every command a second time.
struct BuiltPatch {
    Transaction transaction;
    DesignDocument result;
};

// One transaction labelled with the patch's summary, one command per operation. Each command is built,
// validated and applied on a working copy in turn, so every operation sees the effect of the earlier ones;
// the copy's tree is checked once at the end. An empty patch fails with AIPatchError::emptyPatch. A failing
// operation fails as AIPatchError::operationFailed with its index, `op`, primary target and the inner
// error's text (an operationFailed passes through as it is); the closing integrity error is not wrapped.
// `document` is never changed.
BuiltPatch patchTransaction(const AIPatch& patch, const DesignDocument& document,
                            const OperationCommandSource& commandFor);

} // namespace zentik

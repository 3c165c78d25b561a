#pragma once

#include "DesignAI/AIPatchError.hpp"
#include "DesignDocument/DesignDocument.hpp"

namespace zentik {

// The node an operation names, which must exist before its command is built; else targetNotFound.
inline const DesignNode& requiredTarget(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    if (node == nullptr) {
        throw AIPatchError::targetNotFound(id);
    }
    return *node;
}

} // namespace zentik

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignPrototype/PrototypeStore.hpp"

namespace zentik {

// Decides whether a prototype store fits a document. Stateless; throws the first problem as a
// PrototypeValidationError and changes nothing.
struct PrototypeValidator {
    // Flows in stored order: a repeated flow id, then a starting page that is missing or not a page, then
    // each connection: a connection id repeated anywhere in the store, a missing source node (any type
    // passes), a target that is missing or not a page. The active flow id, names and orders are not checked.
    void validate(const PrototypeStore& store, const DesignDocument& document) const;
};

} // namespace zentik

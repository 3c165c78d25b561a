#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <optional>
#include <ostream>

namespace zentik {

// Failure messages show the error's text rather than its bytes.
inline void PrintTo(const DesignDocumentError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}

// The DesignDocumentError that `action` throws, or none when it returns normally.
template <class Action> std::optional<DesignDocumentError> documentErrorOf(Action&& action) {
    try {
        action();
    } catch (const DesignDocumentError& error) {
        return error;
    }
    return std::nullopt;
}

inline std::optional<DesignDocumentError> integrityError(const DesignDocument& document) {
    return documentErrorOf([&document] { document.validateTreeIntegrity(); });
}

} // namespace zentik

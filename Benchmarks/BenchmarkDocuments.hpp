#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <cstddef>

namespace zentik::bench {

// The generated documents, each built once per program and shared by every benchmark that reads it.
inline const DesignDocument& balancedDocument() {
    static const DesignDocument document = fixtures::balanced();
    return document;
}
inline const DesignDocument& wideDocument() {
    static const DesignDocument document = fixtures::wide(10'000);
    return document;
}
inline constexpr std::size_t deepChainLength = 2'000;
inline const DesignDocument& deepDocument() {
    static const DesignDocument document = fixtures::deep(deepChainLength);
    return document;
}
inline const DesignDocument& dupDocument() {
    static const DesignDocument document = fixtures::duplicatedChildren(40);
    return document;
}

} // namespace zentik::bench

#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace zentik::bench {

// CTest runs each program once under the sanitizers, with ZENTIK_BENCHMARK_SMOKE set, to show that it still
// builds and runs. That run takes the same steps over a tenth of the work, where a fault shows as well,
// instead of minutes of sanitized work; the figures hold for the full sizes only.
inline bool smokeRun() {
    return std::getenv("ZENTIK_BENCHMARK_SMOKE") != nullptr;
}
// `count`, or a tenth of it in a smoke run.
inline std::size_t scaled(std::size_t count) {
    return smokeRun() ? std::max<std::size_t>(count / 10, 1) : count;
}

// The generated documents, each built once per program and shared by every benchmark that reads it.
inline const DesignDocument& balancedDocument() {
    static const DesignDocument document = test_support::balanced(scaled(10));
    return document;
}
inline const DesignDocument& wideDocument() {
    static const DesignDocument document = test_support::wide(scaled(10'000));
    return document;
}
inline constexpr std::size_t deepChainLength = 2'000;
inline const DesignDocument& deepDocument() {
    static const DesignDocument document = test_support::deep(deepChainLength);
    return document;
}
inline const DesignDocument& dupDocument() {
    static const DesignDocument document = test_support::duplicatedChildren(40);
    return document;
}

} // namespace zentik::bench

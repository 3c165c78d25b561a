#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstdint>
#include <vector>

namespace zentik {

// One page of a running prototype preview.
struct PrototypeScreen {
    NodeID pageId;

    friend bool operator==(const PrototypeScreen&, const PrototypeScreen&) = default;
};

// The state of a running prototype preview: its screens, one per page, and the one shown.
struct PrototypeRuntime {
    std::vector<PrototypeScreen> screens; // never empty while previewing
    std::int64_t currentIndex = 0;        // always names one of the screens

    friend bool operator==(const PrototypeRuntime&, const PrototypeRuntime&) = default;
};

} // namespace zentik

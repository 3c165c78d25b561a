#pragma once

#include "DesignExporting/ZentikExportError.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace zentik {

inline void PrintTo(const ZentikExportError& error, std::ostream* out) {
    *out << '"' << error.what() << '"';
}

namespace test_support {

// The ZentikExportError that `action` throws; none when it returns.
template <class Action> std::optional<ZentikExportError> exportErrorOf(Action&& action) {
    try {
        action();
    } catch (const ZentikExportError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace test_support
} // namespace zentik

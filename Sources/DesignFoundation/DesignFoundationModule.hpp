/*
 * Gives the module's name as a compile-time constant; needs no instance.
 */
#pragma once

#include <string_view>

namespace zentik {

struct DesignFoundationModule {
    static constexpr std::string_view name = "DesignFoundation";
};

} // namespace zentik

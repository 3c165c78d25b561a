/*
 * Joins the whole line first, newline included, and writes it with a single fputs call.
 */
#include "DesignUI/Services/DroppedError.hpp"

#include <cstdio>
#include <string>

namespace zentik {

void reportDroppedError(std::string_view operation, const Error& error) {
    const std::string line = std::string(operation) + " failed: " + error.message() + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace zentik

#pragma once

#include <optional>
#include <string>

namespace zentik::cli {

// An option's number: the default when the option is absent, else its whole text read as a double in the
// POSIX form (sign, decimal or hexadecimal digits, exponent, the words for infinity and not-a-number).
// Leading white space or any tail fails with exit code 2: "Expected a number, got '<text>'.". Ranges are the
// caller's to check.
std::optional<double> doubleOption(const std::optional<std::string>& text,
                                   const std::optional<double>& defaultValue);

} // namespace zentik::cli

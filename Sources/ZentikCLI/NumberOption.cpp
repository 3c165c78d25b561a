/*
 * Turns an option's optional text into a number: absent text yields the default, which may itself
 * be empty, and text that parseDouble rejects becomes a usage error quoting it.
 */
#include "ZentikCLI/NumberOption.hpp"

#include "Platform/NumberText.hpp"
#include "ZentikCLI/CLIError.hpp"

namespace zentik::cli {

std::optional<double> doubleOption(const std::optional<std::string>& text,
                                   const std::optional<double>& defaultValue) {
    if (!text) {
        return defaultValue;
    }
    const std::optional<double> value = parseDouble(*text);
    if (!value) {
        throw CLIError("Expected a number, got '" + *text + "'.", exitCodeUsage);
    }
    return value;
}

} // namespace zentik::cli

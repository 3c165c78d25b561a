#pragma once

#include "Platform/EnumText.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik::cli {

// The arguments a handler receives: those after its command word (after the sub-word for brand commands).
using CLIArguments = std::vector<std::string>;

// Option name (without its two leading dashes) to value.
using CLIOptions = std::map<std::string, std::string>;

// Every "--name" followed by another argument stores that argument under "name", even when it starts with
// "--" itself; a later value replaces an earlier one. Positional words, single-dash words and a final
// "--name" without a follower are skipped. So a flag placed before an option swallows it: flags go last.
CLIOptions parseOptions(const CLIArguments& arguments);

// Flags are never looked up in the options map: a flag is set when its exact text is one of the arguments.
enum class CLIFlag { json, all, apply, dryRun, embedImages };

bool hasFlag(const CLIArguments& arguments, CLIFlag flag);

// The value of an option the command cannot do without; a missing one fails with the text and exit code 2.
const std::string& requiredOption(const CLIOptions& options, const std::string& name,
                                  const char* missingText);

// An option's number: the default when the option is absent, else its whole text read as a double in the
// POSIX form (sign, decimal or hexadecimal digits, exponent, the words for infinity and not-a-number).
// Leading white space or any tail fails with exit code 2: "Expected a number, got '<text>'.". Ranges are the
// caller's to check.
std::optional<double> doubleOption(const std::optional<std::string>& text,
                                   const std::optional<double>& defaultValue);

// The tool's usage: 15 lines joined by line feeds, no line feed after the last.
extern const std::string_view usageText;
// The usage of the brand sub-commands; further lines are indented under the text after "Usage: ".
extern const std::string_view brandUsageText;

} // namespace zentik::cli

namespace zentik {

template <> struct EnumTexts<cli::CLIFlag> {
    static constexpr std::array<std::string_view, 5> texts{"--json", "--all", "--apply", "--dry-run",
                                                           "--embed-images"};
};

} // namespace zentik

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

// Flags are never looked up among the option values: a flag is set when its exact text is one of the
// arguments.
enum class CLIFlag { json, all, apply, dryRun, embedImages };

// What a command's arguments say, read by the one option grammar of the tool (parseOptions).
class CLIOptions {
  public:
    // The value typed after "--name", none when the option is absent.
    std::optional<std::string> value(const std::string& name) const;

    // The value of an option the command cannot do without; a missing one fails with the text and exit
    // code 2.
    const std::string& requiredValue(const std::string& name, std::string_view missingText) const;

    // The option's number as doubleOption reads it: the default when the option is absent.
    std::optional<double> number(const std::string& name, const std::optional<double>& defaultValue) const;

    // True when the flag's exact text is one of the arguments, wherever it stands.
    bool flag(CLIFlag flag) const;

    // The arguments that do not begin with "-", in order.
    std::vector<std::string> words() const;

    // Option name (without its two leading dashes) to value.
    const std::map<std::string, std::string>& values() const noexcept { return values_; }

  private:
    friend CLIOptions parseOptions(const CLIArguments& arguments);

    CLIArguments arguments_;
    std::map<std::string, std::string> values_;
};

// Every "--name" followed by another argument stores that argument under "name", even when it starts with
// "--" itself; a later value replaces an earlier one. Positional words, single-dash words and a final
// "--name" without a follower are skipped. So a flag placed before an option swallows it: flags go last.
CLIOptions parseOptions(const CLIArguments& arguments);

// An option's number: the default when the option is absent, else its whole text read as a double in the
// POSIX form (sign, decimal or hexadecimal digits, exponent, the words for infinity and not-a-number).
// Leading white space or any tail fails with exit code 2: "Expected a number, got '<text>'.". Ranges are the
// caller's to check.
std::optional<double> doubleOption(const std::optional<std::string>& text,
                                   const std::optional<double>& defaultValue);

// The usage texts, side by side. Each is printed as it is (it may span several lines, further lines
// indented under the text after "Usage: "), with no line feed after the last line.

// The tool's usage: 15 lines.
extern const std::string_view usageText;
extern const std::string_view projectUsageText;
extern const std::string_view brandUsageText;
extern const std::string_view validateUsageText;
extern const std::string_view exportUsageText;
extern const std::string_view patchUsageText;
extern const std::string_view commentsUsageText;
extern const std::string_view assetsUsageText;
extern const std::string_view recoverUsageText;

} // namespace zentik::cli

namespace zentik {

template <> struct EnumTexts<cli::CLIFlag> {
    static constexpr std::array<std::string_view, 5> texts{"--json", "--all", "--apply", "--dry-run",
                                                           "--embed-images"};
};

} // namespace zentik

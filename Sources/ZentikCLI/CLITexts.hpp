#pragma once

#include <string>
#include <string_view>

namespace zentik::cli {

// "zentik 0.1 guidance-v12": the tool, the schema it writes and the guidance it matches.
std::string versionText();

// The tool's usage: 15 lines joined by line feeds, no line feed after the last.
extern const std::string_view usageText;
// The usage of the brand sub-commands; further lines are indented under the text after "Usage: ".
extern const std::string_view brandUsageText;

} // namespace zentik::cli

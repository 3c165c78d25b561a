/*
 * Reads a command's arguments into two views that CLIOptions keeps side by side: the untouched
 * argument list, and a map of option names to values. parseOptions fills both in one pass; the
 * option lookups then use the map, while flags and positional words are searched in the list.
 * Numbers go through the map first and are converted by doubleOption. The usage texts printed for
 * the commands stand at the end.
 */
#include "ZentikCLI/Options.hpp"

#include "Platform/NumberText.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <algorithm>
#include <iterator>

namespace zentik::cli {

std::optional<std::string> CLIOptions::value(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Returns a reference into the map, so it stays valid only as long as this CLIOptions object
// lives. An option given with an empty text counts as present and is returned as it is.
const std::string& CLIOptions::requiredValue(const std::string& name, std::string_view missingText) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        throw CLIError::missingOption(missingText);
    }
    return found->second;
}

std::optional<double> CLIOptions::number(const std::string& name,
                                         const std::optional<double>& defaultValue) const {
    return doubleOption(value(name), defaultValue);
}

bool CLIOptions::flag(CLIFlag flag) const {
    // The search covers the whole list, including arguments that parseOptions took as values:
    // "--out --json" stores "--json" under "out" and also sets the json flag.
    return std::find(arguments_.begin(), arguments_.end(), toText(flag)) != arguments_.end();
}

std::vector<std::string> CLIOptions::words() const {
    std::vector<std::string> words;
    // Only the leading dash is tested, so option values count as words too: "--document a.zentik
    // b" gives "a.zentik" and "b". An empty argument is also kept.
    std::copy_if(arguments_.begin(), arguments_.end(), std::back_inserter(words),
                 [](const std::string& argument) { return !argument.starts_with('-'); });
    return words;
}

CLIOptions parseOptions(const CLIArguments& arguments) {
    CLIOptions options;
    // The full list is kept because the pairs below drop flags in last place and positional words,
    // which flag() and words() still have to find.
    options.arguments_ = arguments;
    std::size_t index = 0;
    while (index < arguments.size()) {
        const std::string& argument = arguments[index];
        // The bound guards the read of the follower. With "--name A --json", index 0 stores name =
        // "A", and index 2 has no follower, so it stores nothing and the loop ends.
        if (argument.starts_with("--") && index + 1 < arguments.size()) {
            options.values_.insert_or_assign(argument.substr(2), arguments[index + 1]);
            // Stepping over the value keeps it from being read as an option name: "--out --page x"
            // stores out = "--page", and "x" is then skipped as a positional word.
            index += 2;
        } else {
            index += 1;
        }
    }
    return options;
}

std::optional<double> doubleOption(const std::optional<std::string>& text,
                                   const std::optional<double>& defaultValue) {
    if (!text) {
        return defaultValue;
    }
    const std::optional<double> value = parseDouble(*text);
    if (!value) {
        throw CLIError::notANumber(*text);
    }
    return value;
}

// The extern declarations in the header give these const objects external linkage; without that
// include each would be private to this file. Adjacent literals join into one text, so a line ends
// only where "\n" is written.
const std::string_view usageText =
    "Usage:\n"
    "  zentik --version\n"
    "  zentik project create --name <name> --dir <parent-folder>\n"
    "  zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]\n"
    "  zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]\n"
    "  zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]\n"
    "  zentik validate <file.zentik>\n"
    "  zentik validate --all [workspace]\n"
    "  zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | --node "
    "<id-or-name>]\n"
    "  zentik comments list --document <file.zentik> [--json] [--all]\n"
    "  zentik assets list --document <file.zentik> [--json]\n"
    "  zentik patch validate --document <file.zentik> --patch <patch.json>\n"
    "  zentik patch apply --document <file.zentik> --patch <patch.json> --message <commit message>\n"
    "  zentik patch apply --document <file.zentik> --patch <patch.json> --out <candidate.zentik>\n"
    "  zentik recover <workspace-or-file> [--dry-run]";

const std::string_view projectUsageText =
    "Usage: zentik project create --name <name> --dir <parent-folder> [--json]";

const std::string_view brandUsageText =
    "Usage: zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]\n"
    "       zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]\n"
    "       zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]";

const std::string_view validateUsageText = "Usage: zentik validate <file.zentik>\n"
                                           "       zentik validate --all [workspace]";

// A single line of text despite its several literals: each piece but the last ends in a space that
// separates it from the next.
const std::string_view exportUsageText =
    "Usage: zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | "
    "--node <id-or-name>] [--scale <n> | --width <px> [--height <px>]] "
    "[--background document|transparent|#RRGGBB] [--embed-images]";

const std::string_view patchUsageText =
    "Usage: zentik patch validate --document <file.zentik> --patch <patch.json>\n"
    "       zentik patch apply --document <file.zentik> --patch <patch.json> --message <commit message>\n"
    "       zentik patch apply --document <file.zentik> --patch <patch.json> --out <candidate.zentik>";

const std::string_view commentsUsageText =
    "Usage: zentik comments list --document <file.zentik> [--json] [--all]";

const std::string_view assetsUsageText = "Usage: zentik assets list --document <file.zentik> [--json]";

const std::string_view recoverUsageText = "Usage: zentik recover <workspace-or-file> [--dry-run] [--json]";

} // namespace zentik::cli

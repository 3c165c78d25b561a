#include "ZentikCLI/Options.hpp"

#include "Platform/NumberText.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <algorithm>

namespace zentik::cli {

CLIOptions parseOptions(const CLIArguments& arguments) {
    CLIOptions options;
    std::size_t index = 0;
    while (index < arguments.size()) {
        const std::string& argument = arguments[index];
        if (argument.starts_with("--") && index + 1 < arguments.size()) {
            options.insert_or_assign(argument.substr(2), arguments[index + 1]);
            index += 2;
        } else {
            index += 1;
        }
    }
    return options;
}

bool hasFlag(const CLIArguments& arguments, CLIFlag flag) {
    return std::find(arguments.begin(), arguments.end(), toText(flag)) != arguments.end();
}

const std::string& requiredOption(const CLIOptions& options, const std::string& name,
                                  const char* missingText) {
    const auto found = options.find(name);
    if (found == options.end()) {
        throw CLIError(missingText, exitCodeUsage);
    }
    return found->second;
}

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

const std::string_view brandUsageText =
    "Usage: zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]\n"
    "       zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]\n"
    "       zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]";

} // namespace zentik::cli

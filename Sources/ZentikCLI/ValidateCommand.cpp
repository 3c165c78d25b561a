#include "ZentikCLI/Commands.hpp"

#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace zentik::cli {

namespace {

constexpr const char* validateUsageText = "Usage: zentik validate <file.zentik>\n"
                                          "       zentik validate --all [workspace]";

std::vector<std::string> positionalWords(const CLIArguments& arguments) {
    std::vector<std::string> words;
    std::copy_if(arguments.begin(), arguments.end(), std::back_inserter(words),
                 [](const std::string& argument) { return !argument.starts_with('-'); });
    return words;
}

void validateAll(const std::filesystem::path& folder, CLIContext& context) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError("No .zentik files found in " + folder.native() + ".", exitCodeFailure);
    }
    std::vector<ValidationResult> results;
    results.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        results.push_back(validateFile(file));
    }
    printValidationResults(results, context);
    const auto failed = std::count_if(results.begin(), results.end(),
                                      [](const ValidationResult& result) { return !result.passed(); });
    if (failed > 0) {
        throw CLIError("Zentik validation failed for " + std::to_string(failed) + " file(s).",
                       exitCodeFailure);
    }
}

void validateOne(const std::filesystem::path& file, CLIContext& context) {
    const ValidationResult result = validateFile(file);
    printValidationResults({result}, context);
    if (!result.passed()) {
        throw CLIError("Zentik validation failed for " + file.native() + ".", exitCodeFailure);
    }
}

} // namespace

void validate(const CLIArguments& arguments, CLIContext& context) {
    const std::vector<std::string> words = positionalWords(arguments);
    if (hasFlag(arguments, CLIFlag::all)) {
        validateAll(context.resolvedPath(words.empty() ? "." : words.front()), context);
    } else if (!words.empty()) {
        validateOne(context.resolvedPath(words.front()), context);
    } else {
        throw CLIError(validateUsageText, exitCodeUsage);
    }
}

} // namespace zentik::cli

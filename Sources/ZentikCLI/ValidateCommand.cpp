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

void validateAll(const std::filesystem::path& folder, CLIContext& context) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError::noProjectFiles(folder.native());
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
        throw CLIError::filesValidationFailed(static_cast<std::size_t>(failed));
    }
}

void validateOne(const std::filesystem::path& file, CLIContext& context) {
    const ValidationResult result = validateFile(file);
    printValidationResults({result}, context);
    if (!result.passed()) {
        throw CLIError::fileValidationFailed(file.native());
    }
}

} // namespace

void validate(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::vector<std::string> words = options.words();
    if (options.flag(CLIFlag::all)) {
        validateAll(context.resolvedPath(words.empty() ? "." : words.front()), context);
    } else if (!words.empty()) {
        validateOne(context.resolvedPath(words.front()), context);
    } else {
        throw CLIError::usage(validateUsageText);
    }
}

} // namespace zentik::cli

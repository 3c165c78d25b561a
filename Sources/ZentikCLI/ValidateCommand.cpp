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

// Validates and prints every file, so one broken file does not hide the state of the others; returns how many
// failed.
std::size_t validateFiles(const std::vector<std::filesystem::path>& files, CLIContext& context) {
    std::vector<ValidationResult> results;
    results.reserve(files.size());
    for (const std::filesystem::path& file : files) {
        results.push_back(validateFile(file));
    }
    printValidationResults(results, context);
    return static_cast<std::size_t>(std::count_if(
        results.begin(), results.end(), [](const ValidationResult& result) { return !result.passed(); }));
}

void validateAll(const std::filesystem::path& folder, CLIContext& context) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError::noProjectFiles(folder.native());
    }
    if (const std::size_t failed = validateFiles(files, context); failed > 0) {
        throw CLIError::filesValidationFailed(failed);
    }
}

// Each file named, in order; one file fails with its own path, several with the count of failures.
void validateNamed(const std::vector<std::string>& words, CLIContext& context) {
    std::vector<std::filesystem::path> files;
    for (const std::string& word : words) {
        files.push_back(context.resolvedPath(word));
    }
    const std::size_t failed = validateFiles(files, context);
    if (failed > 0 && files.size() == 1) {
        throw CLIError::fileValidationFailed(files.front().native());
    }
    if (failed > 0) {
        throw CLIError::filesValidationFailed(failed);
    }
}

} // namespace

void validate(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const std::vector<std::string> words = options.words();
    if (options.flag(CLIFlag::all)) {
        validateAll(context.resolvedPath(words.empty() ? "." : words.front()), context);
    } else if (!words.empty()) {
        validateNamed(words, context);
    } else {
        throw CLIError::usage(validateUsageText);
    }
}

} // namespace zentik::cli

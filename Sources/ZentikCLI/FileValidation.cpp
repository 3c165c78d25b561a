/*
 * Validates project files singly or by folder and prints the outcomes. validateFile turns a
 * failure into a result, whereas validateWorkspace collects the failures of all files and throws
 * once at the end, so one broken file does not hide the next.
 */
#include "ZentikCLI/FileValidation.hpp"

#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"
#include "ZentikCLI/ZentikPipelineValidator.hpp"

namespace zentik::cli {

ValidationResult validateFile(const std::filesystem::path& url) {
    ValidationResult result{url, {}, {}};
    try {
        const CheckedProject checked = checkProjectBytes(readProjectFileBytes(url));
        // The pipeline's layout is the one the overlap check would make again: same document, same viewport.
        result.warnings = ZentikPipelineValidator::warnings(checked.project.document, checked.layout);
    } catch (...) {
        // passed() looks at the errors alone, so this one entry is what marks the file as failed.
        result.errors = {describeCurrentException()};
        result.warnings.clear();
    }
    return result;
}

void validateWorkspace(const std::filesystem::path& folder) {
    // Starts with an empty record, so nothing is remembered from one call to the next.
    ValidatedFiles validatedFiles;
    validateWorkspace(folder, validatedFiles);
}

void validateWorkspace(const std::filesystem::path& folder, ValidatedFiles& validatedFiles) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError("No .zentik files found in " + standardizedPath(folder).native() + ".",
                       exitCodeFailure);
    }
    std::string failures;
    for (const std::filesystem::path& file : files) {
        try {
            validatedFiles.check(file);
        } catch (...) {
            // The line feed leads each entry, so the first failure starts below the heading and
            // the message ends without one: two failures make three lines. Text left empty after
            // the loop means that every file passed.
            failures += "\n" + file.native() + ": " + describeCurrentException();
        }
    }
    if (!failures.empty()) {
        throw CLIError("Zentik workspace validation failed:" + failures, exitCodeFailure);
    }
}

void printValidationResults(const std::vector<ValidationResult>& results, const CLIContext& context) {
    for (const ValidationResult& result : results) {
        if (result.passed()) {
            context.print("PASS " + result.url.native());
        } else {
            context.print("FAIL " + result.url.native());
            for (const std::string& error : result.errors) {
                context.print("  error: " + error);
            }
        }
        // Stands outside the branch above, so warnings are printed after either outcome; a failed
        // result from validateFile has none.
        for (const std::string& warning : result.warnings) {
            context.print("  warning: " + warning);
        }
    }
}

} // namespace zentik::cli

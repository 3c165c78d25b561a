#include "ZentikCLI/FileValidation.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/FailureDescription.hpp"
#include "ZentikCLI/ValidationPipeline.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"
#include "ZentikCLI/ZentikPipelineValidator.hpp"

#include <cstddef>
#include <string_view>

namespace zentik::ZentikCLI {

namespace {

enum class Warnings { computed, skipped };

ValidationResult checkFile(const std::filesystem::path& url, Warnings warnings) {
    ValidationResult result{url, {}, {}};
    try {
        const ZentikProject project = ZentikProjectCodec{}.read(url);
        // The pipeline's layout is the one the overlap check would make again: same document, same viewport.
        const ResolvedLayout layout = runValidationPipeline(project.document);
        if (warnings == Warnings::computed) {
            result.warnings = ZentikPipelineValidator::warnings(project.document, layout);
        }
    } catch (...) {
        result.errors = {describeCurrentException()};
        result.warnings.clear();
    }
    return result;
}

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string text;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        text += (index == 0 ? "" : separator);
        text += texts[index];
    }
    return text;
}

} // namespace

ValidationResult validateFile(const std::filesystem::path& url) {
    return checkFile(url, Warnings::computed);
}

void validateWorkspace(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError("No .zentik files found in " + standardizedPath(folder).native() + ".",
                       exitCodeFailure);
    }
    std::string failures;
    for (const std::filesystem::path& file : files) {
        const ValidationResult result = checkFile(file, Warnings::skipped);
        if (!result.passed()) {
            failures += "\n" + file.native() + ": " + joined(result.errors, "; ");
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
        for (const std::string& warning : result.warnings) {
            context.print("  warning: " + warning);
        }
    }
}

} // namespace zentik::ZentikCLI

#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/ValidatedFiles.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {

// The outcome of validating one project file.
struct ValidationResult {
    std::filesystem::path url;
    std::vector<std::string> errors;   // empty when the file passed, else exactly one text: the first failure
    std::vector<std::string> warnings; // only for a file that passed

    bool passed() const noexcept { return errors.empty(); }

    friend bool operator==(const ValidationResult&, const ValidationResult&) = default;
};

// Reads the file through the project codec and runs the validation pipeline on its document; a file that
// passes gets the placement and overlap warnings. Any failure, an unreadable or undecodable file included,
// becomes the result's one error text. Never throws.
ValidationResult validateFile(const std::filesystem::path& url);

// Validates every project file of the folder in collection order. Fails with exit code 1 when none is found
// ("No .zentik files found in <folder>.") or when any fails: "Zentik workspace validation failed:" and, on
// a line of its own, "<path>: <errors joined by "; ">" per failed file, with no line feed at the end.
// Collection failures pass through. Warnings are not computed: only passing matters here.
void validateWorkspace(const std::filesystem::path& folder);
// The same, skipping content that already passed in this run and remembering what passes now.
void validateWorkspace(const std::filesystem::path& folder, ValidatedFiles& validatedFiles);

// Per result: "PASS <path>", or "FAIL <path>" and "  error: <text>" per error; then "  warning: <text>" per
// warning.
void printValidationResults(const std::vector<ValidationResult>& results, const CLIContext& context);

} // namespace zentik::cli

/*
 * Brings a project file back from Git history. recover looks for the newest committed version
 * whose bytes pass checkProjectBytes, and restore then sets the broken file aside and writes those
 * bytes. The search comes before any change to the file, so a dry run or a history with no valid
 * version leaves it as it was.
 */
#include "ZentikCLI/FileRecovery.hpp"

#include "DuzaziDurOred/DocumentRecovery.hpp"
#include "DuzaziDurOred/WorkspaceFileOperations.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentik::cli {

namespace {

constexpr std::string_view noValidVersionText = "No valid Git version found.";

// Gives "a; b" for the errors "a" and "b", and an empty text for no errors, which recover tests
// for.
std::string joinedErrors(const std::vector<std::string>& errors) {
    std::string text;
    for (std::size_t index = 0; index < errors.size(); ++index) {
        text += (index == 0 ? "" : "; ") + errors[index];
    }
    return text;
}

// A version is good exactly when the file would pass validation with these bytes.
bool passesValidation(std::span<const std::uint8_t> bytes) {
    try {
        // Only whether the check throws matters here, so the checked project is dropped.
        static_cast<void>(
            checkProjectBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<document_recovery::CommittedVersion> newestValidVersion(const GitWorkspace& git,
                                                                      const std::string& relativePath) {
    return document_recovery::newestSoundVersion(
        [&git](const std::vector<std::string>& arguments, bool captureData) {
            return GitWorkspace::runGit(arguments, git.rootURL, captureData);
        },
        relativePath, passesValidation);
}

// Returns the copy of the broken file, when there was one to keep.
std::optional<std::filesystem::path> restore(const std::filesystem::path& fileURL,
                                             const document_recovery::CommittedVersion& version,
                                             const GitWorkspace& git, const Clock& clock) {
    std::optional<std::filesystem::path> quarantineURL;
    // The copy has to be made before the write below replaces the content. If quarantine throws,
    // the broken file is still in place.
    if (workspace_files::entryExists(fileURL)) {
        quarantineURL = quarantine(fileURL, git, clock);
    }
    workspace_files::createFolders(deletingLastPathComponent(fileURL));
    writeFileAtomically(fileURL, version.bytes);
    return quarantineURL;
}

} // namespace

RecoveryResult recover(const ValidationResult& file, const GitWorkspace& git, bool dryRun,
                       const Clock& clock) {
    const std::string relativePath = git.relativePath(file.url);
    std::string errorText = joinedErrors(file.errors);
    const std::optional<document_recovery::CommittedVersion> version = newestValidVersion(git, relativePath);
    RecoveryResult result{file.url, std::nullopt, std::nullopt, std::nullopt};
    if (!version) {
        // The validation errors take precedence over the fixed text, which is used only when there
        // are none. The move is harmless to the later use of errorText because this branch
        // returns.
        result.error = errorText.empty() ? std::string(noValidVersionText) : std::move(errorText);
        return result;
    }
    // Set for a dry run too, which thus reports the commit it would restore while quarantineURL
    // stays empty.
    result.recoveredCommit = version->commit;
    if (!dryRun) {
        result.quarantineURL = restore(file.url, *version, git, clock);
    }
    // The error stays filled after a successful recovery: it tells what was wrong with the file,
    // so it cannot serve as a sign that recovery failed.
    result.error = std::move(errorText);
    return result;
}

} // namespace zentik::cli

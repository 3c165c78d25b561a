#pragma once

#include "Platform/Error.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zentik::cli {

// Process exit codes of the command-line tool.
inline constexpr int exitCodeSuccess = 0;
inline constexpr int exitCodeFailure = 1; // operational failures and every failure that is not the tool's own
inline constexpr int exitCodeUsage = 2;   // missing or unknown command, sub-command or option, unusable value

enum class CLIErrorCase {
    // Usage failures, exit code 2.
    usage,
    missingOption,
    unknownCommand,
    unknownBrandCommand,
    unknownPatchCommand,
    notANumber,
    noExportTarget,
    exportTargetOfWrongType,
    exportTargetNeeded,
    notARecoveryTarget,
    // Operational failures, exit code 1.
    currentFolderUnknown,
    standardOutputFailed,
    exportSizeNotFinite,
    documentChanged,
    outputIsTrackedProjectFile,
    pageLayoutMissing,
    pageSizeNotPositive,
    noProjectFiles,
    workspaceValidationFailed,
    fileValidationFailed,
    filesValidationFailed,
    pathDoesNotExist,
    gitMissing,
    gitFailed,
    noRepository,
    outsideGitWorkspace,
    noPathsToCommit,
    noChangesToCommit,
    gitIndexLocked,
    workspaceBusy,
    patchNotCommitted,
    recoveryTargetOutsideWorkspace,
    linkLeavesWorkspace,
    noFilesToRecover,
    recoveryFailed,
    recoveryWithoutCheckpoint,
};

// The tool's own failure: message() goes to standard error unchanged (it may span several lines) and the
// process exits with exitCode(). Each case has one fixed text, into which its values are inserted in order,
// and one exit code. Two errors are equal when case and values are equal. Texts from outside (words typed,
// paths, ids and names from files) are kept with their control characters escaped (shownText); a usage text,
// git's own output and failure lines already made safe are kept as given.
class CLIError : public CaseError<CLIErrorCase, std::vector<std::string>> {
  public:
    // A usage text of Options.hpp, as it is.
    static CLIError usage(std::string_view usageText);
    // The command's own text for an option it cannot do without or cannot use.
    static CLIError missingOption(std::string_view text);
    // The word, then a line feed and the tool's usage.
    static CLIError unknownCommand(std::string word);
    static CLIError unknownBrandCommand(std::string word);
    static CLIError unknownPatchCommand(std::string word);
    static CLIError notANumber(std::string text);
    static CLIError noExportTarget(std::string text);
    static CLIError exportTargetOfWrongType(std::string text, std::string allowedTypes);
    static CLIError exportTargetNeeded(std::string availablePages);
    static CLIError notARecoveryTarget();

    static CLIError currentFolderUnknown(std::string typedPath);
    static CLIError standardOutputFailed();
    static CLIError exportSizeNotFinite();
    static CLIError documentChanged(std::string path);
    static CLIError outputIsTrackedProjectFile(std::string path);
    static CLIError pageLayoutMissing(std::string pageId);
    static CLIError pageSizeNotPositive(std::string pageId);
    static CLIError noProjectFiles(std::string folder);
    // Each failed file as a line feed and "<path>: <error>".
    static CLIError workspaceValidationFailed(std::string failureLines);
    static CLIError fileValidationFailed(std::string path);
    static CLIError filesValidationFailed(std::size_t count);
    static CLIError pathDoesNotExist(std::string path);
    static CLIError gitMissing();
    // Git's own output, or the command line it failed on.
    static CLIError gitFailed(std::string message);
    static CLIError noRepository(std::string folder);
    static CLIError outsideGitWorkspace(std::string path);
    static CLIError noPathsToCommit();
    static CLIError noChangesToCommit();
    // The lock file git left, as an absolute path.
    static CLIError gitIndexLocked(std::string lockPath);
    // The workspace's lock file and the seconds waited for it.
    static CLIError workspaceBusy(std::string lockPath, std::string secondsWaited);
    // Git's message without its final line feed, then the document put back as it was.
    static CLIError patchNotCommitted(std::string gitMessage, std::string documentPath);
    static CLIError recoveryTargetOutsideWorkspace();
    // The link as named, what it points to as stored in the link, and the workspace that holds the link.
    static CLIError linkLeavesWorkspace(std::string path, std::string target, std::string workspace);
    static CLIError noFilesToRecover();
    static CLIError recoveryFailed(std::size_t count);
    // The same failure in a repository without any commit, which has no checkpoint to recover from.
    static CLIError recoveryWithoutCheckpoint(std::size_t count);

    // The texts inserted into the case's fixed text, in order: the payload.
    const std::vector<std::string>& values() const noexcept { return payload(); }
    // exitCodeUsage or exitCodeFailure, by case.
    int exitCode() const noexcept;

  private:
    CLIError(Case errorCase, std::vector<std::string> values);
};

} // namespace zentik::cli

/*
 * Keeps the wording and exit code of the command line's failures in one table. A factory picks a
 * case and supplies the values for its text, the constructor hands both to the CaseError base
 * together with the function that composes the description, and exitCode reads the same row. The
 * rows are found by using the case as an index, so their order must equal the order of the enum; a
 * compile-time check guards this. Most factories pass user text and paths through shownText before
 * storing them.
 */
#include "ZentikCLI/CLIError.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/FixedText.hpp"
#include "ZentikCLI/Options.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <array>
#include <utility>

namespace zentik::cli {

namespace {

using Case = CLIErrorCase;

// One row ties a case to its process exit code and its message template. The case is stored as
// well as implied by the position so that the order can be checked.
struct CaseText {
    Case errorCase;
    int exitCode;
    std::string_view text; // each "{}" takes the next value
};

// The array's length is deduced from the rows, and constexpr lets the static_assert below read
// them. A new case needs its row at the same position as in the enum. Rows for wrong usage come
// first, followed by those for failures while running.
constexpr std::array caseTexts{
    CaseText{Case::usage, exitCodeUsage, "{}"},
    CaseText{Case::missingOption, exitCodeUsage, "{}"},
    CaseText{Case::unknownCommand, exitCodeUsage, "Unknown command '{}'.\n{}"},
    CaseText{Case::unknownBrandCommand, exitCodeUsage, "Unknown brand command '{}'."},
    CaseText{Case::unknownPatchCommand, exitCodeUsage, "Unknown patch command '{}'."},
    CaseText{Case::notANumber, exitCodeUsage, "Expected a number, got '{}'."},
    CaseText{Case::noExportTarget, exitCodeUsage, "No export target found for '{}'."},
    CaseText{Case::exportTargetOfWrongType, exitCodeUsage, "Export target '{}' must be one of: {}."},
    CaseText{Case::exportTargetNeeded, exitCodeUsage,
             "Export needs --page or --node for multipage documents. Available pages: {}"},
    CaseText{Case::notARecoveryTarget, exitCodeUsage, "Recovery target must be a workspace or .zentik file."},
    CaseText{Case::currentFolderUnknown, exitCodeFailure,
             "zentik: The current folder cannot be read, so the relative path '{}' cannot be resolved."},
    CaseText{Case::standardOutputFailed, exitCodeFailure, "zentik: Could not write to standard output."},
    CaseText{Case::exportSizeNotFinite, exitCodeFailure, "Export size is not finite."},
    CaseText{Case::documentChanged, exitCodeFailure,
             "Document changed on disk after it was read: {}. Nothing was written."},
    CaseText{Case::outputIsTrackedProjectFile, exitCodeFailure,
             "Output path is a .zentik project file that Git tracks: {}. Nothing was written."},
    CaseText{Case::pageLayoutMissing, exitCodeFailure, "Missing resolved layout for page '{}'."},
    CaseText{Case::pageSizeNotPositive, exitCodeFailure, "Page '{}' has non-positive resolved size."},
    CaseText{Case::noProjectFiles, exitCodeFailure, "No .zentik files found in {}."},
    CaseText{Case::workspaceValidationFailed, exitCodeFailure, "Zentik workspace validation failed:{}"},
    CaseText{Case::fileValidationFailed, exitCodeFailure, "Zentik validation failed for {}."},
    CaseText{Case::filesValidationFailed, exitCodeFailure, "Zentik validation failed for {} file(s)."},
    CaseText{Case::pathDoesNotExist, exitCodeFailure, "Path does not exist: {}"},
    CaseText{Case::gitMissing, exitCodeFailure,
             "Git is not available. Install Git before using Zentik checkpoints and recovery."},
    CaseText{Case::gitFailed, exitCodeFailure, "{}"},
    CaseText{Case::noRepository, exitCodeFailure, "No Git repository found for {}."},
    CaseText{Case::outsideGitWorkspace, exitCodeFailure, "Path is outside Git workspace: {}"},
    CaseText{Case::noPathsToCommit, exitCodeFailure, "No paths to commit."},
    CaseText{Case::noChangesToCommit, exitCodeFailure, "No changes to commit."},
    CaseText{Case::gitIndexLocked, exitCodeFailure,
             "Git's index is locked by '{}'. If no Git command is running, delete that file and try again. "
             "Nothing was written."},
    CaseText{Case::workspaceBusy, exitCodeFailure,
             "Another zentik run is writing this workspace: its lock '{}' stayed taken for {} seconds. Try "
             "again when that run has finished."},
    CaseText{Case::patchNotCommitted, exitCodeFailure,
             "{}\nThe commit failed, so nothing was changed: '{}' holds what it held before."},
    CaseText{Case::recoveryTargetOutsideWorkspace, exitCodeFailure,
             "Recovery target is outside the Git workspace."},
    CaseText{Case::linkLeavesWorkspace, exitCodeFailure, linkLeavesWorkspaceText},
    CaseText{Case::noFilesToRecover, exitCodeFailure, "No .zentik files found to recover."},
    CaseText{Case::recoveryFailed, exitCodeFailure, "Zentik recovery failed for {} file(s)."},
    CaseText{Case::recoveryWithoutCheckpoint, exitCodeFailure,
             "Zentik recovery failed for {} file(s): the Git repository has no checkpoint to recover from."},
};

// Compares each row's case with its own position, so a row that is missing, doubled or swapped in
// the middle makes the build fail.
constexpr bool rowsFollowTheCases() {
    for (std::size_t index = 0; index < caseTexts.size(); ++index) {
        if (caseTexts[index].errorCase != static_cast<Case>(index)) {
            return false;
        }
    }
    // The loop alone would accept a table cut short at the end, since its remaining rows still
    // match. Requiring the last known case closes that gap; when a case is added behind it, this
    // name has to change too.
    return caseTexts.back().errorCase == Case::recoveryWithoutCheckpoint;
}
static_assert(rowsFollowTheCases(), "one row per case, in case order");

// The index is not checked at run time, so errorCase must be one of the cases the table covers.
const CaseText& rowOf(Case errorCase) {
    return caseTexts[static_cast<std::size_t>(errorCase)];
}

// Fills the placeholders from left to right, so the order of values in a factory must follow the
// text. For recoveryFailed(3) the single value "3" gives "Zentik recovery failed for 3 file(s)."
std::string cliErrorDescription(Case errorCase, const std::vector<std::string>& values) {
    return filledFixedText(rowOf(errorCase).text, values);
}

} // namespace

// The description function is passed along with the case and values, which keeps the table private
// to this source while the base can still produce the text.
CLIError::CLIError(Case errorCase, std::vector<std::string> values)
    : CaseError(errorCase, std::move(values), cliErrorDescription) {}

// The code is looked up from the case instead of being stored, so it cannot drift from the table.
int CLIError::exitCode() const noexcept {
    return rowOf(errorCase()).exitCode;
}

// The parameter hides the usageText constant that unknownCommand uses. The row is a bare
// placeholder, so the given text is the whole message and is kept as it is.
CLIError CLIError::usage(std::string_view usageText) {
    return {Case::usage, {std::string(usageText)}};
}
CLIError CLIError::missingOption(std::string_view text) {
    return {Case::missingOption, {std::string(text)}};
}
// The first value is the mistyped word for the quoted place, the second the usage text that
// follows on the next line.
CLIError CLIError::unknownCommand(std::string word) {
    return {Case::unknownCommand, {shownText(word), std::string(usageText)}};
}
CLIError CLIError::unknownBrandCommand(std::string word) {
    return {Case::unknownBrandCommand, {shownText(word)}};
}
CLIError CLIError::unknownPatchCommand(std::string word) {
    return {Case::unknownPatchCommand, {shownText(word)}};
}
CLIError CLIError::notANumber(std::string text) {
    return {Case::notANumber, {shownText(text)}};
}
CLIError CLIError::noExportTarget(std::string text) {
    return {Case::noExportTarget, {shownText(text)}};
}
// The target comes first and the list of types second, as the sentence names them.
CLIError CLIError::exportTargetOfWrongType(std::string text, std::string allowedTypes) {
    return {Case::exportTargetOfWrongType, {shownText(text), shownText(allowedTypes)}};
}
CLIError CLIError::exportTargetNeeded(std::string availablePages) {
    return {Case::exportTargetNeeded, {shownText(availablePages)}};
}
CLIError CLIError::notARecoveryTarget() {
    return {Case::notARecoveryTarget, {}};
}
CLIError CLIError::currentFolderUnknown(std::string typedPath) {
    return {Case::currentFolderUnknown, {shownText(typedPath)}};
}
CLIError CLIError::standardOutputFailed() {
    return {Case::standardOutputFailed, {}};
}
CLIError CLIError::exportSizeNotFinite() {
    return {Case::exportSizeNotFinite, {}};
}
CLIError CLIError::documentChanged(std::string path) {
    return {Case::documentChanged, {shownText(path)}};
}
CLIError CLIError::outputIsTrackedProjectFile(std::string path) {
    return {Case::outputIsTrackedProjectFile, {shownText(path)}};
}
CLIError CLIError::pageLayoutMissing(std::string pageId) {
    return {Case::pageLayoutMissing, {shownText(pageId)}};
}
CLIError CLIError::pageSizeNotPositive(std::string pageId) {
    return {Case::pageSizeNotPositive, {shownText(pageId)}};
}
CLIError CLIError::noProjectFiles(std::string folder) {
    return {Case::noProjectFiles, {shownText(folder)}};
}
// The template has nothing between its colon and the placeholder, so any line break or space
// wanted there must be at the start of failureLines. The text is passed on unchanged, which keeps
// its line breaks.
CLIError CLIError::workspaceValidationFailed(std::string failureLines) {
    return {Case::workspaceValidationFailed, {std::move(failureLines)}};
}
CLIError CLIError::fileValidationFailed(std::string path) {
    return {Case::fileValidationFailed, {shownText(path)}};
}
// The count becomes text here because the values of a case are strings.
CLIError CLIError::filesValidationFailed(std::size_t count) {
    return {Case::filesValidationFailed, {std::to_string(count)}};
}
CLIError CLIError::pathDoesNotExist(std::string path) {
    return {Case::pathDoesNotExist, {shownText(path)}};
}
CLIError CLIError::gitMissing() {
    return {Case::gitMissing, {}};
}
// The message forms the entire text, with no wording added around it.
CLIError CLIError::gitFailed(std::string message) {
    return {Case::gitFailed, {std::move(message)}};
}
CLIError CLIError::noRepository(std::string folder) {
    return {Case::noRepository, {shownText(folder)}};
}
CLIError CLIError::outsideGitWorkspace(std::string path) {
    return {Case::outsideGitWorkspace, {shownText(path)}};
}
CLIError CLIError::noPathsToCommit() {
    return {Case::noPathsToCommit, {}};
}
CLIError CLIError::noChangesToCommit() {
    return {Case::noChangesToCommit, {}};
}
// The lock path is stored as given, without shownText, in this factory and in the one for a busy
// workspace.
CLIError CLIError::gitIndexLocked(std::string lockPath) {
    return {Case::gitIndexLocked, {std::move(lockPath)}};
}
// The waiting time arrives already formatted; the template adds the word "seconds", so the value
// should be the number alone.
CLIError CLIError::workspaceBusy(std::string lockPath, std::string secondsWaited) {
    return {Case::workspaceBusy, {std::move(lockPath), std::move(secondsWaited)}};
}
// Git's message opens the text on its own line and the path fills the quoted place after it, so
// swapping the two would still compile but garble the message.
CLIError CLIError::patchNotCommitted(std::string gitMessage, std::string documentPath) {
    return {Case::patchNotCommitted, {std::move(gitMessage), std::move(documentPath)}};
}
CLIError CLIError::recoveryTargetOutsideWorkspace() {
    return {Case::recoveryTargetOutsideWorkspace, {}};
}
// The values are stored in another order than the parameters: workspace, then path, then target.
// The template is the shared linkLeavesWorkspaceText, so a change to its placeholders must be
// matched here.
CLIError CLIError::linkLeavesWorkspace(std::string path, std::string target, std::string workspace) {
    return {Case::linkLeavesWorkspace, {shownText(workspace), shownText(path), shownText(target)}};
}
CLIError CLIError::noFilesToRecover() {
    return {Case::noFilesToRecover, {}};
}
CLIError CLIError::recoveryFailed(std::size_t count) {
    return {Case::recoveryFailed, {std::to_string(count)}};
}
// Differs from recoveryFailed in naming the reason, that the repository has no checkpoint; both
// rows give the same exit code.
CLIError CLIError::recoveryWithoutCheckpoint(std::size_t count) {
    return {Case::recoveryWithoutCheckpoint, {std::to_string(count)}};
}

} // namespace zentik::cli

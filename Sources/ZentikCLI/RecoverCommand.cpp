#include "ZentikCLI/RecoverCommand.hpp"

#include "DuzaziDurOred/Git/DocumentRecovery.hpp"
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileOperations.hpp"
#include "Platform/Files.hpp"
#include "Platform/Json.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/Payloads.hpp"
#include "ZentikCLI/TextOutput.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace zentik::cli {

namespace {

// What the user named for recovery, checked before and after the repository is found.
struct RecoveryTarget {
    std::string typed;              // as typed, for "Path does not exist: <path>"
    std::filesystem::path location; // absolute, links resolved

    friend bool operator==(const RecoveryTarget&, const RecoveryTarget&) = default;
};

enum class EntryKind { nothing, folder, file };

// Symbolic links are followed; a dangling one, or a path that cannot be examined, is nothing.
EntryKind entryKind(const std::filesystem::path& location) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(location, error);
    if (error || !std::filesystem::exists(status)) {
        return EntryKind::nothing;
    }
    return std::filesystem::is_directory(status) ? EntryKind::folder : EntryKind::file;
}

void requireProjectFileName(const RecoveryTarget& target) {
    if (!isProjectFileName(target.location)) {
        throw CLIError::notARecoveryTarget();
    }
}

[[noreturn]] void failMissing(const RecoveryTarget& target) {
    throw CLIError::pathDoesNotExist(target.typed);
}

bool isBelowRoot(const RecoveryTarget& target, const std::filesystem::path& workspaceURL) {
    return pathBelow(target.location, workspaceURL).has_value();
}

// The checks that need no repository, so that a mistyped path is reported as such rather than as a missing
// repository: an existing file whose name is not a project file's (isProjectFileName) fails with "Recovery
// target must be a workspace or .zentik file." (exit code 2); nothing at the path and no such name fails with
// "Path does not exist: <as typed>" (exit code 1).
void checkRecoveryTarget(const RecoveryTarget& target) {
    switch (entryKind(target.location)) {
    case EntryKind::folder:
        return;
    case EntryKind::file:
        requireProjectFileName(target);
        return;
    case EntryKind::nothing:
        if (!isProjectFileName(target.location)) {
            failMissing(target);
        }
        return;
    }
}

// The project files to examine, in order. A folder gives the project files below it (it need not lie in the
// repository). A file must be named as a project file (else exit code 2 as above) and lie below the
// repository root
// ("Recovery target is outside the Git workspace.", exit code 1). A missing path named as a project file
// below the root gives itself, so a deleted file can come back from history; any other missing path fails
// with "Path does not exist: <as typed>". The target's links are resolved before, so it compares with the
// root git reports.
std::vector<std::filesystem::path> recoveryTargets(const RecoveryTarget& target,
                                                   const std::filesystem::path& workspaceURL) {
    switch (entryKind(target.location)) {
    case EntryKind::folder:
        return collectZentikFiles(target.location);
    case EntryKind::file:
        requireProjectFileName(target);
        if (!isBelowRoot(target, workspaceURL)) {
            throw CLIError::recoveryTargetOutsideWorkspace();
        }
        return {target.location};
    case EntryKind::nothing:
        if (!isProjectFileName(target.location) || !isBelowRoot(target, workspaceURL)) {
            failMissing(target);
        }
        return {target.location};
    }
    return {};
}

// Restoring one file from history.

// A file, or a path where nothing is left (a deleted file comes back). A folder, a pipe or a dangling link
// under a project's name is never replaced: it fails with its own text.
bool mayBeRestoredOver(const std::filesystem::path& location) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(location, error))) {
        return true;
    }
    return std::filesystem::is_regular_file(std::filesystem::status(location, error));
}

constexpr std::string_view noValidVersionText = "No valid Git version found.";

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

// Returns the copy of the broken file, when there was one to keep. The file and a deleted file's folders are
// written below the root without following a link.
std::optional<std::filesystem::path> restore(const std::filesystem::path& fileURL,
                                             const std::string& relativePath,
                                             const document_recovery::CommittedVersion& version,
                                             const GitWorkspace& git, const Clock& clock) {
    std::optional<std::filesystem::path> quarantineURL;
    if (workspace_files::entryExists(fileURL)) {
        quarantineURL = quarantine(fileURL, git, clock);
    }
    workspace_files::writeFileInside(
        git.rootURL, relativePath,
        std::string_view(reinterpret_cast<const char*>(version.bytes.data()), version.bytes.size()));
    return quarantineURL;
}

// The JSON record of a recovery run.
struct RecoveryPayload {
    // One file; optionals without a value are left out of the JSON.
    struct Item {
        std::string file;
        std::optional<std::string> recoveredCommit;
        std::optional<std::string> quarantine;
        std::optional<std::string> error;

        friend bool operator==(const Item&, const Item&) = default;
    };

    bool dryRun = false;
    std::optional<std::string> recoveryCommit; // short hash; none in a dry run or without a commit
    std::vector<Item> recovered;               // in target order
    std::vector<Item> failed;                  // in target order

    friend bool operator==(const RecoveryPayload&, const RecoveryPayload&) = default;
};

// The writer leaves null members out, so an absent optional never shows.
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json toJSON(const RecoveryPayload::Item& item) {
    return Json{{"file", item.file},
                {"recoveredCommit", optionalText(item.recoveredCommit)},
                {"quarantine", optionalText(item.quarantine)},
                {"error", optionalText(item.error)}};
}

Json listJSON(const std::vector<RecoveryPayload::Item>& items) {
    Json list = Json::array();
    for (const RecoveryPayload::Item& item : items) {
        list.push_back(toJSON(item));
    }
    return list;
}

RecoveryPayload::Item itemFor(const RecoveryResult& result) {
    std::optional<std::string> quarantine;
    if (result.quarantineURL) {
        quarantine = result.quarantineURL->native();
    }
    return RecoveryPayload::Item{result.fileURL.native(), result.recoveredCommit, std::move(quarantine),
                                 result.error};
}

std::vector<RecoveryPayload::Item> itemsFor(const std::vector<RecoveryResult>& results) {
    std::vector<RecoveryPayload::Item> items;
    items.reserve(results.size());
    for (const RecoveryResult& result : results) {
        items.push_back(itemFor(result));
    }
    return items;
}

Json toJSON(const RecoveryPayload& payload) {
    return Json{{"dryRun", payload.dryRun},
                {"recoveryCommit", optionalText(payload.recoveryCommit)},
                {"recovered", listJSON(payload.recovered)},
                {"failed", listJSON(payload.failed)}};
}

// The payload of the results as one line of JSON: keys sorted at every level, "/" written "\/", bytes of a
// path that are not UTF-8 shown as U+FFFD. Throws JsonWriteError for a record that cannot be written, so a
// run never prints an empty object for results it has.
std::string recoveryJSON(const std::vector<RecoveryResult>& recovered,
                         const std::vector<RecoveryResult>& failed, const std::optional<std::string>& commit,
                         bool dryRun) {
    const RecoveryPayload payload{dryRun, commit, itemsFor(recovered), itemsFor(failed)};
    return encodeJSONLine(toJSON(payload));
}

// The run over every target.

struct RecoveryRun {
    std::vector<RecoveryResult> recovered;
    std::vector<RecoveryResult> failed;
    std::optional<std::string> recoveryCommit;
};

RecoveryTarget recoveryTarget(const CLIOptions& options, const CLIContext& context) {
    const std::vector<std::string> words = options.words();
    if (words.empty()) {
        throw CLIError::usage(recoverUsageText);
    }
    const std::filesystem::path named = context.resolvedPath(words.front());
    // Links resolved: a restored file replaces the file itself. The workspace is the one that holds the path
    // as named, and a link may only lead inside it.
    const std::filesystem::path workspace = GitWorkspace::resolveWorkspace(workspaceLookupPlace(named));
    return RecoveryTarget{words.front(), realLocationInsideWorkspace(named, workspace)};
}

// A deleted file's folder may be gone as well; git cannot run there, but the repository that would hold it
// is the one holding the nearest folder that still exists. When none does, the lookup in the folder itself
// gives the usual failure.
GitWorkspace openRepository(const std::filesystem::path& workspaceFolder) {
    std::filesystem::path existing = workspaceFolder;
    std::error_code error;
    while (!std::filesystem::is_directory(existing, error) && existing.has_relative_path()) {
        existing = existing.parent_path();
    }
    if (existing != workspaceFolder) {
        try {
            return GitWorkspace::open(existing);
        } catch (const CLIError&) {
            // reported below, for the folder the target names
        }
    }
    return GitWorkspace::open(workspaceFolder);
}

// Before the first file is restored the run takes the workspace's write lock (held until the commit), and
// a lock git left behind is reported while nothing is written yet.
void prepareToWrite(const GitWorkspace& git, std::optional<WorkspaceWriteLock>& writeLock) {
    if (!writeLock) {
        writeLock.emplace(takeWorkspaceWriteLock(git.rootURL));
        git.requireIndexUnlocked();
    }
}

RecoveryRun recoverBrokenFiles(const std::vector<std::filesystem::path>& files, const GitWorkspace& git,
                               bool dryRun, const Clock& clock,
                               std::optional<WorkspaceWriteLock>& writeLock) {
    RecoveryRun run;
    for (const std::filesystem::path& file : files) {
        const ValidationResult validation = validateFile(file);
        if (validation.passed()) {
            continue;
        }
        RecoveryResult result =
            recover(validation, git, dryRun, clock, [&git, &writeLock] { prepareToWrite(git, writeLock); });
        (result.restored() ? run.recovered : run.failed).push_back(std::move(result));
    }
    return run;
}

// Staging first lets the change test see a restored file that is untracked (hidden from `status` by some
// configurations) or whose deletion was staged; a restored file equal to HEAD needs no commit.
std::optional<std::string> commitRestoredFiles(const std::vector<RecoveryResult>& restored,
                                               const GitWorkspace& git) {
    validateWorkspace(git.rootURL);
    std::vector<std::string> paths;
    paths.reserve(restored.size());
    for (const RecoveryResult& result : restored) {
        paths.push_back(git.relativePath(result.fileURL));
    }
    std::vector<std::string> addition{"add", "--"};
    addition.insert(addition.end(), paths.begin(), paths.end());
    GitWorkspace::runGitChecked(addition, git.rootURL);
    if (!git.hasChanges(paths)) {
        return std::nullopt;
    }
    return git.commit(paths, std::string(git_conventions::recoveryMessage));
}

// A repository without any commit (a start of tracking that never made its first checkpoint) has no version
// of any file to restore; the failure says so instead of leaving the person to guess.
bool repositoryHoldsNoCheckpoint(const GitWorkspace& git) {
    return document_recovery::holdsNoCheckpoint(
        [&git](const std::vector<std::string>& arguments, bool captureData) {
            return GitWorkspace::runGit(arguments, git.rootURL, captureData);
        });
}

void printText(const RecoveryRun& run, bool dryRun, const CLIContext& context) {
    for (const RecoveryResult& result : run.recovered) {
        context.print(std::string(dryRun ? "would recover " : "recovered ") + shownPath(result.fileURL) +
                      " from " + *result.recoveredCommit);
        if (result.quarantineURL) {
            context.print("  broken copy: " + shownPath(*result.quarantineURL));
        }
    }
    if (run.recovered.empty() && run.failed.empty()) {
        context.print("Zentik recovery: all files are already valid.");
    }
    for (const RecoveryResult& result : run.failed) {
        context.print("failed to recover " + shownPath(result.fileURL) + ": " +
                      shownText(result.error.value_or("")));
    }
    if (run.recoveryCommit) {
        context.print("Recovery commit: " + *run.recoveryCommit);
    }
}

} // namespace

RecoveryResult recover(const ValidationResult& file, const GitWorkspace& git, bool dryRun, const Clock& clock,
                       const std::function<void()>& beforeRestoring) {
    const std::string relativePath = git.relativePath(file.url);
    std::string errorText = joinedErrors(file.errors);
    const std::optional<document_recovery::CommittedVersion> version =
        mayBeRestoredOver(file.url) ? newestValidVersion(git, relativePath) : std::nullopt;
    RecoveryResult result{file.url, std::nullopt, std::nullopt, std::nullopt};
    if (!version) {
        result.error = errorText.empty() ? std::string(noValidVersionText) : std::move(errorText);
        return result;
    }
    result.recoveredCommit = version->commit;
    if (!dryRun) {
        if (beforeRestoring) {
            beforeRestoring();
        }
        result.quarantineURL = restore(file.url, relativePath, *version, git, clock);
    }
    result.error = std::move(errorText);
    return result;
}

void recover(const CLIArguments& arguments, CLIContext& context) {
    runRecovery(arguments, context, systemClock());
}

void runRecovery(const CLIArguments& arguments, CLIContext& context, const Clock& clock) {
    const CLIOptions options = parseOptions(arguments);
    const bool dryRun = options.flag(CLIFlag::dryRun);
    const bool json = options.flag(CLIFlag::json);
    const RecoveryTarget target = recoveryTarget(options, context);
    checkRecoveryTarget(target);
    const GitWorkspace git = openRepository(GitWorkspace::resolveWorkspace(target.location));
    const std::vector<std::filesystem::path> files = recoveryTargets(target, git.rootURL);
    if (files.empty()) {
        throw CLIError::noFilesToRecover();
    }
    std::optional<WorkspaceWriteLock> writeLock;
    RecoveryRun run = recoverBrokenFiles(files, git, dryRun, clock, writeLock);
    // Restored files stay written whatever happens next, so their results are printed before a failure of
    // the final check or commit is reported.
    std::exception_ptr commitFailure;
    if (!dryRun && !run.recovered.empty()) {
        try {
            run.recoveryCommit = commitRestoredFiles(run.recovered, git);
        } catch (...) {
            commitFailure = std::current_exception();
        }
    }
    if (json) {
        context.print(recoveryJSON(run.recovered, run.failed, run.recoveryCommit, dryRun));
    } else {
        printText(run, dryRun, context);
    }
    if (commitFailure) {
        std::rethrow_exception(commitFailure);
    }
    if (!run.failed.empty()) {
        if (repositoryHoldsNoCheckpoint(git)) {
            throw CLIError::recoveryWithoutCheckpoint(run.failed.size());
        }
        throw CLIError::recoveryFailed(run.failed.size());
    }
}

} // namespace zentik::cli

#include "ZentikCLI/RecoverCommand.hpp"
#include "ZentikCLI/Commands.hpp"

#include "DuzaziDurOred/GitConventions.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/FileRecovery.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/RecoveryJSON.hpp"
#include "ZentikCLI/RecoveryTargets.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zentik::cli {

namespace {

constexpr const char* recoverUsageText = "Usage: zentik recover <workspace-or-file> [--dry-run] [--json]";

struct RecoveryRun {
    std::vector<RecoveryResult> recovered;
    std::vector<RecoveryResult> failed;
    std::optional<std::string> recoveryCommit;
};

RecoveryTarget recoveryTarget(const CLIArguments& arguments, const CLIContext& context) {
    const auto target = std::find_if(arguments.begin(), arguments.end(),
                                     [](const std::string& argument) { return !argument.starts_with('-'); });
    if (target == arguments.end()) {
        throw CLIError(recoverUsageText, exitCodeUsage);
    }
    return RecoveryTarget{*target, context.resolvedPath(*target)};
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

RecoveryRun recoverBrokenFiles(const std::vector<std::filesystem::path>& files, const GitWorkspace& git,
                               bool dryRun, const Clock& clock) {
    RecoveryRun run;
    for (const std::filesystem::path& file : files) {
        const ValidationResult validation = validateFile(file);
        if (validation.passed()) {
            continue;
        }
        RecoveryResult result = recover(validation, git, dryRun, clock);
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

void printText(const RecoveryRun& run, bool dryRun, const CLIContext& context) {
    for (const RecoveryResult& result : run.recovered) {
        context.print(std::string(dryRun ? "would recover " : "recovered ") + result.fileURL.native() +
                      " from " + *result.recoveredCommit);
        if (result.quarantineURL) {
            context.print("  broken copy: " + result.quarantineURL->native());
        }
    }
    if (run.recovered.empty() && run.failed.empty()) {
        context.print("Zentik recovery: all files are already valid.");
    }
    for (const RecoveryResult& result : run.failed) {
        context.print("failed to recover " + result.fileURL.native() + ": " + result.error.value_or(""));
    }
    if (run.recoveryCommit) {
        context.print("Recovery commit: " + *run.recoveryCommit);
    }
}

} // namespace

void recover(const CLIArguments& arguments, CLIContext& context) {
    runRecovery(arguments, context, systemClock());
}

void runRecovery(const CLIArguments& arguments, CLIContext& context, const Clock& clock) {
    const bool dryRun = hasFlag(arguments, CLIFlag::dryRun);
    const bool json = hasFlag(arguments, CLIFlag::json);
    const RecoveryTarget target = recoveryTarget(arguments, context);
    checkRecoveryTarget(target);
    const GitWorkspace git = openRepository(GitWorkspace::resolveWorkspace(target.location));
    const std::vector<std::filesystem::path> files = recoveryTargets(target, git.rootURL);
    if (files.empty()) {
        throw CLIError("No .zentik files found to recover.", exitCodeFailure);
    }
    RecoveryRun run = recoverBrokenFiles(files, git, dryRun, clock);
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
        throw CLIError("Zentik recovery failed for " + std::to_string(run.failed.size()) + " file(s).",
                       exitCodeFailure);
    }
}

} // namespace zentik::cli

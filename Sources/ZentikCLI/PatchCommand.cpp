#include "ZentikCLI/PatchCommand.hpp"

#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "Platform/Text.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/OutputFiles.hpp"
#include "ZentikCLI/ProjectChecks.hpp"
#include "ZentikCLI/TextOutput.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* validateWord = "validate";
constexpr const char* applyWord = "apply";
constexpr const char* missingPatchOptionsText =
    "Patch commands require --document <file.zentik> and --patch <patch.json>.";

// A patch is never larger than a project file could be.
std::string readPatchBytes(const fs::path& url) {
    return readFileText(url, ZentikProjectCodec::maximumFileBytes);
}

// The document as this run read it: the bytes (compared again before they are replaced) and their project,
// which has passed the validation pipeline.
struct ReadDocument {
    std::string bytes;
    ZentikProject project;
};

ReadDocument readDocument(ValidatedFiles& validatedFiles) {
    ValidatedFiles::PassedFile file = validatedFiles.readRetained();
    return ReadDocument{std::move(file.bytes), std::move(file.project)};
}

DesignDocument patchedDocument(const DesignDocument& document, const fs::path& patchURL) {
    const AIPatchProcessor processor;
    DesignDocument patched = processor.preview(processor.decode(readPatchBytes(patchURL)), document);
    runValidationPipeline(patched);
    return patched;
}

// The repository found while resolving the workspace is the one that opening its root would find again, and
// finding it took a working git; only a workspace outside any repository goes through the whole setup.
GitWorkspace workspaceRepository(const WorkspaceLocation& workspace) {
    return workspace.repository ? *workspace.repository : openOrCreateRepository(workspace.folder);
}

// What a failed commit puts back: the document's bytes (only while the file still holds what this run wrote,
// so a later change by someone else is never undone), the index entries of the committed paths, and a marker
// this run created.
struct PatchRollback {
    const GitWorkspace& repository;
    fs::path documentURL;
    std::vector<std::string> paths;
    std::vector<std::string> indexEntries;
    bool markerExisted = false;

    // True when the document holds its old bytes again.
    bool restore(std::string_view readBytes, std::string_view writtenBytes) const {
        repository.restoreIndexEntries(paths, indexEntries);
        if (!markerExisted) {
            std::error_code ignored;
            fs::remove(joinedUnder(repository.rootURL, workspace_layout::gitManagedMarkerFile), ignored);
        }
        if (!fileHoldsExactly(documentURL, writtenBytes)) {
            return false;
        }
        writeFileAtomically(documentURL, readBytes);
        return true;
    }
};

std::string commitPatchedDocument(const WorkspaceLocation& workspace, const fs::path& documentURL,
                                  const ReadDocument& read, std::string patchedBytes,
                                  const std::string& message, ValidatedFiles& validatedFiles) {
    const GitWorkspace repository = workspaceRepository(workspace);
    // A lock left by a killed git would fail the commit after the write; it is reported before anything is
    // written.
    repository.requireIndexUnlocked();
    const std::string documentPath = repository.relativePath(documentURL);
    const std::vector<std::string> paths{std::string(workspace_layout::gitManagedMarkerFile), documentPath};
    const PatchRollback rollback{repository, documentURL, paths, repository.indexEntries(paths),
                                 workspace_git::hasGitManagedMarker(repository.rootURL)};
    workspace_git::markGitManagedWorkspace(repository.rootURL);
    replaceDocumentIfUnchanged(documentURL, read.bytes, patchedBytes);
    const std::string writtenBytes = patchedBytes;
    try {
        // The new bytes encode a project whose document has just passed the pipeline.
        validatedFiles.recordPassed(documentURL, std::move(patchedBytes));
        validateWorkspace(repository.rootURL, validatedFiles);
        return repository.commit(paths, message);
    } catch (const CLIError& error) {
        const bool putBack = rollback.restore(read.bytes, writtenBytes);
        if (putBack && error.errorCase() == CLIError::Case::gitFailed) {
            std::string gitMessage = error.what();
            while (gitMessage.ends_with('\n')) {
                gitMessage.pop_back();
            }
            throw CLIError::patchNotCommitted(std::move(gitMessage), documentURL.native());
        }
        throw;
    } catch (...) {
        rollback.restore(read.bytes, writtenBytes);
        throw;
    }
}

// `workspace` is located only when the run writes the real document, the one road that needs git.
void apply(const CLIOptions& options, const std::optional<WorkspaceLocation>& workspace,
           const fs::path& documentURL, ReadDocument read, DesignDocument patched,
           ValidatedFiles& validatedFiles, CLIContext& context) {
    read.project.document = std::move(patched);
    std::string patchedBytes = ZentikProjectCodec{}.encode(read.project);

    if (const std::optional<std::string> out = options.value("out")) {
        const fs::path outURL = context.resolvedPath(*out);
        requireFileName(*out, outURL);
        writeFileAtomically(writableOutputPlace(outURL, documentURL, OutputUse::candidateProject),
                            patchedBytes);
        context.print("Zentik patch applied to " + shownText(*out));
        return;
    }
    const std::string message = trimmed(options.value("message").value_or(""));
    if (message.empty()) {
        throw CLIError::missingOption("Patch apply requires --message when writing the real document.");
    }
    const std::string hash = commitPatchedDocument(*workspace, documentURL, read, std::move(patchedBytes),
                                                   message, validatedFiles);
    context.print("Zentik patch applied and committed " + hash);
}

} // namespace

void replaceDocumentIfUnchanged(const std::filesystem::path& url, std::string_view readBytes,
                                std::string_view replacement) {
    if (!fileHoldsExactly(url, readBytes)) {
        throw CLIError::documentChanged(url.native());
    }
    writeFileAtomically(url, replacement);
}

void patch(const CLIArguments& arguments, CLIContext& context) {
    if (arguments.empty()) {
        throw CLIError::usage(patchUsageText);
    }
    const std::string& subcommand = arguments.front();
    const CLIOptions options = parseOptions(CLIArguments(arguments.begin() + 1, arguments.end()));
    const std::string& document = options.requiredValue("document", missingPatchOptionsText);
    const std::string& patchFile = options.requiredValue("patch", missingPatchOptionsText);
    // The file itself, not a link to it: the write replaces the file. The workspace is the one that holds the
    // path as named, and a link may only lead to a file inside it.
    const fs::path namedURL = context.resolvedPath(document);
    fs::path documentURL = realLocation(namedURL);
    const fs::path patchURL = context.resolvedPath(patchFile);
    const bool writesRealDocument = subcommand == applyWord && !options.value("out");
    // A workspace's projects are the files named as projects: any other file is a place where the workspace
    // check finds none, so nothing else is committed as a checkpoint of one.
    if (writesRealDocument && !isProjectFileName(documentURL)) {
        throw CLIError::noProjectFiles(documentURL.native());
    }
    std::optional<WorkspaceLocation> workspace;
    if (writesRealDocument) {
        workspace = GitWorkspace::locateWorkspace(namedURL);
        documentURL = realLocationInsideWorkspace(namedURL, workspace->folder);
    }

    ValidatedFiles validatedFiles(documentURL);
    std::optional<WorkspaceWriteLock> writeLock;
    // Writing the real document needs the whole workspace sound before the patch is even read, and the
    // workspace to itself from the read to the commit.
    if (writesRealDocument) {
        writeLock.emplace(takeWorkspaceWriteLock(workspace->folder));
        validateWorkspace(workspace->folder, validatedFiles);
    }
    ReadDocument read = readDocument(validatedFiles);
    DesignDocument patched = patchedDocument(read.project.document, patchURL);

    if (subcommand == validateWord) {
        context.print("Zentik patch validation passed for " + shownPath(patchURL));
    } else if (subcommand == applyWord) {
        apply(options, workspace, documentURL, std::move(read), std::move(patched), validatedFiles, context);
    } else {
        throw CLIError::unknownPatchCommand(subcommand);
    }
}

} // namespace zentik::cli

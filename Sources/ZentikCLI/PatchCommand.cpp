#include "ZentikCLI/PatchCommand.hpp"

#include "DesignAI/AIPatchProcessor.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceLayout.hpp"
#include "Platform/Files.hpp"
#include "Platform/Text.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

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
    const AIPatch aiPatch = processor.decode(readPatchBytes(patchURL));
    const Transaction transaction = processor.transaction(aiPatch, document);
    CommandBus bus(document);
    bus.dispatch(transaction);
    runValidationPipeline(bus.document());
    return bus.document();
}

// The repository found while resolving the workspace is the one that opening its root would find again, and
// finding it took a working git; only a workspace outside any repository goes through the whole setup.
GitWorkspace workspaceRepository(const WorkspaceLocation& workspace) {
    return workspace.repository ? *workspace.repository : openOrCreateRepository(workspace.folder);
}

std::string commitPatchedDocument(const WorkspaceLocation& workspace, const fs::path& documentURL,
                                  const ReadDocument& read, std::string patchedBytes,
                                  const std::string& message, ValidatedFiles& validatedFiles) {
    const GitWorkspace repository = workspaceRepository(workspace);
    workspace_git::markGitManagedWorkspace(repository.rootURL);
    const std::string documentPath = repository.relativePath(documentURL);
    replaceDocumentIfUnchanged(documentURL, read.bytes, patchedBytes);
    // The new bytes encode a project whose document has just passed the pipeline.
    validatedFiles.recordPassed(documentURL, std::move(patchedBytes));
    validateWorkspace(repository.rootURL, validatedFiles);
    return repository.commit({std::string(workspace_layout::gitManagedMarkerFile), documentPath}, message);
}

void apply(const CLIOptions& options, const WorkspaceLocation& workspace, const fs::path& documentURL,
           ReadDocument read, DesignDocument patched, ValidatedFiles& validatedFiles, CLIContext& context) {
    read.project.document = std::move(patched);
    std::string patchedBytes = ZentikProjectCodec{}.encode(read.project);

    if (const std::optional<std::string> out = options.value("out")) {
        writeFileAtomically(context.resolvedPath(*out), patchedBytes);
        context.print("Zentik patch applied to " + *out);
        return;
    }
    const std::string message = trimmed(options.value("message").value_or(""));
    if (message.empty()) {
        throw CLIError::missingOption("Patch apply requires --message when writing the real document.");
    }
    const std::string hash =
        commitPatchedDocument(workspace, documentURL, read, std::move(patchedBytes), message, validatedFiles);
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
    const fs::path documentURL = context.resolvedPath(document);
    const fs::path patchURL = context.resolvedPath(patchFile);
    const WorkspaceLocation workspace = GitWorkspace::locateWorkspace(documentURL);

    ValidatedFiles validatedFiles(documentURL);
    // Writing the real document needs the whole workspace sound before the patch is even read.
    if (subcommand == applyWord && !options.value("out")) {
        validateWorkspace(workspace.folder, validatedFiles);
    }
    ReadDocument read = readDocument(validatedFiles);
    DesignDocument patched = patchedDocument(read.project.document, patchURL);

    if (subcommand == validateWord) {
        context.print("Zentik patch validation passed for " + patchURL.native());
    } else if (subcommand == applyWord) {
        apply(options, workspace, documentURL, std::move(read), std::move(patched), validatedFiles, context);
    } else {
        throw CLIError::unknownPatchCommand(subcommand);
    }
}

} // namespace zentik::cli

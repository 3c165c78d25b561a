/*
 * Creates a brand project from the typed options and records it in Git. The optional brief is
 * decoded first, then the workspace service creates the project, and the paths it returns fill a
 * payload whose commit hash is added last. That payload is the single source for both the JSON and
 * the plain text output, so the two report the same facts.
 */
#include "ZentikCLI/BrandCreateCommand.hpp"
#include "ZentikCLI/Commands.hpp"

#include "DuzaziDurOred/BrandBriefInputJSON.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <cstddef>
#include <filesystem>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* commitMessagePrefix = "zentik: create brand project ";
// A brief is a few paragraphs; anything near this size is not one.
constexpr std::size_t maximumBriefBytes = std::size_t{4} * 1024 * 1024;

ZentikBrandBriefInput readBrief(const CLIOptions& options, const CLIContext& context) {
    const auto brief = options.find("brief");
    // The brief is optional: without the option the service receives a value-initialized input.
    if (brief == options.end()) {
        return {};
    }
    return decodeBrandBrief(readFileText(context.resolvedPath(brief->second), maximumBriefBytes));
}

std::string textReport(const BrandCreatePayload& payload) {
    std::string text = "Created Zentik brand project at " + payload.workspace +
                       "\nPrimary document: " + payload.primaryDocument;
    for (const std::string& document : payload.documents) {
        text += "\nDocument: " + document;
    }
    return text + "\nCommit: " + payload.commit;
}

} // namespace

Json toJSON(const BrandCreatePayload& payload) {
    return Json{{"workspace", payload.workspace},
                {"primaryDocument", payload.primaryDocument},
                {"documents", payload.documents},
                {"commit", payload.commit}};
}

void brandCreate(const CLIArguments& arguments, CLIContext& context) {
    const CLIOptions options = parseOptions(arguments);
    const auto name = options.find("name");
    const auto dir = options.find("dir");
    if (name == options.end() || dir == options.end()) {
        throw CLIError("Brand create requires --name <brand> and --dir <parent-folder>.", exitCodeUsage);
    }
    // Reading the brief comes before creating the project, so an exception from an unreadable or
    // malformed brief ends the command with no workspace created.
    const ZentikBrandBriefInput brief = readBrief(options, context);

    const CreatedZentikBrandWorkspace created =
        ZentikWorkspaceService().createBrandProject(name->second, context.resolvedPath(dir->second), brief);
    const fs::path& folder = created.workspace.rootURL;
    BrandCreatePayload payload{folder.native(), created.primaryDocumentURL.native(), {}, {}};
    for (const fs::path& document : created.documentURLs) {
        payload.documents.push_back(document.native());
    }
    // The checkpoint has to follow createBrandProject, since it commits the folder that call made.
    // Printing waits for the hash, so a failed commit reports no success.
    payload.commit = checkpointNewWorkspace(folder, commitMessagePrefix + name->second);

    context.print(hasFlag(arguments, CLIFlag::json) ? encodeJSON(toJSON(payload)) : textReport(payload));
}

} // namespace zentik::cli

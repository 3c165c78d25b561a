#include "ZentikCLI/Commands.hpp"

#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Json.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <filesystem>
#include <string>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* createWord = "create";
constexpr const char* commitMessagePrefix = "zentik: create project ";
constexpr const char* missingProjectOptionsText =
    "Project create requires --name <name> and --dir <parent-folder>.";

struct CreatedProject {
    fs::path folder;
    fs::path document;
    std::string commit;
};

// A JSON string with "/" and non-ASCII letters as they are; quotes, backslashes and control characters
// escaped, and bytes that are not UTF-8 shown as U+FFFD so the line always parses.
std::string jsonString(const std::string& text) {
    return writeJSON(Json(text),
                     JsonWriteOptions{.pretty = false, .escapeSlashes = false, .replaceInvalidUTF8 = true});
}

// Built by hand: the keys keep this order, which the sorted JSON writer would not.
std::string jsonLine(const CreatedProject& created) {
    return "{\"workspace\":" + jsonString(created.folder.native()) +
           ",\"document\":" + jsonString(created.document.native()) +
           ",\"commit\":" + jsonString(created.commit) + "}";
}

void print(const CreatedProject& created, bool json, const CLIContext& context) {
    if (json) {
        context.print(jsonLine(created));
        return;
    }
    context.print("Created Zentik project at " + shownPath(created.folder) +
                  "\nDocument: " + shownPath(created.document) + "\nCommit: " + created.commit);
}

} // namespace

void project(const CLIArguments& arguments, CLIContext& context) {
    if (arguments.empty() || arguments.front() != createWord) {
        throw CLIError::usage(projectUsageText);
    }
    const CLIOptions options = parseOptions(CLIArguments(arguments.begin() + 1, arguments.end()));
    const std::string& name = options.requiredValue("name", missingProjectOptionsText);
    const std::string& dir = options.requiredValue("dir", missingProjectOptionsText);
    // Without git the new folder could not become a checkpoint, and a retry would find it taken.
    GitWorkspace::ensureGitAvailable();

    const CreatedZentikWorkspace created =
        ZentikWorkspaceService().createProject(name, context.resolvedPath(dir));
    const fs::path& folder = created.workspace.rootURL;
    const std::string commit = checkpointNewWorkspace(folder, commitMessagePrefix + name);
    print({folder, created.documentURL, commit}, options.flag(CLIFlag::json), context);
}

} // namespace zentik::cli

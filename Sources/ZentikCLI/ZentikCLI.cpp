/*
 * Builds the table that maps command words to handlers and passes it, with the arguments and both
 * outputs, to runCommandLine, whose result becomes the exit code. The handlers for version and
 * help are defined here; the others come from their own command headers.
 */
#include "ZentikCLI/ZentikCLI.hpp"

#include "ZentikCLI/AssetsCommand.hpp"
#include "ZentikCLI/BrandCreateCommand.hpp"
#include "ZentikCLI/BrandCritiqueCommand.hpp"
#include "ZentikCLI/BrandPreviewCommand.hpp"
#include "ZentikCLI/CLITexts.hpp"
#include "ZentikCLI/CommentsCommand.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/ExportCommand.hpp"
#include "ZentikCLI/PatchCommand.hpp"
#include "ZentikCLI/ProjectCommand.hpp"
#include "ZentikCLI/RecoverCommand.hpp"
#include "ZentikCLI/ValidateCommand.hpp"

namespace zentik::cli {

namespace {

// Arguments after "version" and "help" are ignored.
void printVersion(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(versionText());
}

void printUsage(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(usageText);
}

// Folds the three brand subcommands into a single handler, so the main table needs just one entry
// for "brand" and the second word is resolved by brandCommand.
CommandHandler brandCommands() {
    return brandCommand({{"create", brandCreate}, {"preview", brandPreview}, {"critique", brandCritique}});
}

} // namespace

// Flag spellings are ordinary entries here: "version", "--version" and "-v" are three keys for one
// handler, so a new alias needs its own row.
CommandTable commands() {
    return {
        {"project", project},   {"brand", brandCommands()}, {"validate", validate},
        {"patch", patch},       {"version", printVersion},  {"--version", printVersion},
        {"-v", printVersion},   {"help", printUsage},       {"--help", printUsage},
        {"-h", printUsage},     {"recover", recover},       {"export", exportCommand},
        {"comments", comments}, {"assets", assets},
    };
}

int main(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError) {
    return runCommandLine(arguments, context, standardError, commands());
}

} // namespace zentik::cli

#include "ZentikCLI/ZentikCLI.hpp"

#include "ZentikCLI/CLITexts.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/PatchCommand.hpp"
#include "ZentikCLI/ProjectCommand.hpp"
#include "ZentikCLI/RecoverCommand.hpp"
#include "ZentikCLI/ValidateCommand.hpp"

namespace zentik::ZentikCLI {

namespace {

// Arguments after "version" and "help" are ignored.
void printVersion(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(versionText());
}

void printUsage(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(usageText);
}

} // namespace

CommandTable commands() {
    return {
        {"project", project},      {"brand", brandCommand({})}, {"validate", validate}, {"patch", patch},
        {"version", printVersion}, {"--version", printVersion}, {"-v", printVersion},   {"help", printUsage},
        {"--help", printUsage},    {"-h", printUsage},          {"recover", recover},
    };
}

int main(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError) {
    return runCommandLine(arguments, context, standardError, commands());
}

} // namespace zentik::ZentikCLI

/*
 * Routes a command line to its handler by its leading word. dispatch handles the top level and
 * brandCommand builds a handler that repeats the same step one level down, so "brand create --name
 * X" reaches the create handler as "--name X". Nothing is caught here, so whatever a handler
 * throws reaches the caller of dispatch.
 */
#include "ZentikCLI/Dispatch.hpp"

#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/CLITexts.hpp"

#include <algorithm>
#include <utility>

namespace zentik::cli {

namespace {

// With duplicate words the first row wins. The result points into the table and is valid only
// while the table is unchanged.
const CommandRow* findRow(const CommandTable& table, const std::string& word) {
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const CommandRow& candidate) { return candidate.word == word; });
    return row == table.end() ? nullptr : &*row;
}

// Needs at least one argument; both callers rule out an empty list first.
CLIArguments argumentsAfterFirst(const CLIArguments& arguments) {
    return CLIArguments(arguments.begin() + 1, arguments.end());
}

} // namespace

void dispatch(const CLIArguments& arguments, CLIContext& context, const CommandTable& commands) {
    if (arguments.empty()) {
        throw CLIError(std::string(usageText), exitCodeUsage);
    }
    const std::string& word = arguments.front();
    const CommandRow* row = findRow(commands, word);
    if (row == nullptr) {
        throw CLIError("Unknown command '" + word + "'.\n" + std::string(usageText), exitCodeUsage);
    }
    row->handler(argumentsAfterFirst(arguments), context);
}

CommandHandler brandCommand(CommandTable subcommands) {
    // The closure owns its table, so the handler stays usable after the caller's table is gone.
    return [subcommands = std::move(subcommands)](const CLIArguments& arguments, CLIContext& context) {
        if (arguments.empty()) {
            throw CLIError(std::string(brandUsageText), exitCodeUsage);
        }
        const std::string& word = arguments.front();
        const CommandRow* row = findRow(subcommands, word);
        if (row == nullptr) {
            throw CLIError("Unknown brand command '" + word + "'.", exitCodeUsage);
        }
        row->handler(argumentsAfterFirst(arguments), context);
    };
}

} // namespace zentik::cli

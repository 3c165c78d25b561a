#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zentik::cli {

// Runs one command with the arguments after its word; prints to the context and reports failure by throwing.
using CommandHandler = std::function<void(const CLIArguments& arguments, CLIContext& context)>;

struct CommandRow {
    std::string word; // compared exactly: case-sensitive, whole text
    CommandHandler handler;
};

using CommandTable = std::vector<CommandRow>;

// Hands the arguments from the second on to the handler of the first one's row. No arguments fail with the
// usage (exit code 2); a word without a row fails with "Unknown command '<word>'." and the usage (exit code
// 2).
void dispatch(const CLIArguments& arguments, CLIContext& context, const CommandTable& commands);

// The handler of the "brand" word: hands the arguments after the sub-word to that sub-word's row. No sub-word
// fails with the brand usage, an unknown one with "Unknown brand command '<word>'." alone (both exit code 2).
CommandHandler brandCommand(CommandTable subcommands);

} // namespace zentik::cli

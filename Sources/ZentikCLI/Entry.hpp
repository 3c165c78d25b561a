#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

#include <exception>
#include <functional>
#include <ostream>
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

// The command words of the tool and their handlers.
CommandTable commands();

// The tool's entry: the arguments without the program path; returns the process exit code.
int main(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError);

// Dispatches the arguments (without the program path) through the table and returns the exit code.
// Standard output is flushed before anything goes to standard error, so what a command printed before it
// failed comes first in a shared log. A CLIError writes its message and a line feed to standardError and
// gives its exit code; any other failure writes "zentik: " + its description and exits with 1, as does a
// failed write to standard output.
int runCommandLine(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError,
                   const CommandTable& commands);

// Hands the arguments from the second on to the handler of the first one's row. No arguments fail with the
// usage (exit code 2); a word without a row fails with "Unknown command '<word>'." and the usage (exit code
// 2).
void dispatch(const CLIArguments& arguments, CLIContext& context, const CommandTable& commands);

// The handler of the "brand" word: hands the arguments after the sub-word to that sub-word's row. No sub-word
// fails with the brand usage, an unknown one with "Unknown brand command '<word>'." alone (both exit code 2).
CommandHandler brandCommand(CommandTable subcommands);

// "zentik 0.1 guidance-v12": the tool, the schema it writes and the guidance it matches.
std::string versionText();

// The text of a failure for people and agents: what() of the exception. Our own errors carry their fixed
// English texts; std::filesystem errors name the operation and the path. An empty text becomes
// "unknown failure".
std::string describe(const std::exception& failure);

// describe() of the exception being handled; "unknown failure" when it is not a std::exception.
// Call only inside a catch block.
std::string describeCurrentException();

} // namespace zentik::cli

/*
 * Turns a command line into a handler call, and the outcome of that call into an exit code.
 * Control runs from main through runCommandLine to dispatch, which picks a handler from a table by
 * the first word; the brand handler repeats that step with a table of its own. Dispatch and the
 * handlers report failure by throwing, and the catch blocks of runCommandLine turn a throw into
 * text on standard error. Printed output counts as delivered once the final flush has succeeded.
 */
#include "ZentikCLI/Entry.hpp"

#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceVersion.hpp"
#include "DuzaziDurOred/Workspace/OutputFileError.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Commands.hpp"
#include "ZentikCLI/TextOutput.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace zentik::cli {

namespace {

constexpr const char* unknownFailureText = "unknown failure";

// Arguments after "version" and "help" are ignored.
void printVersion(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(versionText());
}

void printUsage(const CLIArguments& /*arguments*/, CLIContext& context) {
    context.print(usageText);
}

CommandHandler brandCommands() {
    return brandCommand({{"create", brandCreate}, {"preview", brandPreview}, {"critique", brandCritique}});
}

// The first row with the word wins if a table holds it twice. The pointer leads into the table
// itself, so it holds only while that table lives unchanged; null means no row matched.
const CommandRow* findRow(const CommandTable& table, const std::string& word) {
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const CommandRow& candidate) { return candidate.word == word; });
    return row == table.end() ? nullptr : &*row;
}

// Needs at least one argument, since begin() + 1 on an empty list is undefined; both callers throw
// their usage error first in that case.
CLIArguments argumentsAfterFirst(const CLIArguments& arguments) {
    return CLIArguments(arguments.begin() + 1, arguments.end());
}

// A full disk or a closed descriptor shows only when the buffered output is flushed.
void flushStandardOutput(const CLIContext& context) {
    if (!context.standardOutput.flush()) {
        throw CLIError::standardOutputFailed();
    }
}

// The --out refusals are the tool's own messages, shared with the editor's export. A folder in the file's
// place is the one the write itself would meet too, so it reads as the lower layers' failures do, with
// "zentik: " before it.
std::string outputRefusalText(const OutputFileError& refusal) {
    const std::string text = shownText(refusal.message());
    return refusal.errorCase() == OutputFileErrorCase::isFolder ? "zentik: " + text : text;
}

// Unlike flushStandardOutput, this drops the result of the flush: it runs inside a catch block,
// where a second error would replace the one being reported.
int fail(const CLIContext& context, std::ostream& standardError, std::string_view text, int exitCode) {
    context.standardOutput.flush(); // best effort: the failure being reported comes first
    standardError << text << '\n';
    standardError.flush();
    return exitCode;
}

} // namespace

CommandTable commands() {
    return {
        {"project", project},   {"brand", brandCommands()}, {"validate", validate},
        {"patch", patch},       {"version", printVersion},  {"--version", printVersion},
        {"-v", printVersion},   {"help", printUsage},       {"--help", printUsage},
        {"-h", printUsage},     {"recover", recover},       {"export", exportCommand},
        {"comments", comments}, {"assets", assets},
    };
}

// The temporary table lives until runCommandLine returns, so the row that dispatch finds in it
// stays valid while its handler runs.
int main(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError) {
    return runCommandLine(arguments, context, standardError, commands());
}

int runCommandLine(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError,
                   const CommandTable& commands) {
    try {
        dispatch(arguments, context, commands);
        // Stays inside the try, so a failed flush reaches the CLIError branch below and a command
        // whose output was lost does not report success.
        flushStandardOutput(context);
        return exitCodeSuccess;
    } catch (const CLIError& failure) {
        return fail(context, standardError, failure.message(), failure.exitCode());
    } catch (const OutputFileError& refusal) {
        // Has a branch of its own because outputRefusalText decides about the prefix; the last
        // branch would put "zentik: " before each refusal.
        return fail(context, standardError, outputRefusalText(refusal), exitCodeFailure);
    } catch (...) {
        // A lower layer's text can quote ids, names and paths from files.
        return fail(context, standardError, "zentik: " + shownText(describeCurrentException()),
                    exitCodeFailure);
    }
}

void dispatch(const CLIArguments& arguments, CLIContext& context, const CommandTable& commands) {
    if (arguments.empty()) {
        throw CLIError::usage(usageText);
    }
    const std::string& word = arguments.front();
    const CommandRow* row = findRow(commands, word);
    if (row == nullptr) {
        throw CLIError::unknownCommand(word);
    }
    row->handler(argumentsAfterFirst(arguments), context);
}

CommandHandler brandCommand(CommandTable subcommands) {
    // The closure owns its table, so the handler can outlive the call that made it. For "brand
    // create x" dispatch has already removed "brand": the closure receives "create x" and
    // brandCreate gets "x".
    return [subcommands = std::move(subcommands)](const CLIArguments& arguments, CLIContext& context) {
        if (arguments.empty()) {
            throw CLIError::usage(brandUsageText);
        }
        const std::string& word = arguments.front();
        const CommandRow* row = findRow(subcommands, word);
        if (row == nullptr) {
            throw CLIError::unknownBrandCommand(word);
        }
        row->handler(argumentsAfterFirst(arguments), context);
    };
}

std::string versionText() {
    return "zentik " + std::string(DesignPersistenceModule::currentZentikSchemaVersion) + " guidance-v" +
           std::to_string(agentGuidanceVersion);
}

std::string describe(const std::exception& failure) {
    std::string text = failure.what();
    return text.empty() ? unknownFailureText : text;
}

std::string describeCurrentException() {
    try {
        // Rethrowing the exception in flight gives back the type that a catch (...) block cannot
        // see. With none in flight, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& failure) {
        return describe(failure);
    } catch (...) {
        return unknownFailureText;
    }
}

} // namespace zentik::cli

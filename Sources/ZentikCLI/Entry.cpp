#include "ZentikCLI/Entry.hpp"

#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/FailureDescription.hpp"

#include <string_view>

namespace zentik::cli {

namespace {

// A full disk or a closed descriptor shows only when the buffered output is flushed.
void flushStandardOutput(const CLIContext& context) {
    if (!context.standardOutput.flush()) {
        throw CLIError("zentik: Could not write to standard output.", exitCodeFailure);
    }
}

int fail(const CLIContext& context, std::ostream& standardError, std::string_view text, int exitCode) {
    context.standardOutput.flush(); // best effort: the failure being reported comes first
    standardError << text << '\n';
    standardError.flush();
    return exitCode;
}

} // namespace

int runCommandLine(const CLIArguments& arguments, CLIContext& context, std::ostream& standardError,
                   const CommandTable& commands) {
    try {
        dispatch(arguments, context, commands);
        flushStandardOutput(context);
        return exitCodeSuccess;
    } catch (const CLIError& failure) {
        return fail(context, standardError, failure.message(), failure.exitCode());
    } catch (...) {
        return fail(context, standardError, "zentik: " + describeCurrentException(), exitCodeFailure);
    }
}

} // namespace zentik::cli

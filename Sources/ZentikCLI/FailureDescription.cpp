/*
 * Turns failures into text; describeCurrentException rethrows the exception being handled to learn
 * its type.
 */
#include "ZentikCLI/FailureDescription.hpp"

namespace zentik::cli {

namespace {

constexpr const char* unknownFailureText = "unknown failure";

} // namespace

std::string describe(const std::exception& failure) {
    std::string text = failure.what();
    return text.empty() ? unknownFailureText : text;
}

std::string describeCurrentException() {
    try {
        // With no exception being handled, a bare throw calls std::terminate instead of reaching
        // the handlers below.
        throw;
    } catch (const std::exception& failure) {
        return describe(failure);
    } catch (...) {
        return unknownFailureText;
    }
}

} // namespace zentik::cli

/*
 * Turns an update feed error's case and payload into the sentence shown to the user; the
 * constructor hands the base class that wording function along with the data.
 */
#include "desktop/UpdateFeedError.hpp"

#include <sstream>

namespace zentik {

namespace {

// Dividing as a double keeps fractions, and default stream formatting drops trailing zeros: 1500
// gives "1.5", 10000 gives "10".
std::string secondsText(std::int64_t milliseconds) {
    std::ostringstream text;
    text << static_cast<double>(milliseconds) / 1000.0;
    return text.str();
}

// Reads only the payload fields that the case's factory fills, so a new placeholder here needs its
// factory to set that field.
std::string updateFeedErrorDescription(UpdateFeedErrorCase errorCase, const UpdateFeedErrorPayload& payload) {
    switch (errorCase) {
    case UpdateFeedErrorCase::notConfigured:
        return "No update feed is configured.";
    case UpdateFeedErrorCase::unreachable:
        return "The update feed could not be read: " + payload.text;
    case UpdateFeedErrorCase::httpStatus:
        return "The update feed answered with HTTP status " + std::to_string(payload.number) + ".";
    case UpdateFeedErrorCase::timedOut:
        return "The update feed did not answer within " + secondsText(payload.number) + " seconds.";
    case UpdateFeedErrorCase::tooLarge:
        return "The update feed is larger than " + std::to_string(payload.number) + " bytes.";
    case UpdateFeedErrorCase::notJSON:
        return "The update feed is not a valid JSON object: " + payload.text;
    case UpdateFeedErrorCase::missingVersion:
        return "The update feed names no \"version\".";
    case UpdateFeedErrorCase::invalidVersion:
        return "The update feed's version '" + payload.text + "' is not a dotted version number.";
    // The text here is the running version, while the in-place install case below puts the newer
    // one there.
    case UpdateFeedErrorCase::upToDate:
        return "Zentik " + payload.text + " is the newest version.";
    case UpdateFeedErrorCase::inPlaceInstallUnsupported:
        return "Installing updates in place is not supported on this system; get version " + payload.text +
               " from " + payload.address + ".";
    }
    // Reached only by a value outside the enumerators, as each named case returns above.
    return "The update feed could not be read.";
}

} // namespace

UpdateFeedError::UpdateFeedError(UpdateFeedErrorCase errorCase, UpdateFeedErrorPayload payload)
    : CaseError(errorCase, std::move(payload), updateFeedErrorDescription) {}

} // namespace zentik

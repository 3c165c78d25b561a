#pragma once

#include "Platform/Error.hpp"

#include <cstdint>
#include <string>

namespace zentik {

enum class UpdateFeedErrorCase {
    notConfigured,
    unreachable,
    httpStatus,
    timedOut,
    tooLarge,
    notJSON,
    missingVersion,
    invalidVersion,
    upToDate,
    inPlaceInstallUnsupported,
};

struct UpdateFeedErrorPayload {
    // The network's explanation, the reader's, or the version in question.
    std::string text;
    // The status code, the byte limit or the time limit in milliseconds.
    std::int64_t number = 0;
    // Where the newer version is found.
    std::string address;

    bool operator==(const UpdateFeedErrorPayload&) const = default;
};

// Why a check of the update feed found nothing to show, in the text the update status carries.
class UpdateFeedError : public CaseError<UpdateFeedErrorCase, UpdateFeedErrorPayload> {
  public:
    static UpdateFeedError notConfigured() { return {UpdateFeedErrorCase::notConfigured, {}}; }
    static UpdateFeedError unreachable(std::string explanation) {
        return {UpdateFeedErrorCase::unreachable, {.text = std::move(explanation)}};
    }
    static UpdateFeedError httpStatus(std::int64_t code) {
        return {UpdateFeedErrorCase::httpStatus, {.number = code}};
    }
    static UpdateFeedError timedOut(std::int64_t milliseconds) {
        return {UpdateFeedErrorCase::timedOut, {.number = milliseconds}};
    }
    static UpdateFeedError tooLarge(std::int64_t bytes) {
        return {UpdateFeedErrorCase::tooLarge, {.number = bytes}};
    }
    static UpdateFeedError notJSON(std::string explanation) {
        return {UpdateFeedErrorCase::notJSON, {.text = std::move(explanation)}};
    }
    static UpdateFeedError missingVersion() { return {UpdateFeedErrorCase::missingVersion, {}}; }
    static UpdateFeedError invalidVersion(std::string version) {
        return {UpdateFeedErrorCase::invalidVersion, {.text = std::move(version)}};
    }
    static UpdateFeedError upToDate(std::string currentVersion) {
        return {UpdateFeedErrorCase::upToDate, {.text = std::move(currentVersion)}};
    }
    static UpdateFeedError inPlaceInstallUnsupported(std::string version, std::string address) {
        return {UpdateFeedErrorCase::inPlaceInstallUnsupported,
                {.text = std::move(version), .address = std::move(address)}};
    }

  private:
    UpdateFeedError(UpdateFeedErrorCase errorCase, UpdateFeedErrorPayload payload);
};

} // namespace zentik

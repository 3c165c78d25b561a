/*
 * Turns the results of a recovery run into one line of JSON in two steps: each result is first
 * flattened into a RecoveryPayload item of plain strings, then the whole payload becomes a Json
 * value for encodeJSONLine. recoveryJSON drives both steps, while the toJSON overloads do only the
 * second and so also work on a payload built elsewhere. Both lists keep the order of the vectors
 * passed in.
 */
#include "ZentikCLI/RecoveryJSON.hpp"

#include "ZentikCLI/Payloads.hpp"

#include <utility>

namespace zentik::cli {

namespace {

// The writer leaves null members out, so an absent optional never shows.
Json optionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json listJSON(const std::vector<RecoveryPayload::Item>& items) {
    // Starts as an explicit array, so that no items still give an empty list and not a null
    // member, which the writer would drop.
    Json list = Json::array();
    for (const RecoveryPayload::Item& item : items) {
        list.push_back(toJSON(item));
    }
    return list;
}

RecoveryPayload::Item itemFor(const RecoveryResult& result) {
    std::optional<std::string> quarantine;
    // The path's native bytes are taken unconverted; an absent path stays an empty optional and
    // not an empty string, so its member is left out.
    if (result.quarantineURL) {
        quarantine = result.quarantineURL->native();
    }
    return RecoveryPayload::Item{result.fileURL.native(), result.recoveredCommit, std::move(quarantine),
                                 result.error};
}

std::vector<RecoveryPayload::Item> itemsFor(const std::vector<RecoveryResult>& results) {
    std::vector<RecoveryPayload::Item> items;
    items.reserve(results.size());
    for (const RecoveryResult& result : results) {
        items.push_back(itemFor(result));
    }
    return items;
}

} // namespace

Json toJSON(const RecoveryPayload::Item& item) {
    return Json{{"file", item.file},
                {"recoveredCommit", optionalText(item.recoveredCommit)},
                {"quarantine", optionalText(item.quarantine)},
                {"error", optionalText(item.error)}};
}

Json toJSON(const RecoveryPayload& payload) {
    return Json{{"dryRun", payload.dryRun},
                {"recoveryCommit", optionalText(payload.recoveryCommit)},
                {"recovered", listJSON(payload.recovered)},
                {"failed", listJSON(payload.failed)}};
}

std::string recoveryJSON(const std::vector<RecoveryResult>& recovered,
                         const std::vector<RecoveryResult>& failed, const std::optional<std::string>& commit,
                         bool dryRun) {
    const RecoveryPayload payload{dryRun, commit, itemsFor(recovered), itemsFor(failed)};
    return encodeJSONLine(toJSON(payload));
}

} // namespace zentik::cli

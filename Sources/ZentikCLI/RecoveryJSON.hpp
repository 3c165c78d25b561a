#pragma once

#include "Platform/Json.hpp"
#include "ZentikCLI/RecoveryResult.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {

// The JSON record of a recovery run.
struct RecoveryPayload {
    // One file; optionals without a value are left out of the JSON.
    struct Item {
        std::string file;
        std::optional<std::string> recoveredCommit;
        std::optional<std::string> quarantine;
        std::optional<std::string> error;

        friend bool operator==(const Item&, const Item&) = default;
    };

    bool dryRun = false;
    std::optional<std::string> recoveryCommit; // short hash; none in a dry run or without a commit
    std::vector<Item> recovered;               // in target order
    std::vector<Item> failed;                  // in target order

    friend bool operator==(const RecoveryPayload&, const RecoveryPayload&) = default;
};

Json toJSON(const RecoveryPayload::Item& item);
Json toJSON(const RecoveryPayload& payload);

// The payload of the results as one line of JSON: keys sorted at every level, "/" written "\/", bytes of a
// path that are not UTF-8 shown as U+FFFD. Throws JsonWriteError for a record that cannot be written, so a
// run never prints an empty object for results it has.
std::string recoveryJSON(const std::vector<RecoveryResult>& recovered,
                         const std::vector<RecoveryResult>& failed, const std::optional<std::string>& commit,
                         bool dryRun);

} // namespace zentik::cli

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentik::cli {

// The outcome for one broken project file. It counts as restored when it has a recoveredCommit.
struct RecoveryResult {
    std::filesystem::path fileURL;
    // The full hash, as `rev-list` prints it, of the version restored (or that a dry run would restore).
    std::optional<std::string> recoveredCommit;
    // The copy of the broken file; none in a dry run, for a missing file, or when nothing was restored.
    std::optional<std::filesystem::path> quarantineURL;
    // Why the file failed validation; "No valid Git version found." when nothing explains it.
    std::optional<std::string> error;

    bool restored() const noexcept { return recoveredCommit.has_value(); }

    friend bool operator==(const RecoveryResult&, const RecoveryResult&) = default;
};

} // namespace zentik::cli

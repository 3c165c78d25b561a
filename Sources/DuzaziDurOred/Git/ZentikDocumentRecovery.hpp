#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// A project file put back from the workspace's Git checkpoints, as the editor keeps it and tells the user.
struct ZentikDocumentRecovery {
    std::filesystem::path documentURL; // standardized
    std::string recoveredCommit;       // short hash of the checkpoint whose version was restored
    std::optional<std::string>
        recoveryCommit; // short hash of the checkpoint made afterwards, if one was needed
    std::string message;

    ZentikDocumentRecovery(const std::filesystem::path& documentURL, std::string recoveredCommit,
                           std::optional<std::string> recoveryCommit, std::string message);

    // "Recovered <file name> from Git checkpoint <recovered>." with " Recovery commit: <recovery>." in place
    // of the final "." when a recovery checkpoint was made.
    static std::string messageFor(const std::string& fileName, const std::string& recoveredCommit,
                                  const std::optional<std::string>& recoveryCommit);

    bool operator==(const ZentikDocumentRecovery&) const = default;
};

} // namespace zentik

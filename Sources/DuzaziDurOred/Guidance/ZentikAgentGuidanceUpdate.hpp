#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// A guidance update that a workspace needs or just received.
struct ZentikAgentGuidanceUpdate {
    // The lowest version among the outdated files; none when none of them carries a readable version.
    std::optional<std::int64_t> currentVersion;
    std::int64_t latestVersion = 0;
    // Workspace-relative paths of the files concerned, in ascending byte order.
    std::vector<std::string> files;
    // The folder holding the previous files once the update has been applied.
    std::optional<std::filesystem::path> backupURL;
    // Why applying the update is refused, in the refusal's own words (a guidance file that is a symbolic
    // link is never written through); none when it can be applied.
    std::optional<std::string> refusal;

    // "Project AI guidance is 11; latest is 12." ("legacy" in place of a missing current version).
    std::string summary() const;

    bool operator==(const ZentikAgentGuidanceUpdate&) const = default;
};

} // namespace zentik

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentik {

// Whether a usable command-line tool exists for the current user.
struct ZentikCLIStatus {
    enum class State { installed, missing };

    State state = State::missing;
    std::optional<std::filesystem::path> executableURL; // the tool found; none when missing
    std::filesystem::path installURL;                   // always the install location
    std::optional<std::string> message;                 // a hint for the user; only when missing

    bool needsInstall() const noexcept { return state == State::missing; }

    friend bool operator==(const ZentikCLIStatus&, const ZentikCLIStatus&) = default;
};

} // namespace zentik

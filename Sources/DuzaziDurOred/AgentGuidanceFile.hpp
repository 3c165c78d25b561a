#pragma once

#include <filesystem>
#include <string>

namespace zentik {

// One generated guidance file: where it goes and its whole text.
struct AgentGuidanceFile {
    std::filesystem::path url;
    std::string body;

    bool operator==(const AgentGuidanceFile&) const = default;
};

} // namespace zentik

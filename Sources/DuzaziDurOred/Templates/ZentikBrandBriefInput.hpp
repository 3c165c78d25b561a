#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentik {

// What the user or an agent knows about a brand. Every field may be absent or empty; the brand brief
// document writes an assumption in place of an absent text or an empty list. An empty text is a given text.
struct ZentikBrandBriefInput {
    std::optional<std::string> brandDescription;
    std::optional<std::string> audience;
    std::vector<std::string> personality;
    std::optional<std::string> emotion;
    std::optional<std::string> primaryUse;
    std::vector<std::string> references;
    std::vector<std::string> metaphorsToExplore;
    std::vector<std::string> metaphorsToAvoid;
    std::optional<std::string> riskLevel;
    std::vector<std::string> constraints;

    friend bool operator==(const ZentikBrandBriefInput&, const ZentikBrandBriefInput&) = default;
};

} // namespace zentik

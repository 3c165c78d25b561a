#pragma once

#include <string>
#include <string_view>

namespace zentik {

// Every node of a component instance carries both texts in its metadata's `userInfo`: the definition it was
// made from and the instance it belongs to. They are markers, not node ids.
struct ComponentInstanceMarkers {
    std::string definitionId;
    std::string instanceId;

    static constexpr std::string_view definitionIdKey = "componentDefinitionId";
    static constexpr std::string_view instanceIdKey = "componentInstanceId";

    friend bool operator==(const ComponentInstanceMarkers&, const ComponentInstanceMarkers&) = default;
};

} // namespace zentik

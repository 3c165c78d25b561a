#include "DuzaziDurOred/Workspace/ProjectNameCheck.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>

namespace zentik {

namespace {

// Names that are no folder of their own ("." and ".."), or that the workspace's repository or tool folder
// already use. Any other name is one folder: "Coming Soon..." included.
constexpr std::array<std::string_view, 4> kReservedNames{".", "..", ".git", ".zentik"};

bool isSingleFolderName(std::string_view name) {
    return std::find(kReservedNames.begin(), kReservedNames.end(), name) == kReservedNames.end() &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

std::string checkedProjectName(std::string_view name) {
    std::string trimmedName = trimmed(name);
    if (trimmedName.empty()) {
        throw ZentikWorkspaceError::invalidProjectName();
    }
    if (!isSingleFolderName(trimmedName)) {
        throw ZentikWorkspaceError::invalidProjectName(trimmedName);
    }
    return trimmedName;
}

} // namespace zentik

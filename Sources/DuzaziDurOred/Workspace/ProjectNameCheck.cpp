#include "DuzaziDurOred/Workspace/ProjectNameCheck.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Text.hpp"

namespace zentik {

namespace {

// "a..b" is refused too: one rule for every ".." keeps the check obvious.
bool isSingleFolderName(std::string_view name) {
    return name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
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

#pragma once

#include <string>
#include <string_view>

namespace zentik {

// The name of a new workspace folder, trimmed of white space and line breaks. Throws invalidProjectName
// without a name when nothing is left, and with the trimmed name when it is not a single folder name:
// names come from agents, and "a/b", "../x" or "/abs" would put the workspace somewhere other than the
// chosen parent; ".", "..", ".git" and ".zentik" are refused as well. Every other name (spaces, capitals,
// non-ASCII letters, punctuation, dots inside it as in "Coming Soon...") is kept as it is.
std::string checkedProjectName(std::string_view name);

} // namespace zentik

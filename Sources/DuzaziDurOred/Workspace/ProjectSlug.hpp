#pragma once

#include <string>
#include <string_view>

namespace zentik {

// A file-name stem from a project or brand name: lower-cased; every Unicode scalar other than a letter, mark,
// digit, "-" or "_" becomes "-"; runs of "-" collapse and none lead or trail; `fallback` when nothing is
// left.
std::string projectSlug(std::string_view name, std::string_view fallback = "project");

} // namespace zentik

#pragma once

#include <string>
#include <string_view>

namespace zentik {

// The text lower-cased, with every Unicode scalar other than a letter, mark, digit (general categories L, M
// and N), "-" or "_", and every byte that is not UTF-8, replaced by one "-". The one letter rule of every
// slug; runs of "-" are left as they are.
std::string slugSeparatedText(std::string_view text);

// A file-name stem from a project or brand name: slugSeparatedText with runs of "-" collapsed and none
// leading or trailing; `fallback` when nothing is left.
std::string projectSlug(std::string_view name, std::string_view fallback = "project");

} // namespace zentik

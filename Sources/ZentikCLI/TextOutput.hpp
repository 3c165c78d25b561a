#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentik::cli {

// A text taken from a file, a path or an argument, made safe to print among the tool's text lines: every
// control character (U+0000 to U+001F, U+007F to U+009F) is shown as `\u{1B}`, its hexadecimal value in
// braces, so that a terminal escape in a name cannot act on the terminal and a line feed cannot split a
// printed line. Everything else stays byte for byte. JSON output escapes on its own and does not use it.
// Prose that may span lines by design (a comment's body) keeps its line feeds.
enum class LineFeeds { escaped, kept };
std::string shownText(std::string_view text, LineFeeds lineFeeds = LineFeeds::escaped);
std::string shownPath(const std::filesystem::path& path);

} // namespace zentik::cli

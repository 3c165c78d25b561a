#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// "file://" followed by the absolute path with every byte except the unreserved characters (letters, digits,
// "-", ".", "_", "~") and "/" written as "%XX" (upper-case hex), so any path survives as plain ASCII.
// A relative path is made absolute against the current folder first.
std::string fileURLText(const std::filesystem::path& path);

// The absolute path of a "file://" URL (scheme in any letter case) whose host is empty or "localhost",
// with its %XX escapes decoded. None for any other URL, a malformed or NUL escape, a query or fragment, or an
// empty path.
std::optional<std::filesystem::path> pathFromFileURL(std::string_view text);

} // namespace zentik

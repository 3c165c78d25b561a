#pragma once

#include <filesystem>
#include <string_view>

namespace zentik::ZentikCLI {

// True when the regular file at `url` holds exactly `bytes`. Anything else, a file that is missing, cannot be
// read or is no regular file included, is false. The file is compared piece by piece as it is read, so a
// large file is never held twice.
bool fileHoldsExactly(const std::filesystem::path& url, std::string_view bytes);

} // namespace zentik::ZentikCLI

#pragma once

#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"

#include <filesystem>
#include <string_view>

namespace zentik::cli {

// Which paths --out may replace is the workspace module's rule (writableOutputFile, refuseOutputLink), shared
// with the editor's export; what the user typed is the command's own.

// A path typed with a final "/", ".", or ".." can only mean a folder, whatever is there: fails with exit code
// 1 and names `output`, the path resolved.
void requireFileName(std::string_view typedPath, const std::filesystem::path& output);

} // namespace zentik::cli

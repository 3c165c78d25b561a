#pragma once

#include "DuzaziDurOred/Workspace/WritableOutputFile.hpp"

#include <filesystem>
#include <string_view>

namespace zentik::cli {

// Which paths may be replaced is the workspace module's rule (zentik::writableOutputFile, refuseOutputLink),
// shared with the editor's export; the tool adds what needs Git and what the user typed.

// A path typed with a final "/", ".", or ".." can only mean a folder, whatever is there: fails with exit code
// 1 and names `output`, the path resolved.
void requireFileName(std::string_view typedPath, const std::filesystem::path& output);

// The workspace rule for `output` (absolute and standardized), and before it the rule for a document's
// folders: a linked folder inside a repository on the way may lead only inside that repository. After it, a
// project file that Git tracks is never replaced: a candidate may replace an earlier candidate, never a
// project that has checkpoints. Fails with exit code 1 before anything is written; returns `output`.
std::filesystem::path writableOutputPlace(const std::filesystem::path& output,
                                          const std::filesystem::path& document, OutputUse use);

} // namespace zentik::cli

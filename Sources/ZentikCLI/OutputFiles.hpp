#pragma once

#include <filesystem>
#include <string_view>

namespace zentik::cli {

// What a command writes to a path the user chose with --out: an exported image (a preview's report counts as
// one: neither may replace a project file), or a candidate project file.
enum class OutputUse { image, candidateProject };

// A path typed with a final "/", ".", or ".." can only mean a folder, whatever is there: fails with exit code
// 1 and names `output`, the path resolved.
void requireFileName(std::string_view typedPath, const std::filesystem::path& output);

// A symbolic link at `output` (absolute) would send the write wherever it points (`/dev/stdout` names the
// caller's own redirection), so it is refused with exit code 1, naming the link and its target.
void refuseOutputLink(const std::filesystem::path& output);

// Checks that a command may replace the file at `output` (absolute and standardized), so that a slip of the
// hand cannot destroy anything, and returns `output`. Fails with exit code 1, before anything is written,
// when the path is a symbolic link, lies below a linked folder of a repository that leads out of it, names a
// folder, exists as something other than a regular file (a device, FIFO or socket), is the document being
// read
// (`document`), is a project file Git tracks, or, for an image, is any existing project file.
std::filesystem::path writableOutputFile(const std::filesystem::path& output,
                                         const std::filesystem::path& document, OutputUse use);

} // namespace zentik::cli

#pragma once

#include <filesystem>
#include <string_view>

namespace zentik::cli {

// What a command writes to a path the user chose with --out: an exported image, or a candidate project file.
enum class OutputUse { image, candidateProject };

// A path typed with a final "/", ".", or ".." can only mean a folder, whatever is there: fails with exit code
// 1 and names `output`, the path resolved.
void requireFileName(std::string_view typedPath, const std::filesystem::path& output);

// The file a command may replace at `output` (absolute and standardized), so that a slip of the hand cannot
// destroy anything: a symbolic link is followed to the regular file it names. Fails with exit code 1, before
// anything is written, when the path names a folder, exists as something other than a regular file (a
// device, FIFO or socket, a dangling link), is the document being read (`document`), or, for an image, is an
// existing project file. A path where nothing exists yet is returned as it is.
std::filesystem::path writableOutputFile(const std::filesystem::path& output,
                                         const std::filesystem::path& document, OutputUse use);

} // namespace zentik::cli

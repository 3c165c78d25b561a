#pragma once

#include <filesystem>

namespace zentik {

// What is written to a path the user chose: an exported image (a preview's report counts as one: neither may
// replace a project file), or a candidate project file.
enum class OutputUse { image, candidateProject };

// A symbolic link at `output` (absolute) would send the write wherever it points (`/dev/stdout` names the
// caller's own redirection), so it is refused with OutputFileError, naming the link and its target.
void refuseOutputLink(const std::filesystem::path& output);

// Checks that `output` (absolute and standardized) may be replaced, so that a slip of the hand cannot destroy
// anything, and returns it. Throws OutputFileError, before anything is written, when the path is a symbolic
// link, names a folder, exists as something other than a regular file (a device, FIFO or socket), is the
// document being read (`document`), or, for an image, has a project file's name (isProjectFileName), whether
// a file is there or not. The command-line tool and the editor's export both write through this check.
std::filesystem::path writableOutputFile(const std::filesystem::path& output,
                                         const std::filesystem::path& document, OutputUse use);

} // namespace zentik

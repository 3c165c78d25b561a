#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace zentik::cli {

// What every command handler runs against. The program reads the current folder once at start; handlers
// resolve relative paths against this copy, so tests hand in a folder of their own instead of changing the
// process's.
struct CLIContext {
    // Absolute; empty when the process's folder could not be read (it was deleted, for instance).
    std::filesystem::path currentFolder;
    // Standard output. Standard error is not here: it receives only the final failure text, written by the
    // entry.
    std::ostream& standardOutput;

    // Prints the text followed by one line feed; a text of several lines goes out as one piece.
    void print(std::string_view text) const;

    // The typed path made absolute against currentFolder and standardized ("." and ".." removed lexically, no
    // trailing "/", symbolic links untouched). Fails with exit code 1 for a relative path when the current
    // folder is unknown, rather than guessing a folder.
    std::filesystem::path resolvedPath(const std::string& typed) const;
};

} // namespace zentik::cli

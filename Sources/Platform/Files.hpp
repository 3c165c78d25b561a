#pragma once

#include "Platform/Error.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zentik {

enum class FileErrorKind {
    notFound,   // nothing at the path
    notRegular, // a folder, FIFO, device or socket where a file is expected
    tooLarge,   // larger than the caller's cap
    readFailed,
    writeFailed,
};

// The file and the system's words for what went wrong with it.
struct FileErrorPayload {
    std::filesystem::path path;
    std::string systemText;

    friend bool operator==(const FileErrorPayload&, const FileErrorPayload&) = default;
};

class FileError : public CaseError<FileErrorKind, FileErrorPayload> {
  public:
    FileError(FileErrorKind kind, std::filesystem::path path, std::string systemText);

    const std::filesystem::path& path() const noexcept { return payload().path; }
    const std::string& systemText() const noexcept { return payload().systemText; }
};

// Replaces the file at `path` atomically: a temporary file in the same folder is written, flushed to disk,
// given its final mode (the given one, else the replaced file's, else 0644) and renamed over the target.
// On failure the temporary file is removed and the old file is untouched. The temporary is named
// `.<file name>.tmp-<6 characters>`; once the write has succeeded, such temporaries of the same file that a
// killed write left behind (unlocked and a minute old) are removed.
void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::optional<mode_t> mode = std::nullopt);
void writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::optional<mode_t> mode = std::nullopt);

// As writeFileAtomically, but leaves the file alone (its modification time and inode included) when it is
// already a regular file holding exactly these bytes and, when a mode is given, those permissions: files
// written again on every opening then cost no flush to disk. A symbolic link in its place is replaced.
void writeFileAtomicallyIfChanged(const std::filesystem::path& path, std::string_view bytes,
                                  std::optional<mode_t> mode = std::nullopt);

// Reads a regular file of at most maxBytes. The open does not block, so a FIFO cannot hang the caller;
// anything but a regular file, or a larger one, is refused.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);
std::string readFileText(const std::filesystem::path& path, std::size_t maxBytes);

// The absolute path with symbolic links resolved as far as the path exists (the rest is kept lexically,
// standardized); the standardized path when the file system cannot tell.
std::filesystem::path realLocation(const std::filesystem::path& path);

// True when the regular file at `path` holds exactly `bytes`. Anything else, a file that is missing, cannot
// be read or is no regular file included, is false. The open does not block either, and the file is compared
// piece by piece as it is read, so a large file is never held twice.
bool fileHoldsExactly(const std::filesystem::path& path, std::string_view bytes);

// The file's modification time to the nanosecond (symbolic links followed); none when it cannot be read.
// The type is Clock.hpp's TimePoint, named here so this header does not bring in the clocks.
std::optional<std::chrono::system_clock::time_point> modificationTime(const std::filesystem::path& path);

} // namespace zentik

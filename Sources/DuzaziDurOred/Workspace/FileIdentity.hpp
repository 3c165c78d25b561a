#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zentik {

// What tells one version of a file from another without reading it. An atomic write gives the file a new
// inode even when size and time match; a write in place changes the size or the time. Times are compared to
// the nanosecond: two writes a moment apart are two versions.
struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modificationNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path` now, the link followed; none when there is no regular file (a
// folder in its place included) or nothing can be examined there.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

} // namespace zentik

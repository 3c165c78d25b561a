#pragma once

#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace zentik::test_support {

// The permission bits of the entry itself; a symbolic link is not followed.
inline mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Everything below a folder as it is on disk: kind, bytes, permissions and the file's identity, so that a
// rewrite with identical bytes still shows.
struct EntryState {
    bool isFolder = false;
    std::string bytes;
    mode_t permissions = 0;
    ino_t inode = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const EntryState&) const = default;
};

inline std::map<std::string, EntryState> snapshotOf(const std::filesystem::path& root) {
    std::map<std::string, EntryState> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        struct stat status {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
        EntryState state;
        state.isFolder = S_ISDIR(status.st_mode);
        state.bytes = S_ISREG(status.st_mode) ? readBytes(entry.path()) : std::string();
        state.permissions = status.st_mode & 07777;
        state.inode = status.st_ino;
        state.modifiedNanoseconds =
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        entries.emplace(std::filesystem::relative(entry.path(), root).native(), std::move(state));
    }
    return entries;
}

} // namespace zentik::test_support

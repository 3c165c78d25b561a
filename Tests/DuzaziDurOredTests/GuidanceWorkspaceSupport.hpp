#pragma once

#include "../PlatformTests/TemporaryFolder.hpp"
#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "Platform/Clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace zentik::test_support {

// 2024-05-06T07:08:09Z and one second later.
inline TimePoint firstInstant() {
    return TimePoint(std::chrono::seconds(1714979289));
}
inline TimePoint secondInstant() {
    return TimePoint(std::chrono::seconds(1714979290));
}

// Moves on one second at every reading, so that two readings show.
class SteppingClock final : public Clock {
  public:
    TimePoint now() const override { return firstInstant() + std::chrono::seconds(readings_++); }

  private:
    mutable int readings_ = 0;
};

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

// The scripts as they are in the source tree, which the service must write unchanged.
inline std::filesystem::path toolScriptSource(const std::string& name) {
    return std::filesystem::path(ZENTIK_TOOL_SCRIPTS_DIR) / name;
}

} // namespace zentik::test_support

namespace zentik {

// Readable failure messages for updates.
inline void PrintTo(const ZentikAgentGuidanceUpdate& update, std::ostream* stream) {
    *stream << "{current " << (update.currentVersion ? std::to_string(*update.currentVersion) : "none")
            << ", latest " << update.latestVersion << ", files [";
    for (const std::string& file : update.files) {
        *stream << file << ";";
    }
    *stream << "], backup " << (update.backupURL ? update.backupURL->native() : "none") << "}";
}

} // namespace zentik

/*
 * Takes a file's identity from a single stat call, packing device, inode, size and modification
 * time into one comparable value without opening the file.
 */
#include "DuzaziDurOred/Workspace/FileIdentity.hpp"

#include <sys/stat.h>

namespace zentik {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
    // Seconds are widened to 64 bits before the multiplication: 5 s and 20 ns become 5000000020.
    return FileIdentity{static_cast<std::uintmax_t>(status.st_dev),
                        static_cast<std::uintmax_t>(status.st_ino),
                        static_cast<std::uintmax_t>(status.st_size),
                        static_cast<std::int64_t>(status.st_mtim.tv_sec) * nanosecondsPerSecond +
                            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

} // namespace zentik

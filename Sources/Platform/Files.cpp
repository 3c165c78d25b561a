#include "Platform/Files.hpp"

#include "Platform/FileDescriptor.hpp"
#include "Platform/Paths.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zentik {

namespace {

std::string fileErrorDescription(FileErrorKind kind, const FileErrorPayload& payload) {
    const char* lead = "Could not read";
    switch (kind) {
    case FileErrorKind::notFound:
        lead = "Could not find";
        break;
    case FileErrorKind::notRegular:
        lead = "Could not use";
        break;
    case FileErrorKind::tooLarge:
    case FileErrorKind::readFailed:
        lead = "Could not read";
        break;
    case FileErrorKind::writeFailed:
        lead = "Could not write";
        break;
    }
    return std::string(lead) + " '" + payload.path.string() + "': " + payload.systemText;
}

std::string systemText(int error) {
    return std::generic_category().message(error);
}

std::string fileTypeText(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    return "it is not a regular file";
}

// Removes the temporary file unless the rename has taken it over.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!released_) {
            ::unlink(path_.c_str());
        }
    }

    const std::string& path() const { return path_; }
    void release() { released_ = true; }

  private:
    std::string path_;
    bool released_ = false;
};

[[noreturn]] void throwWriteError(const std::filesystem::path& path, int error) {
    if (error == EISDIR) {
        throw FileError(FileErrorKind::notRegular, path, "it is a folder");
    }
    throw FileError(FileErrorKind::writeFailed, path, systemText(error));
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

// The temporaries of one target are named `.<name>.tmp-XXXXXX`: hidden, derived from the target's name (kept
// within NAME_MAX), and recognisable by a later write of the same file.
constexpr std::string_view kTemporaryRandomPart = "XXXXXX";

std::string temporaryNamePrefix(const std::filesystem::path& path) {
    constexpr std::size_t longestStem = 200;
    std::string stem = path.filename().string();
    if (stem.size() > longestStem) {
        stem.resize(longestStem);
    }
    return "." + stem + ".tmp-";
}

std::string temporaryTemplate(const std::filesystem::path& path) {
    return (folderOf(path) / (temporaryNamePrefix(path) + std::string(kTemporaryRandomPart))).string();
}

// A writer holds an exclusive lock on its temporary until the rename, so an unlocked one is left by a writer
// that died. The grace period covers the moment between creating a temporary and locking it.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

bool isOlderThanGrace(const struct stat& status) {
    const auto modified = std::chrono::system_clock::time_point(std::chrono::seconds(status.st_mtim.tv_sec));
    return std::chrono::system_clock::now() - modified > kStaleTemporaryAge;
}

void removeIfStaleTemporary(int folderFd, const char* name) {
    const FileDescriptor fd(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!fd.isOpen() || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !isOlderThanGrace(opened) || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    // Only the file that was examined goes, never one that has taken its name since.
    struct stat named {};
    if (::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        ::unlinkat(folderFd, name, 0);
    }
}

// Removes the temporaries that killed writes of this same file left behind; any failure leaves them.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = temporaryNamePrefix(path);
    const FileDescriptor folderFd(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isOpen()) {
        return;
    }
    DIR* listing = ::fdopendir(::dup(folderFd.get()));
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name.size() == prefix.size() + kTemporaryRandomPart.size() && name.starts_with(prefix)) {
            candidates.emplace_back(name);
        }
    }
    ::closedir(listing);
    for (const std::string& name : candidates) {
        removeIfStaleTemporary(folderFd.get(), name.c_str());
    }
}

constexpr mode_t kPermissionBits = 07777;

mode_t finalMode(const std::filesystem::path& path, std::optional<mode_t> mode) {
    if (mode) {
        return *mode & kPermissionBits;
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        return existing.st_mode & kPermissionBits;
    }
    return 0644;
}

void writeAll(int fd, const char* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwWriteError(path, errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Makes the rename itself durable. The file is already in place, so a failure here is not reported.
void syncFolder(const std::filesystem::path& path) {
    FileDescriptor fd(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen()) {
        ::fsync(fd.get());
    }
}

void writeBytesAtomically(const std::filesystem::path& path, const char* data, std::size_t size,
                          std::optional<mode_t> mode) {
    if (!path.has_filename()) {
        throw FileError(FileErrorKind::writeFailed, path, "the path names no file");
    }
    const mode_t permissions = finalMode(path, mode);

    std::string name = temporaryTemplate(path);
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.isOpen()) {
        throwWriteError(path, errno);
    }
    TemporaryFile temporary(std::move(name));
    // Marks the temporary as in use until the rename (see removeStaleTemporaries).
    ::flock(fd.get(), LOCK_EX | LOCK_NB);

    writeAll(fd.get(), data, size, path);
    if (::fsync(fd.get()) != 0 || ::fchmod(fd.get(), permissions) != 0 || fd.close() != 0) {
        throwWriteError(path, errno);
    }
    if (::rename(temporary.path().c_str(), path.c_str()) != 0) {
        throwWriteError(path, errno);
    }
    temporary.release();
    syncFolder(path);
    removeStaleTemporaries(path);
}

// Reads at most maxBytes from a regular file into a byte container (std::string or a byte vector).
template <typename Buffer> Buffer readCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        const int error = errno;
        throw FileError(error == ENOENT ? FileErrorKind::notFound : FileErrorKind::readFailed, path,
                        systemText(error));
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        throw FileError(FileErrorKind::readFailed, path, systemText(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileError(FileErrorKind::notRegular, path, fileTypeText(status.st_mode));
    }
    const std::string tooLargeText = "it is larger than " + std::to_string(maxBytes) + " bytes";
    const auto statedSize = static_cast<std::uintmax_t>(status.st_size);
    if (statedSize > maxBytes) {
        throw FileError(FileErrorKind::tooLarge, path, tooLargeText);
    }

    // One byte past the cap shows a file that grew (or whose stated size was wrong) while being read.
    const std::size_t limit = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
    constexpr std::size_t chunk = 64 * 1024;
    Buffer buffer;
    buffer.resize(static_cast<std::size_t>(statedSize) < limit ? static_cast<std::size_t>(statedSize) + 1
                                                               : limit);
    std::size_t filled = 0;
    for (;;) {
        if (filled == buffer.size()) {
            if (buffer.size() >= limit) {
                break;
            }
            // Geometric growth keeps a file whose stated size was wrong linear to read.
            const std::size_t room = limit - buffer.size();
            const std::size_t growth = buffer.size() > chunk ? buffer.size() : chunk;
            buffer.resize(buffer.size() + (room < growth ? room : growth));
        }
        const ssize_t count = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(FileErrorKind::readFailed, path, systemText(errno));
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    if (filled > maxBytes) {
        throw FileError(FileErrorKind::tooLarge, path, tooLargeText);
    }
    buffer.resize(filled);
    return buffer;
}

bool isRegularFileOfSize(const struct stat& status, std::size_t size) {
    return S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) == size;
}

// Whether what is left to read from `fd` is exactly `bytes`.
bool readsExactly(int fd, std::string_view bytes) {
    // The stated size can be outdated by a writer, so the end of the file decides.
    constexpr std::size_t chunkBytes = 64 * 1024;
    std::array<char, chunkBytes> chunk;
    std::size_t compared = 0;
    for (;;) {
        const ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return compared == bytes.size();
        }
        const auto length = static_cast<std::size_t>(count);
        if (length > bytes.size() - compared ||
            std::memcmp(chunk.data(), bytes.data() + compared, length) != 0) {
            return false;
        }
        compared += length;
    }
}

// Non-blocking, so that a FIFO put in the file's place never waits for a writer.
constexpr int kComparingOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

} // namespace

FileError::FileError(FileErrorKind kind, std::filesystem::path path, std::string systemText)
    : CaseError(kind, {std::move(path), std::move(systemText)}, fileErrorDescription) {}

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::optional<mode_t> mode) {
    writeBytesAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), mode);
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::optional<mode_t> mode) {
    writeBytesAtomically(path, text.data(), text.size(), mode);
}

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    return readCapped<std::vector<std::uint8_t>>(path, maxBytes);
}

std::string readFileText(const std::filesystem::path& path, std::size_t maxBytes) {
    return readCapped<std::string>(path, maxBytes);
}

std::filesystem::path realLocation(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(absolutePath(path), error);
    return error ? standardizedPath(path) : real;
}

bool fileHoldsExactly(const std::filesystem::path& path, std::string_view bytes) {
    const FileDescriptor fd(::open(path.c_str(), kComparingOpenFlags));
    struct stat status {};
    return fd.isOpen() && ::fstat(fd.get(), &status) == 0 && isRegularFileOfSize(status, bytes.size()) &&
           readsExactly(fd.get(), bytes);
}

void writeFileAtomicallyIfChanged(const std::filesystem::path& path, std::string_view bytes,
                                  std::optional<mode_t> mode) {
    // A link is not followed: the write would put a file in its place.
    const FileDescriptor fd(::open(path.c_str(), kComparingOpenFlags | O_NOFOLLOW));
    struct stat status {};
    const bool unchanged = fd.isOpen() && ::fstat(fd.get(), &status) == 0 &&
                           isRegularFileOfSize(status, bytes.size()) &&
                           (!mode || (status.st_mode & kPermissionBits) == (*mode & kPermissionBits)) &&
                           readsExactly(fd.get(), bytes);
    if (!unchanged) {
        writeFileAtomically(path, bytes, mode);
    }
}

std::optional<std::chrono::system_clock::time_point> modificationTime(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    const auto sinceEpoch =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

} // namespace zentik

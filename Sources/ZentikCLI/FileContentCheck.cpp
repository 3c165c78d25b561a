/*
 * Compares a file with bytes held in memory. The file is opened once, and its type, size and
 * content are all taken from that one descriptor, so replacing the path meanwhile cannot mix two
 * files. A failure at any step gives false.
 */
#include "ZentikCLI/FileContentCheck.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentik::ZentikCLI {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Owns the descriptor, so every return of fileHoldsExactly closes it. A failed open stays as a
// negative value for the caller to test.
class OpenFile {
  public:
    explicit OpenFile(const std::filesystem::path& url)
        // Non-blocking, so that a FIFO put in the file's place never waits for a writer.
        : fd_(::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int get() const noexcept { return fd_; }

  private:
    int fd_;
};

bool isRegularFileOfSize(int fd, std::size_t size) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::uintmax_t>(status.st_size) == size;
}

} // namespace

bool fileHoldsExactly(const std::filesystem::path& url, std::string_view bytes) {
    const OpenFile file(url);
    if (file.get() < 0 || !isRegularFileOfSize(file.get(), bytes.size())) {
        return false;
    }
    // The stated size can be outdated by a writer, so the end of the file decides.
    std::array<char, kChunkBytes> chunk;
    std::size_t compared = 0;
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk.data(), chunk.size());
        if (count < 0) {
            // A signal arrived before any byte was read, so repeating the read loses nothing.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return compared == bytes.size();
        }
        const auto length = static_cast<std::size_t>(count);
        // The length test comes first because it keeps memcmp within `bytes` when the file has
        // grown: with 10 bytes expected and 8 compared, a read of 3 fails as 3 > 2. It also keeps
        // `compared` at or below the size, so the subtraction cannot wrap.
        if (length > bytes.size() - compared ||
            std::memcmp(chunk.data(), bytes.data() + compared, length) != 0) {
            return false;
        }
        compared += length;
    }
}

} // namespace zentik::ZentikCLI

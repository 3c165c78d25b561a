/*
 * Ties a uniquely named temporary folder to the lifetime of one object.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zentik::bench {

// A fresh folder below the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zentik-bench-" + name + "-XXXXXX")).string();
        // mkdtemp replaces the X's in the string itself, so the pattern holds the real name only
        // after this call succeeds.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder for " + name);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace zentik::bench

#pragma once

#include "Support/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace zentik::test_support {

// A fresh folder below the system's temporary folder, removed with everything in it at the end of the test.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentik-test-XXXXXX").native();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

  private:
    std::filesystem::path path_;
};

// HOME and XDG_CONFIG_HOME pointed into a temporary folder for the life of the value, so per-user settings
// written by a test never touch the machine's.
class TemporaryHome {
  public:
    TemporaryHome()
        : home_("HOME", (folder_.path() / "home").native()),
          configHome_("XDG_CONFIG_HOME", (folder_.path() / "config").native()) {}

    std::filesystem::path home() const { return folder_.path() / "home"; }
    std::filesystem::path configHome() const { return folder_.path() / "config"; }
    const std::filesystem::path& root() const noexcept { return folder_.path(); }

  private:
    TemporaryFolder folder_;
    ScopedEnvironmentVariable home_;
    ScopedEnvironmentVariable configHome_;
};

// Writes `text` to `path`, creating the folders above it.
inline void writeTextFile(const std::filesystem::path& path, const std::string& text = "") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << text;
}

// The whole file's bytes; a file that cannot be read fails the test.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    EXPECT_TRUE(stream.good()) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace zentik::test_support

#pragma once

#include "DesignExporting/ImageDecoding.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Support/GitSandbox.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik::test_support {

// A pixel's colour as "#RRGGBB".
inline std::string colourText(std::uint32_t argb) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text.push_back(digits[(argb >> shift) & 0xF]);
    }
    return text;
}

// A decoded PNG whose pixels are read as "#RRGGBB"; opaque pixels only, as screens and exports of a page
// are.
class DecodedPicture {
  public:
    explicit DecodedPicture(const std::filesystem::path& path)
        : surface_(decodedImage(readFileBytes(path))) {}

    bool isValid() const { return surface_ != nullptr; }
    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    std::uint32_t pixel(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    std::string colourAt(int x, int y) const { return colourText(pixel(x, y)); }

    // The number of pixels that differ between the two pictures, or -1 when their sizes differ.
    std::int64_t differingPixels(const DecodedPicture& other) const {
        if (width() != other.width() || height() != other.height()) {
            return -1;
        }
        std::int64_t differing = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                differing += pixel(x, y) != other.pixel(x, y) ? 1 : 0;
            }
        }
        return differing;
    }

  private:
    static std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path) {
        const std::string bytes = readBytes(path);
        return {bytes.begin(), bytes.end()};
    }

    SharedCairoSurface surface_;
};

// Pictures of the whole X screen, taken with the grab program of scripts/screenshot into one folder.
class ScreenPictures {
  public:
    ScreenPictures(std::string grabProgram, std::filesystem::path folder)
        : grabProgram_(std::move(grabProgram)), folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    const std::filesystem::path& folder() const { return folder_; }

    // The screen once it has settled (two grabs in a row alike), as NAME.png; a screen that never settles (a
    // blinking caret) is saved as it last was. Quicker than the grab program's own settling: the start of
    // the program is most of a grab's time.
    std::filesystem::path settled(const std::string& name) const {
        std::string previous;
        std::filesystem::path path;
        for (int grabs = 0; grabs < maximumSettlingGrabs; ++grabs) {
            path = now(name);
            std::string current = readBytes(path);
            if (!current.empty() && current == previous) {
                break;
            }
            previous = std::move(current);
        }
        return path;
    }
    // The screen as it is now.
    std::filesystem::path now(const std::string& name) const {
        const std::filesystem::path path = folder_ / (name + ".png");
        ProcessRequest request;
        request.program = grabProgram_;
        request.arguments = {"--now", path.native()};
        const ProcessResult result = runProcess(request);
        EXPECT_EQ(result.status, 0) << "the screen was not grabbed into " << path << ": "
                                    << textOf(result.standardError);
        return path;
    }

  private:
    static constexpr int maximumSettlingGrabs = 10;

    std::string grabProgram_;
    std::filesystem::path folder_;
};

} // namespace zentik::test_support

/*
 * Checks three lookups behind image import through static calls on EditorSessionTestAccess, so no
 * session is built: file extension to MIME type, MIME type to file extension, and pixel size to
 * node size. Each test walks a table of inputs and expected results and names the current input
 * with SCOPED_TRACE. The first two lookups are not inverses: jpg and jpeg both give image/jpeg,
 * which gives back only jpg.
 */
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Access = EditorSessionTestAccess;

TEST(EditorSessionImportTables, ExtensionsGiveTheirMimeTypeInEitherLetterCase) {
    struct Row {
        std::string extension;
        std::string mimeType;
    };
    const std::vector<Row> rows = {
        {"png", "image/png"},   {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},   {"tif", "image/tiff"},  {"tiff", "image/tiff"},
        {"heic", "image/heic"}, {"webp", "image/webp"}, {"svg", "image/svg+xml"},
    };
    for (const Row& row : rows) {
        std::string upper = row.extension;
        for (char& letter : upper) {
            // Holds for the letters a to z only: p (112) becomes 112 - 97 + 65 = 80, which is P. A
            // row with a digit in its extension would need another conversion.
            letter = static_cast<char>(letter - 'a' + 'A');
        }
        for (const std::string& extension : {row.extension, upper}) {
            SCOPED_TRACE(extension);
            const std::filesystem::path file = "/w/Hero Shot." + extension;
            EXPECT_EQ(Access::imageMimeType(file), row.mimeType);
            EXPECT_TRUE(Access::isSupportedImageURL(file));
        }
    }
    // Only the part after the last dot counts, so photo.png.txt is a txt file, and std::filesystem
    // reads .png as a name without an extension.
    for (const char* file : {"/w/photo.bmp", "/w/photo", "/w/.png", "/w/photo.png.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Access::imageMimeType(file), std::nullopt);
        EXPECT_FALSE(Access::isSupportedImageURL(file));
    }
}

TEST(EditorSessionImportTables, MimeTypesGiveTheExtensionOfWrittenBytes) {
    // A type outside the table, an empty one and a missing one all fall back to png.
    const std::vector<std::pair<std::optional<std::string>, std::string>> rows = {
        {"image/png", "png"},
        {"IMAGE/PNG", "png"},
        {"image/jpeg", "jpg"},
        {"image/jpg", "jpg"},
        {"image/gif", "gif"},
        {"image/tiff", "tiff"},
        {"image/heic", "heic"},
        {"image/webp", "webp"},
        {"image/svg+xml", "svg"},
        {"image/bmp", "png"},
        {"", "png"},
        {std::nullopt, "png"},
    };
    for (const auto& [mimeType, extension] : rows) {
        SCOPED_TRACE(mimeType.value_or("none"));
        EXPECT_EQ(Access::imageFileExtension(mimeType), extension);
    }
}

TEST(EditorSessionImportTables, NewImageNodesAreAtMost420WideAndAtLeast80By60) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A width over 420 shrinks both sides by one factor: 2000 x 1000 times 0.21 is 420 x 210. The
    // minimum is then applied to each side alone, so 2000 x 100 comes to 21 high and is raised to
    // 60. A missing, zero or non-finite size gives 320 x 220.
    const std::vector<std::pair<std::optional<Size>, Size>> rows = {
        {Size{2000, 1000}, Size{420, 210}},    {Size{2000, 100}, Size{420, 60}},
        {Size{50, 30}, Size{80, 60}},          {Size{300, 200}, Size{300, 200}},
        {Size{420, 300}, Size{420, 300}},      {std::nullopt, Size{320, 220}},
        {Size{0, 100}, Size{320, 220}},        {Size{nan, 100}, Size{320, 220}},
        {Size{infinity, 100}, Size{320, 220}},
    };
    for (const auto& [pixelSize, nodeSize] : rows) {
        SCOPED_TRACE(pixelSize ? std::to_string(pixelSize->width) + " x " + std::to_string(pixelSize->height)
                               : std::string("none"));
        EXPECT_EQ(Access::importedImageNodeSize(pixelSize), nodeSize);
    }
}

} // namespace
} // namespace zentik

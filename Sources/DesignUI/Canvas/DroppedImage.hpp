#pragma once

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

class QMimeData;

namespace zentik {

// A dropped local file, to be imported as it is.
struct DroppedImageFile {
    std::filesystem::path path;
};

// Dropped image data, encoded as PNG.
struct DroppedImageData {
    std::vector<std::uint8_t> pngBytes;
};

// A drop that was taken but cannot be imported; the message is shown under the canvas.
struct DroppedImageFailure {
    QString message;
};

using DroppedImage = std::variant<DroppedImageFile, DroppedImageData, DroppedImageFailure>;

// What the canvas does with a drop. Only the first item counts: a file URL is imported as a file, else image
// data as PNG bytes; anything else is refused (none), and a drag of it shows no highlight.
struct ImageDropReading {
    static constexpr const char* unreadableFileMessage = "Could not read dropped file.";
    static constexpr const char* unusableImageMessage = "Could not import dropped image.";
    static constexpr const char* suggestedName = "Dropped Image";
    static constexpr const char* mimeType = "image/png";

    // Whether a drag of this data is taken (and highlighted), without decoding anything.
    static bool accepts(const QMimeData& data);
    static std::optional<DroppedImage> read(const QMimeData& data);
};

} // namespace zentik

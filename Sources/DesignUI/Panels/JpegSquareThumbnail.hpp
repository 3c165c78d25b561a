#pragma once

#include <QIODevice>
#include <QImage>

#include <optional>

namespace zentik {

// The centre square of a JPEG as a `side` x `side` image, as stored (before any orientation the file
// names): decoded through libjpeg's reduced-size decode, reading only the rows it samples and the columns
// of the square. The bytes are read from `device` a block at a time, from its current position, so a file is
// never held whole. None when the image's shorter side is below `side` or libjpeg refuses the bytes.
std::optional<QImage> jpegSquareThumbnail(QIODevice& device, int side);

} // namespace zentik

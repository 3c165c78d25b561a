#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace zentik {

// The image file's bytes decoded as the export decodes them (same formats, same pixel cap), as an image over
// the decoded pixels themselves: cairo's native-endian premultiplied ARGB32 is Qt's ARGB32_Premultiplied, so
// nothing is copied. Null when the export would not draw the bytes either.
QImage decodedQImage(const std::vector<std::uint8_t>& bytes);

} // namespace zentik

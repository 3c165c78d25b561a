#include "DesignUI/Panels/JpegSquareThumbnail.hpp"

#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zentik {

namespace {

// libjpeg reports a fatal error through `error_exit`, which must not return: it jumps back into the
// decode, which gives up.
struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr /*info*/) {}

// Decoded pixels land in QImage::Format_RGB32's byte order.
constexpr J_COLOR_SPACE rgb32ColorSpace =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Where the `index`th of `count` equal cells across `length` values takes its sample: its middle.
int sampleOffset(int index, int count, int length) {
    return (index * length + length / 2) / count;
}

// Everything between `setjmp` and libjpeg's errors: only plain values live here, since the jump skips
// destructors. The scratch line is libjpeg's own, freed with the decompressor.
bool decodeSquare(jpeg_decompress_struct& info, JumpingErrors& errors, const QByteArray& bytes,
                  QImage& square) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const int side = square.width();
    const unsigned shorter = std::min(info.image_width, info.image_height);
    if (shorter < static_cast<unsigned>(side)) {
        return false;
    }
    // The smallest of libjpeg's eighths that keeps the square at least `side` wide; at 1/8 every decoded
    // pixel is already the mean of an 8 x 8 block.
    info.scale_num = std::clamp((8 * static_cast<unsigned>(side) + shorter - 1) / shorter, 1U, 8U);
    info.scale_denom = 8;
    info.out_color_space = rgb32ColorSpace;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const int squareSide = std::min(width, height);
    // libjpeg widens the columns to whole blocks and says where they start.
    JDIMENSION firstColumn = static_cast<JDIMENSION>((width - squareSide) / 2);
    JDIMENSION columns = static_cast<JDIMENSION>(squareSide);
    jpeg_crop_scanline(&info, &firstColumn, &columns);
    const int squareLeft = (width - squareSide) / 2 - static_cast<int>(firstColumn);
    const int squareTop = (height - squareSide) / 2;
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * 4, 1);
    for (int y = 0; y < side; ++y) {
        const auto wanted = static_cast<JDIMENSION>(squareTop + sampleOffset(y, side, squareSide));
        if (info.output_scanline < wanted) {
            jpeg_skip_scanlines(&info, wanted - info.output_scanline);
        }
        jpeg_read_scanlines(&info, line, 1);
        const auto* source = reinterpret_cast<const QRgb*>(line[0]) + squareLeft;
        auto* target = reinterpret_cast<QRgb*>(square.scanLine(y));
        for (int x = 0; x < side; ++x) {
            target[x] = source[sampleOffset(x, side, squareSide)];
        }
    }
    jpeg_abort_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> jpegSquareThumbnail(const QByteArray& bytes, int side) {
    if (side <= 0) {
        return std::nullopt;
    }
    QImage square(side, side, QImage::Format_RGB32);
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = ignoreMessage;
    const bool decoded = decodeSquare(info, errors, bytes, square);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return square;
}

} // namespace zentik

#include "DesignUI/Panels/JpegSquareThumbnail.hpp"

#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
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

// libjpeg's input, read from a device a block at a time.
struct DeviceSource {
    jpeg_source_mgr manager;
    QIODevice* device;
    JOCTET block[16 * 1024];
};

DeviceSource& deviceSourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<DeviceSource*>(info->src);
}

void startSource(j_decompress_ptr /*info*/) {}

void endSource(j_decompress_ptr /*info*/) {}

// At the device's end the stream ends with an end-of-image marker, as in libjpeg's own memory source, so a
// file cut short decodes as far as it goes.
boolean fillBlock(j_decompress_ptr info) {
    DeviceSource& source = deviceSourceOf(info);
    qint64 count = source.device->read(reinterpret_cast<char*>(source.block), sizeof source.block);
    if (count <= 0) {
        source.block[0] = 0xFF;
        source.block[1] = JPEG_EOI;
        count = 2;
    }
    source.manager.next_input_byte = source.block;
    source.manager.bytes_in_buffer = static_cast<std::size_t>(count);
    return TRUE;
}

void skipBytes(j_decompress_ptr info, long count) {
    jpeg_source_mgr& manager = deviceSourceOf(info).manager;
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        fillBlock(info);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void useDevice(DeviceSource& source, QIODevice& device) {
    source.device = &device;
    source.manager.init_source = startSource;
    source.manager.fill_input_buffer = fillBlock;
    source.manager.skip_input_data = skipBytes;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = endSource;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
}

// Decoded pixels land in QImage::Format_RGB32's byte order.
constexpr J_COLOR_SPACE rgb32ColorSpace =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The rows each thumbnail pixel averages at most, at its cell's middle: every row read costs a decode,
// while the cell's columns come with the row.
constexpr int rowsPerCellAtMost = 4;

// Where the `index`th of `count` equal cells across `length` values starts.
int cellStart(int index, int count, int length) {
    return index * length / count;
}

// Adds the line's pixels of each cell across `squareSide` to that cell's red, green and blue sums.
void addCells(const QRgb* line, int side, int squareSide, unsigned* sums) {
    for (int x = 0; x < side; ++x) {
        for (int column = cellStart(x, side, squareSide); column < cellStart(x + 1, side, squareSide);
             ++column) {
            sums[3 * x] += static_cast<unsigned>(qRed(line[column]));
            sums[3 * x + 1] += static_cast<unsigned>(qGreen(line[column]));
            sums[3 * x + 2] += static_cast<unsigned>(qBlue(line[column]));
        }
    }
}

// Everything between `setjmp` and libjpeg's errors: only plain values live here, since the jump skips
// destructors. The scratch line is libjpeg's own, freed with the decompressor.
bool decodeSquare(jpeg_decompress_struct& info, JumpingErrors& errors, DeviceSource& source, QImage& square) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &source.manager;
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
    auto* sums = static_cast<unsigned*>((*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info),
                                                                 JPOOL_IMAGE, sizeof(unsigned) * 3 * side));
    const int rows = std::min(squareSide / side, rowsPerCellAtMost);
    for (int y = 0; y < side; ++y) {
        const int cellTop = cellStart(y, side, squareSide);
        const int cellHeight = cellStart(y + 1, side, squareSide) - cellTop;
        const auto firstRow = static_cast<JDIMENSION>(squareTop + cellTop + (cellHeight - rows) / 2);
        if (info.output_scanline < firstRow) {
            jpeg_skip_scanlines(&info, firstRow - info.output_scanline);
        }
        std::fill(sums, sums + 3 * side, 0U);
        for (int row = 0; row < rows; ++row) {
            jpeg_read_scanlines(&info, line, 1);
            addCells(reinterpret_cast<const QRgb*>(line[0]) + squareLeft, side, squareSide, sums);
        }
        auto* target = reinterpret_cast<QRgb*>(square.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const auto count = static_cast<unsigned>(
                rows * (cellStart(x + 1, side, squareSide) - cellStart(x, side, squareSide)));
            target[x] = qRgb(static_cast<int>(sums[3 * x] / count), static_cast<int>(sums[3 * x + 1] / count),
                             static_cast<int>(sums[3 * x + 2] / count));
        }
    }
    jpeg_abort_decompress(&info);
    return true;
}

} // namespace

std::optional<QImage> jpegSquareThumbnail(QIODevice& device, int side) {
    if (side <= 0) {
        return std::nullopt;
    }
    QImage square(side, side, QImage::Format_RGB32);
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = ignoreMessage;
    DeviceSource source{};
    useDevice(source, device);
    const bool decoded = decodeSquare(info, errors, source, square);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return square;
}

} // namespace zentik

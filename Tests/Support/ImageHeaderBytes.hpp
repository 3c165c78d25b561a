#pragma once

#include <cstdint>
#include <vector>

// The smallest byte sequences that state an image's size the way each format does, for tests of header
// reading. Pixel data is a token or missing: only the header is meant to be read.
namespace zentik::test_support {

inline std::uint32_t crc32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

// `value` in `byteCount` bytes, most significant first when `bigEndian`.
inline void appendNumber(std::vector<std::uint8_t>& bytes, std::uint32_t value, int byteCount,
                         bool bigEndian) {
    for (int index = 0; index < byteCount; ++index) {
        const int shift = 8 * (bigEndian ? byteCount - 1 - index : index);
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    appendNumber(bytes, value, 4, true);
}

inline void appendPNGChunk(std::vector<std::uint8_t>& png, const char* type,
                           const std::vector<std::uint8_t>& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> checked(type, type + 4);
    checked.insert(checked.end(), data.begin(), data.end());
    png.insert(png.end(), checked.begin(), checked.end());
    appendBigEndian(png, crc32(checked));
}

// A well-formed PNG header announcing an RGBA image of the given size, followed by a token of pixel data.
inline std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendPNGChunk(png, "IHDR", header);
    appendPNGChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    appendPNGChunk(png, "IEND", {});
    return png;
}

// A one-component JPEG: quantisation table, frame header (baseline or progressive), scan header.
inline std::vector<std::uint8_t> jpegHeader(std::uint16_t width, std::uint16_t height, bool progressive) {
    std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    jpeg.insert(jpeg.end(), 64, 1);
    jpeg.insert(jpeg.end(), {0xFF, static_cast<std::uint8_t>(progressive ? 0xC2 : 0xC0), 0x00, 0x0B, 8});
    appendNumber(jpeg, height, 2, true);
    appendNumber(jpeg, width, 2, true);
    jpeg.insert(jpeg.end(), {1, 1, 0x11, 0});
    jpeg.insert(jpeg.end(),
                {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, static_cast<std::uint8_t>(progressive ? 0 : 63), 0});
    jpeg.insert(jpeg.end(), {0x00, 0x00, 0x00, 0x00, 0xFF, 0xD9});
    return jpeg;
}

// A GIF with a two-colour table and one frame of the screen's size.
inline std::vector<std::uint8_t> gifHeader(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a'};
    appendNumber(gif, width, 2, false);
    appendNumber(gif, height, 2, false);
    gif.insert(gif.end(), {0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x2C, 0, 0, 0, 0});
    appendNumber(gif, width, 2, false);
    appendNumber(gif, height, 2, false);
    gif.insert(gif.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
    return gif;
}

// An uncompressed one-sample grey TIFF in either byte order, with its pixels.
inline std::vector<std::uint8_t> tiffImage(std::uint32_t width, std::uint32_t height, bool bigEndian) {
    std::vector<std::uint8_t> tiff;
    if (bigEndian) {
        tiff.insert(tiff.end(), {'M', 'M', 0, 42});
    } else {
        tiff.insert(tiff.end(), {'I', 'I', 42, 0});
    }
    appendNumber(tiff, 8, 4, bigEndian);
    constexpr std::uint32_t entryCount = 9;
    const std::uint32_t pixelOffset = 8 + 2 + entryCount * 12 + 4;
    appendNumber(tiff, entryCount, 2, bigEndian);
    const auto entry = [&](std::uint32_t tag, bool isLong, std::uint32_t value) {
        appendNumber(tiff, tag, 2, bigEndian);
        appendNumber(tiff, isLong ? 4 : 3, 2, bigEndian);
        appendNumber(tiff, 1, 4, bigEndian);
        if (isLong) {
            appendNumber(tiff, value, 4, bigEndian);
        } else {
            appendNumber(tiff, value, 2, bigEndian); // a short sits in the first half of the field
            appendNumber(tiff, 0, 2, bigEndian);
        }
    };
    entry(256, true, width);
    entry(257, true, height);
    entry(258, false, 8);             // bits per sample
    entry(259, false, 1);             // no compression
    entry(262, false, 1);             // black is zero
    entry(273, true, pixelOffset);    // strip offsets
    entry(277, false, 1);             // samples per pixel
    entry(278, true, height);         // rows per strip
    entry(279, true, width * height); // strip byte counts
    appendNumber(tiff, 0, 4, bigEndian);
    tiff.insert(tiff.end(), width * height, 0x80);
    return tiff;
}

inline void appendRIFFChunk(std::vector<std::uint8_t>& bytes, const char* fourCC,
                            const std::vector<std::uint8_t>& payload) {
    bytes.insert(bytes.end(), fourCC, fourCC + 4);
    appendNumber(bytes, static_cast<std::uint32_t>(payload.size()), 4, false);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() % 2 == 1) {
        bytes.push_back(0);
    }
}

inline std::vector<std::uint8_t> webpFile(const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> webp{'R', 'I', 'F', 'F'};
    appendNumber(webp, static_cast<std::uint32_t>(4 + chunks.size()), 4, false);
    webp.insert(webp.end(), {'W', 'E', 'B', 'P'});
    webp.insert(webp.end(), chunks.begin(), chunks.end());
    return webp;
}

inline std::vector<std::uint8_t> vp8lPayload(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> payload{0x2F};
    appendNumber(payload, (width - 1) | (height - 1) << 14, 4, false);
    payload.insert(payload.end(), 4, 0);
    return payload;
}

// A lossy key frame's header: shown, one byte of first partition, then the start code and the size.
inline std::vector<std::uint8_t> webpLossy(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> payload{0x30, 0x00, 0x00, 0x9D, 0x01, 0x2A};
    appendNumber(payload, width, 2, false);
    appendNumber(payload, height, 2, false);
    payload.insert(payload.end(), 4, 0);
    std::vector<std::uint8_t> chunks;
    appendRIFFChunk(chunks, "VP8 ", payload);
    return webpFile(chunks);
}

inline std::vector<std::uint8_t> webpLossless(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> chunks;
    appendRIFFChunk(chunks, "VP8L", vp8lPayload(width, height));
    return webpFile(chunks);
}

// The extended layout: a canvas chunk stating the size, then the lossless image.
inline std::vector<std::uint8_t> webpExtended(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> canvas{0, 0, 0, 0};
    appendNumber(canvas, width - 1, 3, false);
    appendNumber(canvas, height - 1, 3, false);
    std::vector<std::uint8_t> chunks;
    appendRIFFChunk(chunks, "VP8X", canvas);
    appendRIFFChunk(chunks, "VP8L", vp8lPayload(width, height));
    return webpFile(chunks);
}

} // namespace zentik::test_support
